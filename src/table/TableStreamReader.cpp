#include "TableStreamReader.h"

#include "BcdDecimal.h"
#include "Cp1251.h"
#include "SharedTextStore.h"
#include "TableColumn.h"
#include "TableRecords.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

// What the reader does with input the format leaves open:
// - A field name length is read unsigned; above 255 (so also 0x8000 and up)
//   the stream is refused with "The data is incorrect".
// - A negative character count in the layout with a presence byte, a
//   negative blob count and a negative fixed size are damage: reading ends.
//   In the earlier string layout a count of 1 or less means null, and a
//   negative one is followed by no characters.
// - A stream field that matches a declared field already filled by an earlier
//   stream field of the same name is read and dropped.
// - Values whose kind does not fit the declared field (a text code into an
//   integer field, a blob into anything) are read and stored as null.
// - A decimal with invalid digit nibbles, a precision above 64, the special
//   flag set, or a magnitude beyond 64 bits of ten-thousandths is null.
// - A record that would consume no bytes ends reading, so that a stream of
//   fields of size 0 cannot loop.

using namespace TableStream;

namespace {

// The scan touches a few bytes of each record and jumps over the rest, too
// sparse for the processor to see a sequential read: it is told instead.
constexpr std::ptrdiff_t kPrefetchDistance = 4096;
constexpr std::ptrdiff_t kPrefetchSpan = 512;

Q_ALWAYS_INLINE void prefetchAhead(const unsigned char* at)
{
#if defined(__GNUC__) || defined(__clang__)
    for (std::ptrdiff_t d = 0; d < kPrefetchSpan; d += 64)
        __builtin_prefetch(at + kPrefetchDistance + d);
#else
    Q_UNUSED(at);
#endif
}

// The text of `keep` characters at `chars`, up to its first NUL.
SharedTextStore::StreamText streamText(const unsigned char* chars, std::size_t keep, bool wide)
{
    std::size_t length = keep;
    if (wide) {
        for (std::size_t i = 0; i < keep; ++i) {
            if (chars[2 * i] == 0 && chars[2 * i + 1] == 0) {
                length = i;
                break;
            }
        }
    } else if (const void* nul = std::memchr(chars, 0, keep)) {
        length = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - chars);
    }
    return {chars, static_cast<std::uint32_t>(length), wide};
}

}  // namespace

TableStreamReader::TableStreamReader(TableRecords& records, QByteArrayView stream)
    : m_records(records), m_begin(reinterpret_cast<const unsigned char*>(stream.data())), m_pos(m_begin),
      m_end(m_begin + stream.size()), m_streamEnd(m_end)
{}

void TableStreamReader::read()
{
    if (!readHeader() || !readFields())
        return;
    readRecords();
    m_records.m_readToEnd = m_readable && m_pos == m_streamEnd;
    m_records.m_suppliedEveryField =
        std::all_of(m_targets.begin(), m_targets.end(), [](const Target& t) { return t.store != Store::Null; });
}

bool TableStreamReader::take(std::int64_t count, const unsigned char*& at)
{
    if (count < 0 || count > m_end - m_pos)
        return false;
    at = m_pos;
    m_pos += count;
    return true;
}

bool TableStreamReader::takeInt32(std::int32_t& value)
{
    const unsigned char* at = nullptr;
    if (!take(4, at))
        return false;
    value = qFromLittleEndian<qint32>(at);
    return true;
}

bool TableStreamReader::takeUInt16(std::uint16_t& value)
{
    const unsigned char* at = nullptr;
    if (!take(2, at))
        return false;
    value = qFromLittleEndian<quint16>(at);
    return true;
}

bool TableStreamReader::readHeader()
{
    const unsigned char* magic = nullptr;
    if (!take(3, magic))
        return false;
    if (std::memcmp(magic, "Ver", 3) != 0) {
        m_pos = m_begin;
        m_version = 0;
        return true;
    }
    const unsigned char* version = nullptr;
    if (!take(8, version))
        return false;
    m_version = qFromLittleEndian<double>(version);
    if (std::isnan(m_version) || m_version < 1.0)
        m_version = 1.0;
    return true;
}

