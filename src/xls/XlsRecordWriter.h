#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtEndian>

#include <cstring>

// Appends BIFF8 records to a byte stream: a 2-byte type, a 2-byte length and
// at most 8,224 bytes of data, all numbers little-endian. A record is opened
// with begin(), filled, and closed with end(), which writes its length.
class XlsRecordWriter final
{
public:
    static constexpr int kMaxRecordData = 8224;

    XlsRecordWriter() = default;
    Q_DISABLE_COPY_MOVE(XlsRecordWriter)

    void reserve(qsizetype bytes) { grow(bytes); }

    void begin(quint16 type);
    void end();
    // A whole record without data.
    void empty(quint16 type);

    void u8(quint8 value)
    {
        grow(1);
        m_data[m_size++] = static_cast<char>(value);
    }
    // Written inline: a sheet's cells are a few numbers each, by the thousand.
    void u16(quint16 value) { put(value); }
    void u32(quint32 value) { put(value); }
    void f64(double value)
    {
        quint64 bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        put(bits);
    }
    void utf16(QStringView text);

    // Data bytes still free in the open record.
    int room() const;
    // Where the open record's header starts.
    qsizetype recordStart() const { return m_recordStart; }
    // The stream position the next byte goes to.
    qsizetype position() const { return m_size; }
    void patchU32(qsizetype position, quint32 value);

    QByteArray bytes() const { return m_bytes.left(m_size); }
    QByteArray take();

private:
    // Room for `more` bytes past the end; the buffer grows by doubling.
    void grow(qsizetype more)
    {
        if (m_size + more > m_bytes.size())
            reallocate(m_size + more);
    }
    void reallocate(qsizetype needed);
    template <typename Unsigned>
    void put(Unsigned value)
    {
        grow(sizeof value);
        qToLittleEndian(value, m_data + m_size);
        m_size += static_cast<qsizetype>(sizeof value);
    }

    QByteArray m_bytes;  // its size is the capacity; m_size bytes are written
    char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_recordStart = -1;
};
