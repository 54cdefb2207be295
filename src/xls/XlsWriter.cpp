#include "XlsWriter.h"

#include "XlsCompoundFile.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsSheet.h"
#include "XlsWorkbookStream.h"

#include <QDir>
#include <QSaveFile>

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

void XlsWriter::save(const XlsSheet& sheet, const QString& path)
{
    // Everything is built before the disk is touched.
    const QByteArray stream = XlsWorkbookStream::build(sheet, XlsNames::baseName(path));
    const XlsCompoundFile container(stream.size());

    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw XlsError(QStringLiteral("Cannot create %1: %2").arg(shown, file.errorString()));
    try {
        container.write(file, stream);
    } catch (const XlsError& error) {
        file.cancelWriting();
        throw XlsError(QStringLiteral("Cannot write %1: %2").arg(shown, error.reason()));
    }
    if (!file.commit())
        throw XlsError(QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));
}
