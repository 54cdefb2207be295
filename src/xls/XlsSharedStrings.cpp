/*
 * Collects texts in order and writes them as one table, followed by an index of where every
 * perBucket-th string starts. The number add() returns is the string's place in the table, so
 * cells must refer to strings by that order. write() decides record breaks from the writer's
 * room() and notes bucket positions as it goes, because they are known only then.
 */
#include "XlsSharedStrings.h"

#include "XlsRecordWriter.h"

#include <algorithm>

namespace {

constexpr quint16 kSst = 0x00FC;
constexpr quint16 kExtSst = 0x00FF;
constexpr quint16 kContinue = 0x003C;
constexpr quint8 kUncompressed = 0x01;
constexpr int kStringHeader = 3;  // character count and flags

struct Bucket
{
    quint32 streamPosition;
    quint16 recordOffset;
};

}  // namespace

quint32 XlsSharedStrings::add(const QString& text)
{
    qsizetype length = std::min<qsizetype>(text.size(), kMaxLength);
    // A cut between the two halves of a surrogate pair would leave a lone half, so the first half
    // goes too.
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    m_strings.push_back(text.left(length));
    return static_cast<quint32>(m_strings.size() - 1);
}

int XlsSharedStrings::bucketSize(int stringCount)
{
    // 2,000 strings give 2127 / 128 = 16 per bucket, hence 125 buckets.
    return std::max(8, (stringCount + 127) / 128);
}

void XlsSharedStrings::write(XlsRecordWriter& out) const
{
    const int perBucket = bucketSize(count());
    std::vector<Bucket> buckets;

    out.begin(kSst);
    out.u32(static_cast<quint32>(m_strings.size()));
    out.u32(static_cast<quint32>(m_strings.size()));
    for (std::size_t i = 0; i < m_strings.size(); ++i) {
        QStringView rest = m_strings[i];
        // The header and at least one character together, or a new record.
        if (out.room() < kStringHeader + 2) {
            out.end();
            out.begin(kContinue);
        }
        // Taken after a possible new record, so the position is that of the string's own header.
        // The offset includes the record's 4-byte header: the first string's is 12.
        if (i % static_cast<std::size_t>(perBucket) == 0)
            buckets.push_back(
                {static_cast<quint32>(out.position()), static_cast<quint16>(out.position() - out.recordStart())});
        out.u16(static_cast<quint16>(rest.size()));
        out.u8(kUncompressed);
        for (;;) {
            // Halving rounds down, so a character is never split: with 97 bytes left, 48
            // characters fit and one byte stays unused.
            const qsizetype fits = std::min<qsizetype>(out.room() / 2, rest.size());
            out.utf16(rest.left(fits));
            rest = rest.mid(fits);
            if (rest.isEmpty())
                break;
            out.end();
            out.begin(kContinue);
            out.u8(kUncompressed);
        }
    }
    out.end();

    out.begin(kExtSst);
    out.u16(static_cast<quint16>(perBucket));
    for (const Bucket& bucket : buckets) {
        out.u32(bucket.streamPosition);
        out.u16(bucket.recordOffset);
        out.u16(0);
    }
    out.end();
}
