#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <functional>

class QIODevice;

// A compound document (version 3, 512-byte sectors) that holds the root
// entry and one stream, "Workbook". A stream shorter than 4,096 bytes lies
// in the mini stream, in 64-byte mini sectors. The layout is computed from
// the stream's size alone, so that the file is written front to back in
// one pass: the header, the allocation sectors, the extra allocation-index
// (DIFAT) sectors that a file above about 7 MB needs, the directory, the
// mini allocation table when there is one, and the stream's sectors.
class XlsCompoundFile final
{
public:
    static constexpr int kSectorSize = 512;
    static constexpr int kMiniSectorSize = 64;
    static constexpr qint64 kMiniStreamCutoff = 4096;
    static constexpr int kHeaderFatEntries = 109;

    explicit XlsCompoundFile(qint64 streamSize);

    bool usesMiniStream() const { return m_streamSize < kMiniStreamCutoff; }
    int fatSectorCount() const { return m_fatSectors; }
    int difatSectorCount() const { return m_difatSectors; }
    qint64 fileSize() const;

    // Takes the file's bytes piece by piece, front to back; throws to stop.
    using Sink = std::function<void(QByteArrayView)>;

    // `stream` must be of the size given to the constructor. Throws XlsError
    // when the device fails.
    void write(QIODevice& out, const QByteArray& stream) const;
    void write(const Sink& sink, const QByteArray& stream) const;
    QByteArray serialize(const QByteArray& stream) const;

private:
    // Everything before the stream's own sectors (or, for a small stream,
    // before the mini stream's sectors).
    QByteArray head() const;
    qint64 dataSectorCount() const;

    qint64 m_streamSize = 0;
    int m_fatSectors = 1;
    int m_difatSectors = 0;
    int m_miniFatSectors = 0;
    qint64 m_miniSectors = 0;
};
