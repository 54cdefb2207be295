#pragma once

#include <QByteArray>
#include <QString>

struct GridExportTable;

// Writes a collected grid as CSV for programs to read: UTF-8 with a byte
// order mark (so that a spreadsheet reads the Cyrillic right), CRLF line
// ends, fields separated by commas and quoted by RFC 4180 where they hold a
// comma, a quote or a line break. One caption row, each column's band and
// column captions joined ("Total: took part"); then one line per data
// row, the shown columns in screen order followed by the values of the
// grouped columns that are not shown. No group rows and no footers. Counts
// are integers, fixed-point decimals carry all four places (20.0000), texts
// and looked-up values stand as the grid shows them.
class GridCsvWriter final
{
public:
    GridCsvWriter() = delete;

    static QByteArray serialize(const GridExportTable& table);

    // Written beside the target and put in its place only when complete.
    // Throws XlsError on any failure; an existing file then stays as it was.
    static void save(const GridExportTable& table, const QString& path);
};
