#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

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

    // The whole file, front to back, in pieces handed to `sink`, which
    // throws to stop the writing.
    using Sink = std::function<void(QByteArrayView)>;
    static void write(const XlsSheet& sheet, const QString& sheetName, const Sink& sink);

    // The file at `path`, its sheet named after the file's base name. The
    // file is written beside the target and takes its place only when
    // complete: on any failure an existing file stays as it was and nothing
    // is left behind.
    static void save(const XlsSheet& sheet, const QString& path);
};
