#include "TsvFile.h"

#include "FileReader.h"

#include <QStringDecoder>

namespace {

// The 1-based number of the first line that is not UTF-8.
int firstLineNotUtf8(const QByteArray& bytes)
{
    int lineNo = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        ++lineNo;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(line);  // decodes only when made a string
        Q_UNUSED(text)
        if (decoder.hasError())
            return lineNo;
    }
    return 0;
}

}  // namespace

namespace datagen {

std::optional<TsvFile> TsvFile::read(const QString& path, const QStringList& header, InputError& error)
{
    QByteArray bytes;
    if (const QString reason = FileReader::readAll(path, bytes); !reason.isEmpty()) {
        error = {path, 0, InputReason::verbatim(reason), true};
        return std::nullopt;
    }
    return parse(path, bytes, header, error);
}

std::optional<TsvFile> TsvFile::parse(const QString& fileName, const QByteArray& bytes, const QStringList& header,
                                      InputError& error)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        error = {fileName, firstLineNotUtf8(bytes), {u"is not UTF-8 text", u"це не текст у кодуванні UTF-8"}};
        return std::nullopt;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList lines = text.split(QLatin1Char('\n'));

    TsvFile result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = static_cast<int>(i) + 1;
        QStringList fields = line.split(QLatin1Char('\t'));
        if (i == 0) {
            if (fields != header) {
                error = {fileName,
                         1,
                         {u"the header line must be \"%1\"", u"рядок заголовка має бути «%1»",
                          header.join(QLatin1Char(' '))}};
                return std::nullopt;
            }
            continue;
        }
        if (fields.size() != header.size()) {
            error = {fileName,
                     lineNo,
                     {u"malformed line: %1 tab-separated fields, expected %2",
                      u"хибний рядок: %1 полів, розділених табуляцією, а має бути %2", fields.size(), header.size()}};
            return std::nullopt;
        }
        result.m_rows.push_back({lineNo, std::move(fields)});
    }
    return result;
}

}  // namespace datagen
