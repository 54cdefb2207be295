/*
 * Keeps the open record's start in m_recordStart, where -1 means none, so begin() and end() can
 * catch unpaired calls. The length is unknown until the data is in, so begin() writes a zero that
 * end() overwrites in place. m_bytes is sized ahead of what is written, and take() cuts it to
 * m_size and leaves the writer empty for reuse.
 */
#include "XlsRecordWriter.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

void XlsRecordWriter::begin(quint16 type)
{
    if (m_recordStart >= 0)
        throw std::logic_error("a record is already open");
    m_recordStart = m_size;
    u16(type);
    u16(0);
}

void XlsRecordWriter::end()
{
    if (m_recordStart < 0)
        throw std::logic_error("no record is open");
    // The 4 header bytes don't count: a record from 100 to 110 has length 6.
    const qsizetype length = m_size - m_recordStart - 4;
    if (length > kMaxRecordData)
        throw std::logic_error("a record is longer than 8,224 bytes");
    qToLittleEndian<quint16>(static_cast<quint16>(length), m_data + m_recordStart + 2);
    m_recordStart = -1;
}

void XlsRecordWriter::empty(quint16 type)
{
    begin(type);
    end();
}

void XlsRecordWriter::reallocate(qsizetype needed)
{
    m_bytes.resize(std::max(needed, 2 * m_bytes.size()));
    // Resizing can move the buffer, so the raw pointer is fetched again.
    m_data = m_bytes.data();
}

QByteArray XlsRecordWriter::take()
{
    m_bytes.resize(m_size);
    QByteArray result = std::exchange(m_bytes, {});
    m_data = nullptr;
    m_size = 0;
    return result;
}

void XlsRecordWriter::utf16(QStringView text)
{
    grow(2 * text.size());
    qToLittleEndian<quint16>(text.utf16(), text.size(), m_data + m_size);
    m_size += 2 * text.size();
}

int XlsRecordWriter::room() const
{
    if (m_recordStart < 0)
        return 0;
    return kMaxRecordData - static_cast<int>(m_size - m_recordStart - 4);
}

void XlsRecordWriter::patchU32(qsizetype position, quint32 value)
{
    qToLittleEndian(value, m_data + position);
}
