#include "TableStreamWriter.h"

#include "Cp1251.h"

#include <QtEndian>

#include <stdexcept>

namespace {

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

void TableStreamWriter::addField(const QByteArray& name, std::uint16_t code, std::int32_t size)
{
    if (!m_records.isEmpty())
        throw std::logic_error("fields must come before the records");
    m_fields.push_back({code, size});
    appendInt32(m_descriptors, size);
    appendUInt16(m_descriptors, code);
    appendUInt16(m_descriptors, static_cast<std::uint16_t>(name.size() + 1));
    m_descriptors.append(name);
    m_descriptors.append('\0');
}

void TableStreamWriter::beginValue(TableStream::Kind expected)
{
    if (m_fields.empty())
        throw std::logic_error("no fields declared");
    if (TableStream::kindOf(m_fields[m_next].code) != expected)
        throw std::logic_error("value does not fit the field's kind");
}

void TableStreamWriter::writeNull()
{
    if (m_fields.empty())
        throw std::logic_error("no fields declared");
    const Field& f = m_fields[m_next];
    switch (TableStream::kindOf(f.code)) {
    case TableStream::Kind::String: m_records.append('\0'); break;
    case TableStream::Kind::Fixed:
        m_records.append('\0');
        m_records.append(QByteArray(f.size, '\0'));
        break;
    case TableStream::Kind::Blob: appendInt32(m_records, 0); break;
    }
    m_next = (m_next + 1) % m_fields.size();
}

void TableStreamWriter::writeText(QStringView text)
{
    beginValue(TableStream::Kind::String);
    const Field& f = m_fields[m_next];
    m_records.append('\1');
    appendInt32(m_records, static_cast<std::int32_t>(text.size()));
    if (f.code == TableStream::WideString) {
        for (const QChar c : text)
            appendUInt16(m_records, c.unicode());
    } else {
        const auto bytes = Cp1251::encode(text);
        if (!bytes)
            throw std::invalid_argument("text has characters outside Windows-1251");
        m_records.append(*bytes);
    }
    m_next = (m_next + 1) % m_fields.size();
}

void TableStreamWriter::writeInteger(std::int32_t value)
{
    beginValue(TableStream::Kind::Fixed);
    const Field& f = m_fields[m_next];
    if (f.size != 4)
        throw std::logic_error("integer field must be 4 bytes wide");
    m_records.append('\1');
    appendInt32(m_records, value);
    m_next = (m_next + 1) % m_fields.size();
}

void TableStreamWriter::writeBcd(const QByteArray& digits, int scale, bool negative)
{
    beginValue(TableStream::Kind::Fixed);
    const Field& f = m_fields[m_next];
    if (f.size != TableStream::kBcdSize || digits.size() > 64 || digits.isEmpty() || scale < 0 || scale > 63)
        throw std::logic_error("not a valid decimal for a 34-byte field");
    QByteArray value(TableStream::kBcdSize, '\0');
    value[0] = static_cast<char>(digits.size());
    value[1] = static_cast<char>((negative ? 0x80 : 0) | scale);
    for (int i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        if (d < 0 || d > 9)
            throw std::invalid_argument("decimal digits must be 0-9");
        char& b = value[2 + i / 2];
        b = static_cast<char>(b | (i % 2 == 0 ? d << 4 : d));
    }
    m_records.append('\1');
    m_records.append(value);
    m_next = (m_next + 1) % m_fields.size();
}

QByteArray TableStreamWriter::bytes() const
{
    if (m_next != 0)
        throw std::logic_error("the last record is unfinished");
    QByteArray out("Ver", 3);
    char version[8];
    qToLittleEndian<double>(TableStream::kWrittenVersion, version);
    out.append(version, 8);
    appendInt32(out, static_cast<std::int32_t>(m_fields.size()));
    out.append(m_descriptors);
    out.append(m_records);
    return out;
}
