#include "TsvFile.h"

#include "FileReader.h"

#include <algorithm>
#include <cstring>

namespace datagen {

namespace {

const QByteArrayView kBom("\xEF\xBB\xBF");

TsvFile::Fields split(QByteArrayView line)
{
    // Fields are short: a plain loop beats a call to memchr for each.
    TsvFile::Fields fields;
    const char* start = line.data();
    const char* const end = start + line.size();
    for (const char* at = start;; ++at) {
        if (at == end || *at == '\t') {
            fields.append(QByteArrayView(start, at));
            if (at == end)
                return fields;
            start = at + 1;
        }
    }
}

}  // namespace

TsvFile::Fields TsvFile::Row::fields() const
{
    return split(text);
}

std::optional<TsvFile> TsvFile::read(const QString& path, const QStringList& header, InputError& error)
{
    QByteArray bytes;
    if (const ReadFailure failure = FileReader::read(path, bytes); !failure.isEmpty()) {
        error = InputError::unreadableFile(path, failure);
        return std::nullopt;
    }
    return parse(path, bytes, header, error);
}

std::optional<TsvFile> TsvFile::parse(const QString& fileName, const QByteArray& bytes, const QStringList& header,
                                      InputError& error)
{
    if (!bytes.isValidUtf8()) {
        error = {fileName, 0, {u"is not UTF-8 text", u"це не текст у кодуванні UTF-8"}};
        return std::nullopt;
    }
    TsvFile result;
    result.m_bytes = bytes;
    // A byte-order mark at the start is dropped, and one more after it.
    QByteArrayView text(result.m_bytes.constData(), result.m_bytes.size());
    for (int i = 0; i < 2 && text.startsWith(kBom); ++i)
        text = text.sliced(3);
    if (text.endsWith('\n'))
        text.chop(1);

    const qsizetype columns = header.size();
    result.m_rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* at = text.data();
    const char* const end = at + text.size();
    for (int lineNo = 1;; ++lineNo) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        QByteArrayView line(at, lineEnd ? lineEnd : end);
        if (line.endsWith('\r'))
            line.chop(1);
        if (lineNo == 1) {
            const Fields fields = split(line);
            const bool matches =
                fields.size() == columns
                && std::equal(fields.begin(), fields.end(), header.begin(), [](QByteArrayView f, const QString& h) {
                       return QAnyStringView::equal(QUtf8StringView(f.data(), f.size()), h);
                   });
            if (!matches) {
                error = {fileName,
                         1,
                         {u"the header line must be \"%1\"", u"рядок заголовка має бути «%1»",
                          header.join(QLatin1Char(' '))}};
                return std::nullopt;
            }
        } else {
            const qsizetype count = std::count(line.begin(), line.end(), '\t') + 1;
            if (count != columns) {
                error = {fileName,
                         lineNo,
                         {u"malformed line: %1 tab-separated fields, expected %2",
                          u"хибний рядок: %1 полів, розділених табуляцією, а має бути %2", count, columns}};
                return std::nullopt;
            }
            result.m_rows.push_back({lineNo, line});
        }
        if (!lineEnd)
            return result;
        at = lineEnd + 1;
    }
}

}  // namespace datagen
