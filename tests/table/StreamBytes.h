/*
 * Appends values to one growing byte array in the order they are called. Each append method
 * returns the same object, so a fixture reads as one chain from header through field descriptors
 * to record values. The small writers fix the byte order as little-endian on any host, and the
 * larger ones are built from them. Counts and sizes are written as given, which lets a chain also
 * spell a cut or contradictory stream.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

// Builds raw table-stream bytes for test fixtures, value by value.
class StreamBytes final
{
public:
    StreamBytes& raw(const QByteArray& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    StreamBytes& u8(int v)
    {
        m_bytes += static_cast<char>(v);
        return *this;
    }
    StreamBytes& u16(int v)
    {
        char b[2];
        // Only the low 16 bits are kept, so -1 is written as FF FF.
        qToLittleEndian<quint16>(static_cast<quint16>(v), b);
        m_bytes.append(b, 2);
        return *this;
    }
    StreamBytes& i32(qint32 v)
    {
        char b[4];
        qToLittleEndian<qint32>(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    StreamBytes& f64(double v)
    {
        char b[8];
        qToLittleEndian<double>(v, b);
        m_bytes.append(b, 8);
        return *this;
    }
    StreamBytes& header(double version, qint32 fieldCount) { return raw("Ver").f64(version).i32(fieldCount); }
    StreamBytes& field(qint32 size, int code, const QByteArray& name)
    {
        // The written name length counts the closing zero byte: "ID" gives 3, then I, D, 0.
        return i32(size).u16(code).u16(static_cast<int>(name.size()) + 1).raw(name).u8(0);
    }
    // A string value of the presence layout.
    StreamBytes& text(const QByteArray& chars) { return u8(1).i32(static_cast<qint32>(chars.size())).raw(chars); }
    StreamBytes& int32Value(qint32 v) { return u8(1).i32(v); }
    // A 34-byte decimal: precision, flags/scale, then the digit nibbles.
    StreamBytes& bcd(int precision, int flagsAndScale, const QByteArray& nibbleBytes)
    {
        // The value is 34 bytes whatever is passed: a short nibbleBytes leaves zeros behind it,
        // and bytes after the thirty-second are dropped.
        QByteArray v(34, '\0');
        v[0] = static_cast<char>(precision);
        v[1] = static_cast<char>(flagsAndScale);
        for (int i = 0; i < nibbleBytes.size() && i < 32; ++i)
            v[2 + i] = nibbleBytes[i];
        return raw(v);
    }
    // A present decimal whose digits are given as text, e.g. ("065217", 4).
    StreamBytes& decimal(const QByteArray& digits, int scale, bool negative = false)
    {
        // Two digits share a byte, the first in the high half: "065217" becomes 06 52 17, and a
        // lone "9" becomes 90.
        QByteArray nibbles((digits.size() + 1) / 2, '\0');
        for (int i = 0; i < digits.size(); ++i) {
            const int d = digits[i] - '0';
            nibbles[i / 2] = static_cast<char>(nibbles[i / 2] | (i % 2 == 0 ? d << 4 : d));
        }
        return u8(1).bcd(static_cast<int>(digits.size()), (negative ? 0x80 : 0) | scale, nibbles);
    }
    const QByteArray& bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
