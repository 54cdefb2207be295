/*
 * Builds a table stream in one growing byte buffer: a header, then field descriptors, then the
 * records' values. The count in the header is rewritten as fields are added, and the first value
 * accepted closes the field list. Values carry no field number, so m_next tracks which field comes
 * next and returns to 0 when a record is complete. A finished stream can be taken only at such a
 * boundary.
 */
#include "TableStreamWriter.h"

#include "Cp1251.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// "Ver", the version as a double, then the field count.
constexpr qsizetype kFieldCountOffset = 3 + 8;
constexpr qsizetype kHeaderSize = kFieldCountOffset + 4;

// The target may be unaligned, as a number often follows a single presence byte; qToLittleEndian
// accepts such an address and gives the same byte order on every host.
void putInt32(char* at, std::int32_t v)
{
    qToLittleEndian<qint32>(v, at);
}

void putUInt16(char* at, std::uint16_t v)
{
    qToLittleEndian<quint16>(v, at);
}

}  // namespace

TableStreamWriter::TableStreamWriter()
{
    char* header = room(kHeaderSize);
    std::memcpy(header, "Ver", 3);
    qToLittleEndian<double>(TableStream::kWrittenVersion, header + 3);
    putInt32(header + kFieldCountOffset, 0);
}

// The returned pointer holds only until the next call, because a resize can move the buffer.
// Growth at least doubles the size, so many small values cause few reallocations.
char* TableStreamWriter::room(qsizetype bytes)
{
    if (m_used + bytes > m_stream.size())
        m_stream.resize(std::max(m_used + bytes, 2 * m_stream.size()));
    char* at = m_stream.data() + m_used;
    m_used += bytes;
    return at;
}

void TableStreamWriter::addField(const QByteArray& name, std::uint16_t code, std::int32_t size)
{
    if (m_recordsBegun)
        throw std::logic_error("fields must come before the records");
    m_fields.push_back({code, size});
    putInt32(m_stream.data() + kFieldCountOffset, static_cast<std::int32_t>(m_fields.size()));
    // Size, code, name length, name and terminating zero. The stored length counts the terminator:
    // the name "ID" is stored with length 3, in a descriptor of 11 bytes.
    char* at = room(4 + 2 + 2 + name.size() + 1);
    putInt32(at, size);
    putUInt16(at + 4, code);
    putUInt16(at + 6, static_cast<std::uint16_t>(name.size() + 1));
    std::memcpy(at + 8, name.constData(), static_cast<std::size_t>(name.size()));
    at[8 + name.size()] = '\0';
}

// Grows to exactly the requested size and leaves m_used alone; bytes() later cuts off what stayed
// unused.
void TableStreamWriter::reserve(qsizetype recordBytes)
{
    if (m_used + recordBytes > m_stream.size())
        m_stream.resize(m_used + recordBytes);
}

void TableStreamWriter::beginValue(TableStream::Kind expected)
{
    if (m_fields.empty())
        throw std::logic_error("no fields declared");
    if (TableStream::kindOf(m_fields[m_next].code) != expected)
        throw std::logic_error("value does not fit the field's kind");
    // Set only after both checks, so a value refused here still leaves the field list open.
    m_recordsBegun = true;
}

void TableStreamWriter::endValue()
{
    // With three fields m_next runs 0, 1, 2, 0, so it is a valid index whenever fields exist.
    if (++m_next == m_fields.size())
        m_next = 0;
}

void TableStreamWriter::writeNull()
{
    if (m_fields.empty())
        throw std::logic_error("no fields declared");
    m_recordsBegun = true;
    const Field& f = m_fields[m_next];
    // A null's form depends on the kind: one zero byte for a string, a zero length for a blob. A
    // fixed field keeps its full width, so a null 4-byte integer still takes 5 bytes and the
    // fields after it stay at constant offsets.
    switch (TableStream::kindOf(f.code)) {
    case TableStream::Kind::String: *room(1) = '\0'; break;
    case TableStream::Kind::Fixed: std::memset(room(f.size + 1), 0, static_cast<std::size_t>(f.size) + 1); break;
    case TableStream::Kind::Blob: putInt32(room(4), 0); break;
    }
    endValue();
}

