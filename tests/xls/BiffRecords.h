#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// A record stream cut into its records, for tests that look at one part.
struct BiffRecord
{
    quint16 type = 0;
    qsizetype offset = 0;  // of the header, in the stream
    QByteArray data;
};

inline QList<BiffRecord> splitRecords(const QByteArray& stream)
{
    QList<BiffRecord> records;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const auto type = qFromLittleEndian<quint16>(stream.constData() + at);
        const auto length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        records.append({type, at, stream.mid(at + 4, length)});
        at += 4 + length;
    }
    return records;
}

// Spaces and line breaks in `text` are ignored: "09 08 1000" is 3 bytes.
inline QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', "").replace('\n', ""));
}
