/*
 * Turns a filter into the bytes of a two-line file and back. read() fetches the bytes and hands
 * them to parse(), which checks size, encoding, byte order marks, first line and line count in
 * that order before the text form is parsed; the first failing check decides the fault. write()
 * saves what bytes() builds. The format name is process-wide state used in both directions, so a
 * file written under one name is refused after the name changes.
 */
#include "filter/GridFilterFile.h"

#include "FileReader.h"
#include "filter/GridFilterFaultText.h"
#include "filter/GridFilterTextForm.h"
#include "SafeFileWriter.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace {

// The program names its own files (setFormatName); ASCII.
QByteArray& formatNameInForce()
{
    static QByteArray name = QByteArrayLiteral("GRID-FILTER");
    return name;
}
constexpr QChar kByteOrderMark(0xFEFF);

GridFilterFile::Result failure(GridFilterFile::Error error, GridFilterFault fault)
{
    GridFilterFile::Result r;
    r.error = error;
    // The English text has to be made before the fault is moved away on the next line.
    r.detail = GridFilterFaultText::english(fault);
    r.fault = std::move(fault);
    return r;
}

GridFilterFile::Result formatFault(GridFilterFault::Kind kind, QString value = {})
{
    GridFilterFault f;
    f.kind = kind;
    f.value = std::move(value);
    return failure(GridFilterFile::Error::Format, std::move(f));
}

// The format's name and version; null when the line is not a filter file's.
std::optional<QString> versionOf(QStringView line)
{
    const QLatin1String name(formatNameInForce());
    // The two extra characters are the space and at least one digit, so `version` below is never
    // empty and front() is valid. With the 11 characters of "GRID-FILTER", the shortest line
    // accepted has 13.
    if (!line.startsWith(name) || line.size() < name.size() + 2 || line[name.size()] != QLatin1Char(' '))
        return std::nullopt;
    const QStringView version = line.mid(name.size() + 1);
    // Refuses "0" as well as "01".
    if (version.front() == QLatin1Char('0'))
        return std::nullopt;
    // Only ASCII digits count. The version stays text, so a very long number cannot overflow.
    for (const QChar c : version) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return version.toString();
}

}  // namespace

namespace GridFilterFile {

void setFormatName(const QByteArray& name)
{
    Q_ASSERT(!name.isEmpty() && !name.contains(' '));
    formatNameInForce() = name;
}

const QByteArray& formatName()
{
    return formatNameInForce();
}

QByteArray bytes(const GridFilter& filter, const QList<GridColumn>& columns)
{
    // The text form has to stay on one line: a line break inside it would make parse() report more
    // than one filter.
    return formatNameInForce() + ' ' + QByteArray::number(kVersion) + '\n'
           + GridFilterTextForm::forFile(filter, columns).toUtf8() + '\n';
}

Result parse(QByteArrayView data, const QList<GridColumn>& columns)
{
    if (data.size() > kMaxBytes)
        return formatFault(GridFilterFault::Kind::TooLarge);
    // The decoder keeps the byte order mark: one is taken off below, and any other is refused.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The conversion runs when its result is stored in the string, so hasError() means something
    // only after this line.
    QString text = decoder(data);
    if (decoder.hasError())
        return formatFault(GridFilterFault::Kind::NotUtf8);
    if (text.startsWith(kByteOrderMark))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // This comes before blank lines are dropped, so that a line holding only a CR counts as blank.
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const qsizetype at = lines[l].indexOf(kByteOrderMark);
        if (at >= 0) {
            GridFilterFault f;
            f.kind = GridFilterFault::Kind::ByteOrderMark;
            f.line = static_cast<int>(l + 1);
            f.position = at + 1;
            return failure(Error::Format, std::move(f));
        }
    }
    // Splitting text that ends in a line feed leaves an empty last item. Blank lines at the start
    // stay, and the version check then refuses them.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return formatFault(GridFilterFault::Kind::Empty);

    const std::optional<QString> version = versionOf(lines.constFirst());
    if (!version)
        return formatFault(GridFilterFault::Kind::NotFilterFile);
    if (*version != QString::number(kVersion))  // digits without a leading zero: any other is higher
        return formatFault(GridFilterFault::Kind::NewerVersion, *version);
    if (lines.size() > 2)
        return formatFault(GridFilterFault::Kind::MoreThanOneFilter);

    // A file with only its first line passes an empty text on. The C locale makes a file read the
    // same under any user's settings.
    const GridFilterTextForm::ParseResult parsed =
        GridFilterTextForm::parse(lines.size() == 2 ? QStringView(lines[1]) : QStringView(), columns, QLocale::c());
    if (!parsed.filter) {
        GridFilterFault f = parsed.fault;
        // The filter's text belongs on the second line, even when that line is absent.
        f.line = 2;
        return failure(Error::Format, std::move(f));
    }
    Result r;
    r.filter = parsed.filter;
    return r;
}

Result read(const QString& path, const QList<GridColumn>& columns)
{
    Result r;
    const QFileInfo info(path);
    // An oversized regular file is refused before its contents are read; a folder or device goes
    // on to the reader, whose error is reported.
    if (info.isFile() && info.size() > kMaxBytes) {
        r = formatFault(GridFilterFault::Kind::TooLarge);
    } else {
        QByteArray data;
        const QString error = FileReader::readAll(path, data, kMaxBytes);
        if (!error.isEmpty()) {
            GridFilterFault f;
            f.kind = GridFilterFault::Kind::Unreadable;
            f.value = error;
            return failure(Error::Read, std::move(f));  // the reader's text names the file already
        }
        r = parse(data, columns);
    }
    // parse() knows no path, so its errors get the file's name here.
    if (r.error != Error::None)
        r.detail = path + QStringLiteral(": ") + r.detail;
    return r;
}

Result write(const QString& path, const GridFilter& filter, const QList<GridColumn>& columns)
{
    const QString error = SafeFileWriter::writeFile(path, bytes(filter, columns));
    if (!error.isEmpty()) {
        Result r;
        r.error = Error::Write;
        r.detail = error;
        return r;
    }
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

QString message(const QString& path, const Result& result)
{
    // The reason comes from text(), in the installed language, and not from `detail`, which is
    // English and may hold the full path.
    return GridTextRegistry::text(messageKey(result.error)) + QLatin1Char('\n') + QFileInfo(path).fileName()
           + QStringLiteral(": ") + GridFilterFaultText::text(result.fault);
}

}  // namespace GridFilterFile
