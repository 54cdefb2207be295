#include "filter/GridFilterFile.h"

#include "FileReader.h"
#include "filter/GridFilterTextForm.h"
#include "SafeFileWriter.h"

#include <QLocale>
#include <QStringDecoder>

namespace {

constexpr char kMagic[] = "VERK2012-FILTER";

GridFilterFile::Result failure(GridFilterFile::Error error, QString detail)
{
    GridFilterFile::Result r;
    r.error = error;
    r.detail = std::move(detail);
    return r;
}

}  // namespace

namespace GridFilterFile {

QByteArray bytes(const GridFilter& filter, const QList<GridColumn>& columns)
{
    return QByteArray(kMagic) + ' ' + QByteArray::number(kVersion) + '\n'
           + GridFilterTextForm::forFile(filter, columns).toUtf8() + '\n';
}

Result parse(QByteArrayView data, const QList<GridColumn>& columns)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(data);
    if (decoder.hasError())
        return failure(Error::Format, QStringLiteral("not UTF-8 text"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return failure(Error::Format, QStringLiteral("empty"));

    const QStringList head = lines.constFirst().split(QLatin1Char(' '));
    bool numbered = false;
    const int version = head.size() == 2 ? head[1].toInt(&numbered) : 0;
    if (head.size() != 2 || head[0] != QLatin1String(kMagic) || !numbered || version < 1)
        return failure(Error::Format, QStringLiteral("not a filter file"));
    if (version > kVersion)
        return failure(Error::Format,
                       QStringLiteral("version %1 is newer than this program's %2").arg(version).arg(kVersion));
    if (lines.size() > 2)
        return failure(Error::Format, QStringLiteral("more than one filter"));

    const GridFilterTextForm::ParseResult parsed =
        GridFilterTextForm::parse(lines.size() == 2 ? QStringView(lines[1]) : QStringView(), columns, QLocale::c());
    if (!parsed.filter)
        return failure(Error::Format, parsed.error);
    Result r;
    r.filter = parsed.filter;
    return r;
}

Result read(const QString& path, const QList<GridColumn>& columns)
{
    QByteArray data;
    const QString error = FileReader::readAll(path, data, kMaxBytes);
    if (!error.isEmpty())
        return failure(Error::Read, error);
    Result r = parse(data, columns);
    if (r.error != Error::None)
        r.detail = path + QStringLiteral(": ") + r.detail;
    return r;
}

Result write(const QString& path, const GridFilter& filter, const QList<GridColumn>& columns)
{
    const QString error = SafeFileWriter::writeFile(path, bytes(filter, columns));
    if (!error.isEmpty())
        return failure(Error::Write, error);
    return {};
}

GridText messageKey(Error error)
{
    switch (error) {
    case Error::Read: return GridText::DataStreamReadError;
    case Error::Write: return GridText::DataStreamWriteError;
    case Error::None:
    case Error::Format: break;
    }
    return GridText::DataInvalidStreamFormat;
}

}  // namespace GridFilterFile
