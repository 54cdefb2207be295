#pragma once

#include "core/GridColumn.h"
#include "filter/GridFilter.h"
#include "filter/GridFilterFault.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The one text form of a filter, shown on the filter panel, kept in filter
// files and read wherever a program takes a filter written by hand:
//
//     Type = lyceum AND "took part" > 50
//     NOT (Name like "%gymnasium%" OR Type is blank)
//
// A condition is `COLUMN OP VALUE`, `COLUMN is blank` or `COLUMN is not
// blank`, with OP one of = <> < <= > >= like, not like. A column is named by
// its caption or its field name (the three hidden key columns are never
// offered). A name or value that is empty, holds a space or one of `=<>()"`,
// or reads as a keyword, stands in double quotes, a quote inside doubled.
// Conditions join by AND and OR (AND binds first), parentheses make a group,
// NOT stands before a parenthesised group. Keywords ignore letter case.
// Numbers take the locale's decimal separator, a point or a comma. No name
// holds a control character, so none stands anywhere in a filter's text;
// on a lookup column, `=` and `<>` name one of the lookup's entries.
//
// Parsing a printed filter gives the same filter back, in its canonical shape
// (GridFilterNode::canonical).
namespace GridFilterTextForm {

// With captions and the locale's decimal separator: as the panel shows it.
QString forDisplay(const GridFilter& filter, const QList<GridColumn>& columns, const QLocale& locale);
// With field names and a decimal point: as a file keeps it, for any view
// with those fields.
QString forFile(const GridFilter& filter, const QList<GridColumn>& columns);

// How deep groups may nest: deeper text is refused, so that no hand-written
// or hostile filter can exhaust the stack of the parser or of whatever walks
// the filter's tree later.
constexpr int kMaxNesting = 100;

struct ParseResult
{
    std::optional<GridFilter> filter;  // null on an error
    GridFilterFault fault;             // on an error: what is wrong, and where
    QString error;                     // the fault in English
};

ParseResult parse(QStringView text, const QList<GridColumn>& columns, const QLocale& locale);

// A name or value in the text form, quoted where it needs it.
QString quoted(const QString& word);

}  // namespace GridFilterTextForm
