#include "TableStreamWriter.h"

#include "Cp1251.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>

namespace {

// "Ver", the version as a double, then the field count.
constexpr qsizetype kFieldCountOffset = 3 + 8;
constexpr qsizetype kHeaderSize = kFieldCountOffset + 4;

void appendInt32(QByteArray& out, std::int32_t v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

void appendUInt16(QByteArray& out, std::uint16_t v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

}  // namespace

TableStreamWriter::TableStreamWriter()
{
    m_stream.append("Ver", 3);
    char version[8];
    qToLittleEndian<double>(TableStream::kWrittenVersion, version);
    m_stream.append(version, 8);
    appendInt32(m_stream, 0);
    Q_ASSERT(m_stream.size() == kHeaderSize);
}

void TableStreamWriter::addField(const QByteArray& name, std::uint16_t code, std::int32_t size)
{
    if (m_recordsBegun)
        throw std::logic_error("fields must come before the records");
    m_fields.push_back({code, size});
    qToLittleEndian<qint32>(static_cast<std::int32_t>(m_fields.size()), m_stream.data() + kFieldCountOffset);
    appendInt32(m_stream, size);
    appendUInt16(m_stream, code);
    appendUInt16(m_stream, static_cast<std::uint16_t>(name.size() + 1));
    m_stream.append(name);
    m_stream.append('\0');
}

void TableStreamWriter::reserve(qsizetype recordBytes)
{
    m_stream.reserve(m_stream.size() + recordBytes);
}

void TableStreamWriter::beginValue(TableStream::Kind expected)
{
    if (m_fields.empty())
        throw std::logic_error("no fields declared");
    if (TableStream::kindOf(m_fields[m_next].code) != expected)
        throw std::logic_error("value does not fit the field's kind");
    m_recordsBegun = true;
}

void TableStreamWriter::endValue()
{
    if (++m_next == m_fields.size())
        m_next = 0;
}

void TableStreamWriter::writeNull()
{
    if (m_fields.empty())
        throw std::logic_error("no fields declared");
    m_recordsBegun = true;
    const Field& f = m_fields[m_next];
    switch (TableStream::kindOf(f.code)) {
    case TableStream::Kind::String: m_stream.append('\0'); break;
    case TableStream::Kind::Fixed: m_stream.append(f.size + 1, '\0'); break;
    case TableStream::Kind::Blob: appendInt32(m_stream, 0); break;
    }
    endValue();
}

void TableStreamWriter::writeText(QStringView text)
{
    beginValue(TableStream::Kind::String);
    const Field& f = m_fields[m_next];
    m_stream.append('\1');
    appendInt32(m_stream, static_cast<std::int32_t>(text.size()));
    if (f.code == TableStream::WideString) {
        for (const QChar c : text)
            appendUInt16(m_stream, c.unicode());
    } else {
        // Encoded in place: the buffer grows by the text's bytes and shrinks
        // back when some character has none.
        const qsizetype at = m_stream.size();
        m_stream.resize(at + text.size());
        if (!Cp1251::encodeInto(text, m_stream.data() + at)) {
            m_stream.resize(at - 5);
            throw std::invalid_argument("text has characters outside Windows-1251");
        }
    }
    endValue();
}

void TableStreamWriter::writeCp1251(QByteArrayView bytes)
{
    beginValue(TableStream::Kind::String);
    if (m_fields[m_next].code == TableStream::WideString)
        throw std::logic_error("a wide text field takes UTF-16");
    m_stream.append('\1');
    appendInt32(m_stream, static_cast<std::int32_t>(bytes.size()));
    m_stream.append(bytes);
    endValue();
}

void TableStreamWriter::writeInteger(std::int32_t value)
{
    beginValue(TableStream::Kind::Fixed);
    const Field& f = m_fields[m_next];
    if (f.size != 4)
        throw std::logic_error("integer field must be 4 bytes wide");
    char present[5] = {'\1'};
    qToLittleEndian<qint32>(value, present + 1);
    m_stream.append(present, sizeof present);
    endValue();
}

void TableStreamWriter::appendBcd(const char (&present)[1 + TableStream::kBcdSize])
{
    m_stream.append(present, sizeof present);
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
    value[1] = static_cast<char>((negative ? 0x80 : 0) | scale);
    for (int i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        if (d < 0 || d > 9)
            throw std::invalid_argument("decimal digits must be 0-9");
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
        const int d = static_cast<int>(number % 10);
        char& b = value[2 + i / 2];
        b = static_cast<char>(b | (i % 2 == 0 ? d << 4 : d));
    }
    if (number != 0)
        throw std::logic_error("the number has more digits than its precision");
    appendBcd(present);
}

QByteArray TableStreamWriter::bytes() const
{
    if (m_next != 0)
        throw std::logic_error("the last record is unfinished");
    return m_stream;
}
