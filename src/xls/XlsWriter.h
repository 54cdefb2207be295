#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class XlsSheet;

// Writes a sheet as an Excel 97–2003 workbook: a BIFF8 record stream in a
// compound document. Every failure throws XlsError with the reason.
class XlsWriter final
{
public:
    XlsWriter() = delete;

    // The whole file in memory.
    static QByteArray serialize(const XlsSheet& sheet, const QString& sheetName);

    // The whole file to an open device, front to back.
    static void write(const XlsSheet& sheet, const QString& sheetName, QIODevice& out);

    // The file at `path`, its sheet named after the file's base name. The
    // file is written beside the target and takes its place only when
    // complete: on any failure an existing file stays as it was and nothing
    // is left behind.
    static void save(const XlsSheet& sheet, const QString& path);
};