bool TableStreamReader::readFields()
{
    std::int32_t count = 0;
    if (!takeInt32(count))
        return false;
    const QList<FieldDef>& declared = *m_records.m_fields;
    m_sourceOf.assign(static_cast<std::size_t>(declared.size()), -1);
    for (std::int32_t n = 0; n < count; ++n) {
        StreamField field;
        std::uint16_t nameLength = 0;
        if (!takeInt32(field.size) || !takeUInt16(field.code) || !takeUInt16(nameLength))
            return false;
        if (nameLength > kMaxNameLength)
            throw TableDataError();
        const unsigned char* nameBytes = nullptr;
        if (!take(nameLength, nameBytes))
            return false;
        const auto* nul = static_cast<const unsigned char*>(std::memchr(nameBytes, 0, nameLength));
        const QString name = Cp1251::decode(QByteArrayView(nameBytes, nul ? nul - nameBytes : nameLength));

        const Kind kind = kindOf(field.code);
        const bool noHeader = m_version == 0;
        switch (kind) {
        case Kind::Fixed: field.layout = noHeader ? Layout::FixedPlain : Layout::FixedWithPresence; break;
        case Kind::String:
            field.layout = m_version >= kPresenceStringsVersion ? Layout::StringWithPresence : Layout::StringEarlier;
            field.maxChars =
                (m_version < kCurrentLayoutVersion && field.code == String) ? std::int64_t(field.size) - 1 : field.size;
            break;
        case Kind::Blob: field.layout = Layout::Blob; break;
        }
        for (int d = 0; d < declared.size(); ++d) {
            if (declared[d].name.compare(name, Qt::CaseInsensitive) == 0) {
                if (m_sourceOf[static_cast<std::size_t>(d)] < 0)
                    m_sourceOf[static_cast<std::size_t>(d)] = static_cast<int>(m_fields.size());
                break;
            }
        }
        m_fields.push_back(field);
    }
    return count > 0;
}

void TableStreamReader::plan()
{
    // Steps: runs of fixed-kind fields become one block each.
    m_steps.clear();
    for (StreamField& f : m_fields) {
        const bool fixed = f.layout == Layout::FixedPlain || f.layout == Layout::FixedWithPresence;
        if (fixed) {
            if (f.size < 0)
                m_readable = false;  // a value of negative width cannot be read
            if (m_steps.empty() || m_steps.back().kind != StepKind::FixedBlock)
                m_steps.push_back({StepKind::FixedBlock, Layout::FixedPlain, false, 0});
            Step& block = m_steps.back();
            const std::int64_t presence = f.layout == Layout::FixedWithPresence ? 1 : 0;
            f.offset = block.bytes + presence;
            block.bytes += presence + std::max<std::int64_t>(f.size, 0);
        } else if (f.layout == Layout::Blob) {
            m_steps.push_back({StepKind::Blob, f.layout, false, 0});
        } else {
            m_steps.push_back({StepKind::String, f.layout, f.code == WideString, 0});
        }
        f.step = static_cast<int>(m_steps.size()) - 1;
    }
    m_batch = std::clamp(kSlotEntries / std::max<int>(1, static_cast<int>(m_steps.size())), 1, kBatch);
    m_at.assign(m_steps.size() * static_cast<std::size_t>(m_batch), nullptr);
    m_length.assign(m_at.size(), 0);

    // Targets: what each declared field takes from its stream field.
    const QList<FieldDef>& declared = *m_records.m_fields;
    m_targets.clear();
    for (int d = 0; d < declared.size(); ++d) {
        Target t;
        t.column = m_records.m_columns[static_cast<std::size_t>(d)].get();
        const int source = m_sourceOf[static_cast<std::size_t>(d)];
        if (source >= 0) {
            const StreamField& f = m_fields[static_cast<std::size_t>(source)];
            t.step = f.step;
            t.offset = f.offset;
            t.presence = f.layout == Layout::FixedWithPresence;
            const Kind kind = kindOf(f.code);
            switch (declared[d].type) {
            case FieldType::Text:
                if (kind == Kind::String)
                    t.store = f.code == WideString ? Store::WideText : Store::SingleByteText;
                t.maxChars = std::max<std::int64_t>(0, std::min<std::int64_t>(f.maxChars, declared[d].size));
                break;
            case FieldType::Integer:
                if (kind != Kind::Fixed)
                    break;
                if ((f.code == Integer || f.code == AutoInc) && f.size == 4)
                    t.store = Store::Int32;
                else if (f.code == Smallint && f.size == 2)
                    t.store = Store::Int16;
                else if (f.code == Word && f.size == 2)
                    t.store = Store::UInt16;
                else if (f.code == Shortint && f.size == 1)
                    t.store = Store::Int8;
                else if (f.code == Byte && f.size == 1)
                    t.store = Store::UInt8;
                break;
            case FieldType::Decimal:
                if ((f.code == Bcd || f.code == FmtBcd) && f.size >= kBcdSize)
                    t.store = Store::Decimal;
                break;
            }
        }
        m_targets.push_back(t);
    }
}

