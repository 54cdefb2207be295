/*
 * Builds the complete record stream in memory, then wraps it in a compound file laid out for
 * exactly that stream's size. The entry points differ only in where the bytes go and, for save, in
 * how the sheet gets its name.
 */
#include "XlsWriter.h"

#include "XlsCompoundFile.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsSheet.h"
#include "XlsWorkbookStream.h"

#include "SafeFileWriter.h"

QByteArray XlsWriter::serialize(const XlsSheet& sheet, const QString& sheetName)
{
    const QByteArray stream = XlsWorkbookStream::build(sheet, sheetName);
    return XlsCompoundFile(stream.size()).serialize(stream);
}

void XlsWriter::write(const XlsSheet& sheet, const QString& sheetName, QIODevice& out)
{
    const QByteArray stream = XlsWorkbookStream::build(sheet, sheetName);
    XlsCompoundFile(stream.size()).write(out, stream);
}

void XlsWriter::write(const XlsSheet& sheet, const QString& sheetName, const Sink& sink)
{
    const QByteArray stream = XlsWorkbookStream::build(sheet, sheetName);
    XlsCompoundFile(stream.size()).write(sink, stream);
}

void XlsWriter::save(const XlsSheet& sheet, const QString& path)
{
    // Everything is built before the disk is touched.
    const QByteArray stream = XlsWorkbookStream::build(sheet, XlsNames::baseName(path));
    const XlsCompoundFile container(stream.size());

    // SafeFileWriter reports a failure as a non-empty text; this turns it into the exception
    // callers expect.
    const auto check = [](const QString& error) {
        if (!error.isEmpty())
            throw XlsError(error);
    };
    SafeFileWriter file(path);
    check(file.open());
    // A failed piece throws out of the sink, so commit is not reached and the target is not
    // replaced.
    container.write([&](QByteArrayView bytes) { check(file.write(bytes)); }, stream);
    check(file.commit());
}