void TableStreamWriter::writeText(QStringView text)
{
    beginValue(TableStream::Kind::String);
    const Field& f = m_fields[m_next];
    const bool wide = f.code == TableStream::WideString;
    // Presence byte, character count, characters. The count is in characters, not bytes: three
    // characters in a wide field take 1 + 4 + 6 = 11 bytes and store 3.
    const qsizetype bytes = 1 + 4 + text.size() * (wide ? 2 : 1);
    char* at = room(bytes);
    at[0] = '\1';
    putInt32(at + 1, static_cast<std::int32_t>(text.size()));
    if (wide) {
        for (qsizetype i = 0; i < text.size(); ++i)
            putUInt16(at + 5 + 2 * i, text[i].unicode());
    } else if (!Cp1251::encodeInto(text, at + 5)) {
        // Gives the room back; m_next has not moved, so the same field can still be written.
        m_used -= bytes;
        throw std::invalid_argument("text has characters outside Windows-1251");
    }
    endValue();
}

void TableStreamWriter::writeCp1251(QByteArrayView bytes)
{
    beginValue(TableStream::Kind::String);
    if (m_fields[m_next].code == TableStream::WideString)
        throw std::logic_error("a wide text field takes UTF-16");
    char* at = room(1 + 4 + bytes.size());
    at[0] = '\1';
    putInt32(at + 1, static_cast<std::int32_t>(bytes.size()));
    std::memcpy(at + 5, bytes.data(), static_cast<std::size_t>(bytes.size()));
    endValue();
}

void TableStreamWriter::writeInteger(std::int32_t value)
{
    beginValue(TableStream::Kind::Fixed);
    const Field& f = m_fields[m_next];
    if (f.size != 4)
        throw std::logic_error("integer field must be 4 bytes wide");
    // The descriptor's size leaves out the presence byte, hence 5 bytes for a size of 4.
    char* at = room(5);
    at[0] = '\1';
    putInt32(at + 1, value);
    endValue();
}

// Takes a value already assembled elsewhere, so a decimal rejected halfway leaves no bytes in the
// stream.
void TableStreamWriter::appendBcd(const char (&present)[1 + TableStream::kBcdSize])
{
    std::memcpy(room(sizeof present), present, sizeof present);
    endValue();
}

void TableStreamWriter::writeBcd(const QByteArray& digits, int scale, bool negative)
{
    beginValue(TableStream::Kind::Fixed);
    const Field& f = m_fields[m_next];
    if (f.size != TableStream::kBcdSize || digits.size() > 64 || digits.isEmpty() || scale < 0 || scale > 63)
        throw std::logic_error("not a valid decimal for a 34-byte field");
    // The presence byte, then the value.
    char present[1 + TableStream::kBcdSize] = {'\1'};
    char* const value = present + 1;
    value[0] = static_cast<char>(digits.size());
    // The sign is the top bit and the scale sits below it: scale 2 gives 0x02, or 0x82 when
    // negative.
    value[1] = static_cast<char>((negative ? 0x80 : 0) | scale);
    for (int i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        if (d < 0 || d > 9)
            throw std::invalid_argument("decimal digits must be 0-9");
        // Two digits a byte, the earlier in the high half: "123" becomes 0x12 0x30.
        char& b = value[2 + i / 2];
        b = static_cast<char>(b | (i % 2 == 0 ? d << 4 : d));
    }
    appendBcd(present);
}

void TableStreamWriter::writeBcd(std::uint64_t number, int precision, int scale)
{
    beginValue(TableStream::Kind::Fixed);
    const Field& f = m_fields[m_next];
    if (f.size != TableStream::kBcdSize || precision < 1 || precision > 64 || scale < 0 || scale > 63)
        throw std::logic_error("not a valid decimal for a 34-byte field");
    char present[1 + TableStream::kBcdSize] = {'\1'};
    char* const value = present + 1;
    value[0] = static_cast<char>(precision);
    value[1] = static_cast<char>(scale);
    // The digits from the last one back; those before the number's first stay 0.
    for (int i = precision - 1; i >= 0 && number != 0; --i, number /= 10) {
        // For 1234 with precision 6 the bytes become 0x00 0x12 0x34.
        const int d = static_cast<int>(number % 10);
        char& b = value[2 + i / 2];
        b = static_cast<char>(b | (i % 2 == 0 ? d << 4 : d));
    }
    // Digits are left when the positions ran out: 1234 with precision 3 leaves 1.
    if (number != 0)
        throw std::logic_error("the number has more digits than its precision");
    appendBcd(present);
}

QByteArray TableStreamWriter::bytes() const
{
    // Also 0 before any value, so a stream without records is accepted.
    if (m_next != 0)
        throw std::logic_error("the last record is unfinished");
    // Cut to what was written: the buffer is shared, not copied, until the
    // writer writes again.
    if (m_stream.size() != m_used)
        m_stream.resize(m_used);
    return m_stream;
}