bool TableStreamReader::scanString(const Step& step, std::size_t at)
{
    const unsigned char* p = nullptr;
    std::int32_t n = 0;
    m_at[at] = nullptr;
    if (step.layout == Layout::StringWithPresence) {
        if (!take(1, p))
            return false;
        if (*p != 1)
            return true;
        if (!takeInt32(n) || n < 0)
            return false;
        m_length[at] = n;
        return take(step.wide ? std::int64_t(n) * 2 : n, m_at[at]);
    }
    // The earlier layout: the count comes first and includes a terminator.
    if (!takeInt32(n))
        return false;
    if (step.wide) {
        if (n <= 1)
            return true;
        if (!take(1, p))
            return false;
        m_length[at] = n;
        return take(std::int64_t(n) * 2, m_at[at]);
    }
    const std::int64_t length = std::max<std::int32_t>(n, 0);
    if (!take(length, p))
        return false;
    if (n > 1) {
        m_at[at] = p;
        m_length[at] = length;
    }
    return true;
}

// Scans up to one batch of complete records; the first that cannot be read
// completely ends the stream. Returns how many were scanned.
int TableStreamReader::scanBatch()
{
    const std::size_t steps = m_steps.size();
    for (int r = 0; r < m_batch; ++r) {
        if (m_pos >= m_end)
            return r;
        const unsigned char* recordStart = m_pos;
        prefetchAhead(recordStart);
        for (std::size_t s = 0; s < steps; ++s) {
            const Step& step = m_steps[s];
            const std::size_t at = entry(static_cast<int>(s), r);
            bool complete = true;
            switch (step.kind) {
            case StepKind::FixedBlock: complete = take(step.bytes, m_at[at]); break;
            case StepKind::String: complete = scanString(step, at); break;
            case StepKind::Blob: {  // consumed, never stored
                std::int32_t n = 0;
                const unsigned char* p = nullptr;
                complete = takeInt32(n) && take(n, p);
                break;
            }
            }
            if (!complete) {
                // Nothing after an incomplete record is read; what was read
                // ends where that record begins.
                m_pos = recordStart;
                m_end = m_pos;
                return r;
            }
        }
        if (m_pos == recordStart) {
            m_end = m_pos;
            return r;
        }
    }
    return m_batch;
}

void TableStreamReader::readRecords()
{
    plan();
    if (!m_readable)
        return;
    const unsigned char* firstRecord = m_pos;
    bool reserved = false;
    reserveColumns(kBatch, 0, nullptr);
    for (;;) {
        const int records = scanBatch();
        if (records == 0)
            return;
        storeBatch(records);
        m_records.m_recordCount += records;
        if (!reserved && m_records.m_recordCount >= kBatch) {
            reserveColumns(0, m_records.m_recordCount, firstRecord);
            reserved = true;
        }
        if (records < m_batch)
            return;
    }
}

// Reserves room for the whole stream as the records read so far predict it,
// so that the columns rarely move while loading; before any record, for a
// first batch at most, and never for more records than the bytes left hold.
void TableStreamReader::reserveColumns(std::int64_t records, std::int64_t sampleRecords,
                                       const unsigned char* sampleStart)
{
    std::int64_t minRecordBytes = 0;
    for (const Step& s : m_steps)
        minRecordBytes += s.kind == StepKind::FixedBlock ? s.bytes : s.layout == Layout::StringWithPresence ? 1 : 4;
    const std::int64_t left = m_end - m_pos;
    const std::int64_t most = m_records.m_recordCount + left / std::max<std::int64_t>(minRecordBytes, 1);
    double scale = 1;
    if (sampleRecords > 0) {
        const double sampleBytes = static_cast<double>(m_pos - sampleStart);
        scale = 1.03 * (sampleBytes + static_cast<double>(left)) / sampleBytes;
        records = static_cast<std::int64_t>(static_cast<double>(sampleRecords) * scale) + 16;
    }
    records = std::min(records, most);
    for (const Target& t : m_targets) {
        std::size_t units = 0;
        if (sampleRecords > 0 && (t.store == Store::SingleByteText || t.store == Store::WideText))
            units = static_cast<std::size_t>(static_cast<double>(t.column->textUnits()) * scale) + 64;
        t.column->reserve(static_cast<std::size_t>(records), units);
    }
}

