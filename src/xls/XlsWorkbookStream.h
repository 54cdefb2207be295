#pragma once

#include <QByteArray>
#include <QString>

class XlsSheet;

// The BIFF8 record stream of a workbook of one sheet: the workbook globals,
// then the worksheet. Cells go column by column, every row of a column from
// the top; the sheet's window settings follow the last cell record.
class XlsWorkbookStream final
{
public:
    XlsWorkbookStream() = delete;

    // `sheetName` is made a valid sheet name first. Throws XlsError when the
    // sheet has more cell formats than a workbook holds.
    static QByteArray build(const XlsSheet& sheet, const QString& sheetName);
};
