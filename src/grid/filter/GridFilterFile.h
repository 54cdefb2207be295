#pragma once

#include "core/GridColumn.h"
#include "filter/GridFilter.h"
#include "filter/GridFilterFault.h"
#include "texts/GridTextRegistry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// A filter kept in a file (".flt"): UTF-8 text, two lines,
//
//     GRID-FILTER 1
//     TypeID = lyceum AND Pupils > 50
//
// the first naming the format and its version, the second the filter's text
// form (GridFilterTextForm) with columns named by their field, so that a
// filter saved in one view opens in any view with those fields. A file may
// end its lines with CR LF and may start with a byte order mark.
//
// The first line is exactly the name, one space and a decimal version from
// 1 up without sign or leading zero, then an optional CR: anything else is
// not a filter file, and a higher version than ours is a newer one. A byte
// order mark anywhere but at the very start is refused and named.
namespace GridFilterFile {

constexpr int kVersion = 1;

// The format's name on the first line, "GRID-FILTER" unless the program
// names its own files: ASCII, no space. Set it once, before any file is read.
void setFormatName(const QByteArray& name);
const QByteArray& formatName();
constexpr qint64 kMaxBytes = qint64(1) << 20;  // a filter file is a line of text

enum class Error
{
    None,
    Read,    // cannot be read: missing, a folder or a device
    Format,  // not ours, damaged, empty, from a newer version, too large, or naming a column the view cannot filter
    Write,   // the save failed; an existing file is unchanged
};

struct Result
{
    std::optional<GridFilter> filter;  // on reading, null on an error
    Error error = Error::None;
    GridFilterFault fault;  // on reading: what went wrong, and where
    QString detail;         // the same in English, for a log or a command line; names the file
};

QByteArray bytes(const GridFilter& filter, const QList<GridColumn>& columns);
Result parse(QByteArrayView bytes, const QList<GridColumn>& columns);

Result read(const QString& path, const QList<GridColumn>& columns);
// Through the safe writer: a failed save leaves an existing file as it was.
Result write(const QString& path, const GridFilter& filter, const QList<GridColumn>& columns);

// The registry's message for an error: "Stream read error", "Invalid stream
// format" or "Stream write error".
GridText messageKey(Error error);

// What a window shows for a file it could not open: the registry's message,
// then on a line of its own the file's name and the reason (GridFilterFaultText).
QString message(const QString& path, const Result& result);

}  // namespace GridFilterFile
