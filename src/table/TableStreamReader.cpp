#include "TableStreamReader.h"

#include "Cp1251.h"
#include "TMemTable.h"
#include "TableColumn.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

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

namespace {

using namespace TableStream;

std::optional<std::int64_t> integerOf(std::uint16_t code, std::int32_t size, const unsigned char* p)
{
    switch (code) {
    case Smallint:
        if (size == 2) return qFromLittleEndian<qint16>(p);
        break;
    case Integer:
    case AutoInc:
        if (size == 4) return qFromLittleEndian<qint32>(p);
        break;
    case Word:
        if (size == 2) return qFromLittleEndian<quint16>(p);
        break;
    case Shortint:
        if (size == 1) return static_cast<signed char>(p[0]);
        break;
    case Byte:
        if (size == 1) return p[0];
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The 34-byte decimal: precision, sign/special/scale, 64 digit nibbles. Rounded
// to four places on the magnitude: up only when the dropped digits are worth
// more than half a unit of the fourth place.
std::optional<std::int64_t> bcdUnits(const unsigned char* p)
{
    const int precision = p[0];
    const bool negative = (p[1] & 0x80) != 0;
    const bool special = (p[1] & 0x40) != 0;
    const int scale = p[1] & 0x3F;
    if (precision > 64 || special)
        return std::nullopt;
    const unsigned char* digits = p + 2;
    auto nibble = [digits](int i) { return i % 2 == 0 ? digits[i / 2] >> 4 : digits[i / 2] & 0x0F; };

    // Digits [0, keepEnd) make the units (the integer part and four places);
    // digits [keepEnd, precision) are dropped and only decide the rounding.
    const int keepEnd = std::clamp(precision - scale + 4, 0, precision);
    // Leading zero bytes add nothing; most values have twenty or more.
    int i = 0;
    for (std::uint64_t word = 0; i + 16 <= keepEnd; i += 16) {
        std::memcpy(&word, digits + i / 2, sizeof word);
        if (word != 0)
            break;
    }
    while (i + 1 < keepEnd && digits[i / 2] == 0)
        i += 2;
    std::int64_t units = 0;
    if (keepEnd - i <= 18) {  // cannot overflow; i is even here, so whole bytes
        for (; i + 1 < keepEnd; i += 2) {
            const int high = digits[i / 2] >> 4;
            const int low = digits[i / 2] & 0x0F;
            if (high > 9 || low > 9)
                return std::nullopt;
            units = units * 100 + high * 10 + low;
        }
        if (i < keepEnd) {
            const int d = nibble(i++);
            if (d > 9)
                return std::nullopt;
            units = units * 10 + d;
        }
    } else {
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        for (; i < keepEnd; ++i) {
            const int d = nibble(i);
            if (d > 9 || units > (kMax - d) / 10)
                return std::nullopt;
            units = units * 10 + d;
        }
    }
    // With the scale beyond the precision plus four, the fifth place is one of
    // the zeros implied between the point and the first digit: what is
    // dropped is then less than half a unit, whatever the digits are.
    int firstDropped = precision - scale + 4 < 0 ? 0 : -1;
    bool laterDroppedNonZero = false;
    for (; i < precision; ++i) {
        const int d = nibble(i);
        if (d > 9)
            return std::nullopt;
        if (firstDropped < 0)
            firstDropped = d;
        else
            laterDroppedNonZero = laterDroppedNonZero || d != 0;
    }
    for (int kept = std::min(scale, 4); kept < 4; ++kept) {
        if (units > std::numeric_limits<std::int64_t>::max() / 10)
            return std::nullopt;
        units *= 10;
    }
    if (firstDropped > 5 || (firstDropped == 5 && laterDroppedNonZero)) {
        if (units == std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
        ++units;
    }
    return negative ? -units : units;
}

}  // namespace

TableStreamReader::TableStreamReader(TMemTable& table, QByteArrayView stream)
    : m_table(table)
    , m_begin(reinterpret_cast<const unsigned char*>(stream.data()))
    , m_pos(m_begin)
    , m_end(m_begin + stream.size())
{
}

void TableStreamReader::read()
{
    if (!readHeader() || !readFields())
        return;
    readRecords();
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
    const QList<FieldDef>& declared = m_table.fields();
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
        case Kind::Fixed:
            field.layout = noHeader ? Layout::FixedPlain : Layout::FixedWithPresence;
            break;
        case Kind::String:
            field.layout = m_version >= kPresenceStringsVersion ? Layout::StringWithPresence : Layout::StringEarlier;
            field.maxChars = (m_version < kCurrentLayoutVersion && field.code == String) ? std::int64_t(field.size) - 1
                                                                                         : field.size;
            break;
        case Kind::Blob:
            field.layout = Layout::Blob;
            break;
        }
        for (int d = 0; d < declared.size(); ++d) {
            if (declared[d].name.compare(name, Qt::CaseInsensitive) == 0) {
                if (m_sourceOf[static_cast<std::size_t>(d)] < 0) {
                    field.declared = d;
                    m_sourceOf[static_cast<std::size_t>(d)] = static_cast<int>(m_fields.size());
                }
                break;
            }
        }
        m_fields.push_back(field);
    }
    return count > 0;
}

bool TableStreamReader::readValue(const StreamField& field, ValueRef& value)
{
    const unsigned char* at = nullptr;
    value = ValueRef{};
    switch (field.layout) {
    case Layout::FixedPlain:
        value.present = true;
        value.length = field.size;
        return take(field.size, value.data);
    case Layout::FixedWithPresence:
        if (!take(1, at))
            return false;
        value.present = *at == 1;
        value.length = field.size;
        return take(field.size, value.data);
    case Layout::StringWithPresence: {
        if (!take(1, at))
            return false;
        if (*at != 1)
            return true;
        std::int32_t n = 0;
        if (!takeInt32(n) || n < 0)
            return false;
        value.present = true;
        value.length = n;
        return take(field.code == WideString ? std::int64_t(n) * 2 : n, value.data);
    }
    case Layout::StringEarlier: {
        std::int32_t n = 0;
        if (!takeInt32(n))
            return false;
        if (field.code == WideString) {
            if (n <= 1)
                return true;
            if (!take(1, at))
                return false;
            value.present = true;
            value.length = n;
            return take(std::int64_t(n) * 2, value.data);
        }
        value.present = n > 1;
        value.length = std::max<std::int32_t>(n, 0);
        return take(value.length, value.data);
    }
    case Layout::Blob: {
        std::int32_t n = 0;
        if (!takeInt32(n))
            return false;
        return take(n, value.data);  // blobs are consumed, never stored
    }
    }
    return false;
}

void TableStreamReader::readRecords()
{
    planStores();
    reserveColumns();
    const unsigned char* firstRecord = m_pos;
    while (m_pos < m_end) {
        const unsigned char* recordStart = m_pos;
        // Values go straight into their columns; a record that turns out
        // incomplete is taken back out.
        for (const StreamField& field : m_fields) {
            ValueRef value;
            if (!readValue(field, value)) {
                dropPartialRecord();
                return;
            }
            if (field.target >= 0)
                storeValue(m_targets[static_cast<std::size_t>(field.target)], field, value);
        }
        if (m_pos == recordStart) {
            dropPartialRecord();
            return;
        }
        for (const Target* unfilled : m_unfilled)
            unfilled->column->appendNull();
        ++m_table.m_recordCount;
        if (m_table.m_recordCount == kSampleRecords)
            reserveTextFromSample(firstRecord);
    }
}

void TableStreamReader::dropPartialRecord()
{
    for (const Target& t : m_targets)
        t.column->truncate(static_cast<std::size_t>(m_table.m_recordCount));
}

// Reserves for as many records as the rest of the stream can hold at its
// smallest, so that the columns rarely move while loading, but never more
// than twice the bytes left: a hostile stream cannot make us allocate much.
void TableStreamReader::reserveColumns()
{
    std::int64_t minRecordBytes = 0;
    for (const StreamField& f : m_fields) {
        switch (f.layout) {
        case Layout::FixedPlain: minRecordBytes += std::int64_t(f.size); break;
        case Layout::FixedWithPresence: minRecordBytes += 1 + std::int64_t(f.size); break;
        case Layout::StringWithPresence: minRecordBytes += 1; break;
        case Layout::StringEarlier: case Layout::Blob: minRecordBytes += 4; break;
        }
    }
    const std::int64_t left = m_end - m_pos;
    const std::int64_t perRecord = std::max<std::int64_t>(1, static_cast<std::int64_t>(m_targets.size()) * 9);
    const std::int64_t records = std::min(left / std::max<std::int64_t>(minRecordBytes, 1), 2 * left / perRecord);
    for (const Target& t : m_targets)
        t.column->reserve(static_cast<std::size_t>(records));
}

// The texts of the first records tell how large each arena will grow; taking
// its room once saves moving the texts at every doubling.
void TableStreamReader::reserveTextFromSample(const unsigned char* firstRecord)
{
    const double sampleBytes = static_cast<double>(m_pos - firstRecord);
    const double expectedRecords = kSampleRecords + static_cast<double>(m_end - m_pos) * kSampleRecords / sampleBytes;
    for (const Target& t : m_targets) {
        if (t.store == Store::SingleByteText || t.store == Store::WideText) {
            const double perRecord = static_cast<double>(t.column->textChars()) / kSampleRecords;
            t.column->reserveText(static_cast<std::size_t>(perRecord * expectedRecords * 1.05) + 64);
        }
    }
}

void TableStreamReader::planStores()
{
    const QList<FieldDef>& declared = m_table.fields();
    m_targets.clear();
    for (int d = 0; d < declared.size(); ++d) {
        Target t;
        t.column = m_table.m_columns[static_cast<std::size_t>(d)].get();
        t.source = m_sourceOf[static_cast<std::size_t>(d)];
        if (t.source >= 0) {
            const StreamField& f = m_fields[static_cast<std::size_t>(t.source)];
            switch (declared[d].type) {
            case FieldType::Text:
                if (kindOf(f.code) == Kind::String)
                    t.store = f.code == WideString ? Store::WideText : Store::SingleByteText;
                t.maxChars = std::max<std::int64_t>(0, std::min<std::int64_t>(f.maxChars, declared[d].size));
                break;
            case FieldType::Integer:
                t.store = Store::Integer;
                break;
            case FieldType::Decimal:
                if ((f.code == Bcd || f.code == FmtBcd) && f.size >= kBcdSize)
                    t.store = Store::Decimal;
                break;
            }
        }
        m_targets.push_back(t);
    }
    m_unfilled.clear();
    for (std::size_t d = 0; d < m_targets.size(); ++d) {
        const Target& t = m_targets[d];
        if (t.source >= 0)
            m_fields[static_cast<std::size_t>(t.source)].target = static_cast<int>(d);
        else
            m_unfilled.push_back(&t);
    }
}

void TableStreamReader::storeValue(const Target& target, const StreamField& field, const ValueRef& value)
{
    TableColumn& column = *target.column;
    if (!value.present) {
        column.appendNull();
        return;
    }
    switch (target.store) {
    case Store::Null:
        column.appendNull();
        return;
    case Store::SingleByteText: {
        const auto keep = static_cast<std::size_t>(std::min(value.length, target.maxChars));
        const auto* nul = static_cast<const unsigned char*>(std::memchr(value.data, 0, keep));
        const std::size_t length = nul ? static_cast<std::size_t>(nul - value.data) : keep;
        Cp1251::decodeAppend(QByteArrayView(value.data, static_cast<qsizetype>(length)), column.beginText(length));
        column.commitText(length);
        return;
    }
    case Store::WideText: {
        const auto keep = static_cast<std::size_t>(std::min(value.length, target.maxChars));
        char16_t* out = column.beginText(keep);
        std::size_t length = 0;
        for (; length < keep; ++length) {
            const char16_t c = qFromLittleEndian<quint16>(value.data + 2 * length);
            if (c == 0)
                break;
            out[length] = c;
        }
        column.commitText(length);
        return;
    }
    case Store::Integer: {
        const auto v = integerOf(field.code, field.size, value.data);
        if (v)
            column.appendNumber(*v);
        else
            column.appendNull();
        return;
    }
    case Store::Decimal: {
        const auto units = bcdUnits(value.data);
        if (units)
            column.appendNumber(*units);
        else
            column.appendNull();
        return;
    }
    }
}
