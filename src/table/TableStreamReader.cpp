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

    const int intDigits = precision - scale;
    std::int64_t units = 0;
    int i = 0;
    // Leading zero bytes add nothing, as long as they stand before the digits
    // that decide the rounding.
    while (i + 1 < precision && i + 1 - intDigits < 4 && digits[i / 2] == 0)
        i += 2;
    int firstDropped = -1;
    bool laterDroppedNonZero = false;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (; i < precision; ++i) {
        const int d = nibble(i);
        if (d > 9)
            return std::nullopt;
        if (i - intDigits < 4) {
            if (units > (kMax - d) / 10)
                return std::nullopt;
            units = units * 10 + d;
        } else if (firstDropped < 0) {
            firstDropped = d;
        } else if (d != 0) {
            laterDroppedNonZero = true;
        }
    }
    for (int kept = std::min(scale, 4); kept < 4; ++kept) {
        if (units > kMax / 10)
            return std::nullopt;
        units *= 10;
    }
    if (firstDropped > 5 || (firstDropped == 5 && laterDroppedNonZero)) {
        if (units == kMax)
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
    m_values.resize(m_fields.size());
    while (m_pos < m_end) {
        const unsigned char* recordStart = m_pos;
        for (std::size_t f = 0; f < m_fields.size(); ++f) {
            if (!readValue(m_fields[f], m_values[f]))
                return;
        }
        if (m_pos == recordStart)
            return;
        storeRecord();
    }
}

void TableStreamReader::storeRecord()
{
    for (std::size_t d = 0; d < m_sourceOf.size(); ++d) {
        const int source = m_sourceOf[d];
        if (source < 0) {
            m_table.m_columns[d]->appendNull();
            continue;
        }
        const auto s = static_cast<std::size_t>(source);
        storeValue(static_cast<int>(d), m_fields[s], m_values[s]);
    }
    ++m_table.m_recordCount;
}

void TableStreamReader::storeValue(int declared, const StreamField& field, const ValueRef& value)
{
    TableColumn& column = *m_table.m_columns[static_cast<std::size_t>(declared)];
    const FieldDef& def = m_table.fields()[declared];
    if (!value.present) {
        column.appendNull();
        return;
    }
    switch (def.type) {
    case FieldType::Text: {
        if (kindOf(field.code) != Kind::String) {
            column.appendNull();
            return;
        }
        const auto keep = static_cast<std::size_t>(
            std::clamp<std::int64_t>(std::min({value.length, field.maxChars, std::int64_t(def.size)}), 0, value.length));
        char16_t* out = column.beginText(keep);
        std::size_t length = 0;
        if (field.code == WideString) {
            for (; length < keep; ++length) {
                const char16_t c = qFromLittleEndian<quint16>(value.data + 2 * length);
                if (c == 0)
                    break;
                out[length] = c;
            }
        } else {
            const auto* nul = static_cast<const unsigned char*>(std::memchr(value.data, 0, keep));
            length = nul ? static_cast<std::size_t>(nul - value.data) : keep;
            Cp1251::decodeAppend(QByteArrayView(value.data, static_cast<qsizetype>(length)), out);
        }
        column.commitText(length);
        return;
    }
    case FieldType::Integer: {
        const auto v = integerOf(field.code, field.size, value.data);
        if (v)
            column.appendNumber(*v);
        else
            column.appendNull();
        return;
    }
    case FieldType::Decimal: {
        std::optional<std::int64_t> units;
        if ((field.code == Bcd || field.code == FmtBcd) && field.size >= kBcdSize)
            units = bcdUnits(value.data);
        if (units)
            column.appendNumber(*units);
        else
            column.appendNull();
        return;
    }
    }
}