template <typename Decode>
void TableStreamReader::storeNumbers(const Target& target, int records, Decode decode)
{
    TableColumn& column = *target.column;
    const std::size_t first = entry(target.step, 0);
    for (int r = 0; r < records; ++r) {
        const unsigned char* value = m_at[first + static_cast<std::size_t>(r)] + target.offset;
        if (target.presence && value[-1] != 1)
            column.appendNull();
        else
            decode(column, value);
    }
}

void TableStreamReader::storeBatch(int records)
{
    for (Target& t : m_targets) {
        TableColumn& column = *t.column;
        switch (t.store) {
        case Store::Null:
            for (int r = 0; r < records; ++r)
                column.appendNull();
            break;
        case Store::SingleByteText:
        case Store::WideText: storeText(t, records); break;
        case Store::Int32:
            storeNumbers(t, records,
                         [](TableColumn& c, const unsigned char* p) { c.appendNumber(qFromLittleEndian<qint32>(p)); });
            break;
        case Store::Int16:
            storeNumbers(t, records,
                         [](TableColumn& c, const unsigned char* p) { c.appendNumber(qFromLittleEndian<qint16>(p)); });
            break;
        case Store::UInt16:
            storeNumbers(t, records,
                         [](TableColumn& c, const unsigned char* p) { c.appendNumber(qFromLittleEndian<quint16>(p)); });
            break;
        case Store::Int8:
            storeNumbers(t, records, [](TableColumn& c, const unsigned char* p) {
                c.appendNumber(static_cast<signed char>(p[0]));
            });
            break;
        case Store::UInt8:
            storeNumbers(t, records, [](TableColumn& c, const unsigned char* p) { c.appendNumber(p[0]); });
            break;
        case Store::Decimal:
            storeNumbers(t, records, [](TableColumn& c, const unsigned char* p) {
                std::int64_t units = 0;
                if (BcdDecimal::units(p, units))
                    c.appendNumber(units);
                else
                    c.appendNull();
            });
            break;
        }
    }
}

// Keeps at most maxChars characters of each text, up to its first NUL; a
// text whose kept bytes equal the previous record's shares its copy.
void TableStreamReader::storeText(Target& target, int records)
{
    TableColumn& column = *target.column;
    const bool wide = target.store == Store::WideText;
    const std::size_t first = entry(target.step, 0);
    for (int r = 0; r < records; ++r) {
        const unsigned char* chars = m_at[first + static_cast<std::size_t>(r)];
        if (!chars) {
            column.appendNull();
            target.previousLength = -1;
            continue;
        }
        const auto keep =
            static_cast<std::size_t>(std::min(m_length[first + static_cast<std::size_t>(r)], target.maxChars));
        const std::size_t bytes = wide ? 2 * keep : keep;
        if (target.previousLength == static_cast<std::int64_t>(bytes)
            && std::memcmp(target.previous, chars, bytes) == 0) {
            column.repeatText();
            continue;
        }
        if (column.defersTexts()) {
            column.appendStreamText(streamText(chars, keep, wide));
            target.previous = chars;
            target.previousLength = static_cast<std::int64_t>(bytes);
            continue;
        }
        char16_t* out = column.beginText(keep);
        std::size_t length = keep;
        if (wide) {
            for (std::size_t i = 0; i < keep; ++i) {
                const char16_t c = qFromLittleEndian<quint16>(chars + 2 * i);
                if (c == 0) {
                    length = i;
                    break;
                }
                out[i] = c;
            }
        } else {
            length = Cp1251::decodeUntilNul(chars, keep, out);
        }
        column.commitText(length);
        target.previous = chars;
        target.previousLength = static_cast<std::int64_t>(bytes);
    }
}
