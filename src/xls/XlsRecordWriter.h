#pragma once

#include <QByteArray>
#include <QStringView>

#include <utility>

// Appends BIFF8 records to a byte stream: a 2-byte type, a 2-byte length and
// at most 8,224 bytes of data, all numbers little-endian. A record is opened
// with begin(), filled, and closed with end(), which writes its length.
class XlsRecordWriter final
{
public:
    static constexpr int kMaxRecordData = 8224;

    XlsRecordWriter() = default;
    Q_DISABLE_COPY_MOVE(XlsRecordWriter)

    void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }

    void begin(quint16 type);
    void end();
    // A whole record without data.
    void empty(quint16 type);

    void u8(quint8 value) { m_bytes.append(static_cast<char>(value)); }
    void u16(quint16 value);
    void u32(quint32 value);
    void f64(double value);
    void utf16(QStringView text);

    // Data bytes still free in the open record.
    int room() const;
    // Where the open record's header starts.
    qsizetype recordStart() const { return m_recordStart; }
    // The stream position the next byte goes to.
    qsizetype position() const { return m_bytes.size(); }
    void patchU32(qsizetype position, quint32 value);

    const QByteArray& bytes() const { return m_bytes; }
    QByteArray take() { return std::exchange(m_bytes, {}); }

private:
    QByteArray m_bytes;
    qsizetype m_recordStart = -1;
};
