#include "XlsRecordWriter.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>

void XlsRecordWriter::begin(quint16 type)
{
    if (m_recordStart >= 0)
        throw std::logic_error("a record is already open");
    m_recordStart = m_bytes.size();
    u16(type);
    u16(0);
}

void XlsRecordWriter::end()
{
    if (m_recordStart < 0)
        throw std::logic_error("no record is open");
    const qsizetype length = m_bytes.size() - m_recordStart - 4;
    if (length > kMaxRecordData)
        throw std::logic_error("a record is longer than 8,224 bytes");
    qToLittleEndian<quint16>(static_cast<quint16>(length), m_bytes.data() + m_recordStart + 2);
    m_recordStart = -1;
}

void XlsRecordWriter::empty(quint16 type)
{
    begin(type);
    end();
}

void XlsRecordWriter::u16(quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    m_bytes.append(raw, 2);
}

void XlsRecordWriter::u32(quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    m_bytes.append(raw, 4);
}

void XlsRecordWriter::f64(double value)
{
    quint64 bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    char raw[8];
    qToLittleEndian(bits, raw);
    m_bytes.append(raw, 8);
}

void XlsRecordWriter::utf16(QStringView text)
{
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + 2 * text.size());
    qToLittleEndian<quint16>(text.utf16(), text.size(), m_bytes.data() + at);
}

int XlsRecordWriter::room() const
{
    if (m_recordStart < 0)
        return 0;
    return kMaxRecordData - static_cast<int>(m_bytes.size() - m_recordStart - 4);
}

void XlsRecordWriter::patchU32(qsizetype position, quint32 value)
{
    qToLittleEndian(value, m_bytes.data() + position);
}
