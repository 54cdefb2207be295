/*
 * Turns the bytes of a tab-separated file into rows that are views into those bytes. The text is
 * checked as UTF-8 first, then the header, then the number of fields in each line, and the first
 * failure ends the work with an error. Splitting into fields waits until a row is asked for them
 * and relies on that earlier count. The views need the stored bytes to stay alive and unmodified.
 */
#include "TsvFile.h"

#include "FileReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

// The 1-based number of the first line that is not UTF-8.
int firstLineNotUtf8(const QByteArray& bytes)
{
    int lineNo = 0;
    // Cutting at '\n' is sound because that byte never occurs inside a multi-byte UTF-8 sequence.
    // A sequence broken off by a line end makes its own line invalid.
    for (const QByteArray& line : bytes.split('\n')) {
        ++lineNo;
        if (!line.isValidUtf8())
            return lineNo;
    }
    return 0;
}

}  // namespace

namespace datagen {

namespace {

const QByteArrayView kBom("\xEF\xBB\xBF");

// Gives one field more than there are tabs, and keeps empty ones: "a\t\tb" yields "a", "" and "b",
// and an empty line yields one empty field.
TsvFile::Fields split(QByteArrayView line)
{
    TsvFile::Fields fields;
    const char* const data = line.data();
    const qsizetype size = line.size();
    qsizetype start = 0;
    const auto fieldEndsAt = [&](qsizetype tab) {
        fields.append(QByteArrayView(data + start, tab - start));
        start = tab + 1;
    };
    qsizetype i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    // Sixteen bytes at a time where the processor has SSE2: a line is a few
    // hundred bytes, its name alone a hundred or more.
    const __m128i tab = _mm_set1_epi8('\t');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // The mask has one bit per byte, the lowest for the first byte, so tabs come out from left
        // to right as fieldEndsAt needs. Tabs at bytes 3 and 9 give 0x208: the lowest set bit is
        // 3, tabs &= tabs - 1 clears it, and 9 follows.
        for (auto tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, tab))); tabs != 0;
             tabs &= tabs - 1)
            fieldEndsAt(i + std::countr_zero(tabs));
    }
#endif
    // Takes the last bytes, fewer than 16, or the whole line where SSE2 is not available.
    for (; i < size; ++i) {
        if (data[i] == '\t')
            fieldEndsAt(i);
    }
    fields.append(QByteArrayView(data + start, size - start));
    return fields;
}

}  // namespace

// Splits anew on every call, so keep the result when several fields are needed.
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
        error = {fileName, firstLineNotUtf8(bytes), {u"is not UTF-8 text", u"це не текст у кодуванні UTF-8"}};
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
    // Counts the header line as well, so the vector never has to grow in the loop.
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
            // The sizes are compared first so that std::equal cannot run past the end of header.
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
            // This count is what lets callers index fields() without checking its size.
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
