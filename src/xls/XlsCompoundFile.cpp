/*
 * Lays out and writes a one-stream compound document. The constructor turns the stream's size into
 * sector counts, and everything later is derived from those counts. `head` builds the bytes that
 * precede the stream, then `write` hands a sink that front part, the stream and zero padding, in
 * file order with no seeking back. The device overload and `serialize` both end in the sink
 * overload, so the size check there covers every path.
 */
#include "XlsCompoundFile.h"

#include "XlsError.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
// 512 / 4 = 128 sector numbers of four bytes each.
constexpr int kEntriesPerSector = XlsCompoundFile::kSectorSize / 4;
constexpr int kDirectoryEntrySize = 128;
constexpr quint8 kStorageRoot = 5;
constexpr quint8 kStream = 2;
constexpr quint8 kBlack = 1;

qint64 ceilDiv(qint64 value, qint64 divisor)
{
    return (value + divisor - 1) / divisor;
}

void put16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// A sector of 128 numbers, each FREESECT until set.
QByteArray freeSector()
{
    return QByteArray(XlsCompoundFile::kSectorSize, '\xFF');
}

// Fills one directory entry in place. The buffer must already be zeroed, because the name's
// terminator and the fields not set here are left as they are.
void putEntry(QByteArray& bytes, qsizetype at, const QString& name, quint8 type, quint32 child, quint32 start,
              quint32 size)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        put16(bytes, at + 2 * i, name.at(i).unicode());
    // The name's length is stored in bytes and counts the terminator: "Workbook" gives 2 * (8 + 1)
    // = 18.
    put16(bytes, at + 64, static_cast<quint16>(2 * (name.size() + 1)));
    bytes[at + 66] = static_cast<char>(type);
    bytes[at + 67] = static_cast<char>(kBlack);
    // Neither entry has siblings; the stream is reached through the root's child number alone.
    put32(bytes, at + 68, kNoStream);
    put32(bytes, at + 72, kNoStream);
    put32(bytes, at + 76, child);
    put32(bytes, at + 116, start);
    put32(bytes, at + 120, size);
}

// An unused entry keeps its zero type, but its three links must say "none", since zero would point
// to entry 0, the root.
void putFreeEntry(QByteArray& bytes, qsizetype at)
{
    put32(bytes, at + 68, kNoStream);
    put32(bytes, at + 72, kNoStream);
    put32(bytes, at + 76, kNoStream);
}

void writeAll(QIODevice& out, const char* data, qint64 size)
{
    // A device may accept only part of the data, so the rest is offered again; a result of zero or
    // less ends the loop with an error.
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            throw XlsError(QStringLiteral("Writing the workbook failed: %1").arg(out.errorString()));
        data += written;
        size -= written;
    }
}

}  // namespace

XlsCompoundFile::XlsCompoundFile(qint64 streamSize) : m_streamSize(streamSize)
{
    if (usesMiniStream()) {
        // An empty stream still gets one mini sector, so its chain and the root's container are
        // never empty.
        m_miniSectors = ceilDiv(std::max<qint64>(streamSize, 1), kMiniSectorSize);
        m_miniFatSectors = static_cast<int>(ceilDiv(m_miniSectors, kEntriesPerSector));
        return;
    }
    // The allocation table covers its own sectors and the index sectors
    // that list it: grow both until they cover everything.
    for (;;) {
        // With 65,536 bytes there are 1 + 128 data sectors. One allocation sector makes 130, which
        // needs two; two make 131, which two still cover, so the loop stops. The counts start at
        // their lowest and never shrink from one round to the next.
        const qint64 sectors = m_fatSectors + m_difatSectors + dataSectorCount();
        const int fat = static_cast<int>(ceilDiv(sectors, kEntriesPerSector));
        // An index sector lists 127 allocation sectors, not 128, because its last number links to
        // the next index sector.
        const int difat =
            fat > kHeaderFatEntries ? static_cast<int>(ceilDiv(fat - kHeaderFatEntries, kEntriesPerSector - 1)) : 0;
        if (fat == m_fatSectors && difat == m_difatSectors)
            break;
        m_fatSectors = fat;
        m_difatSectors = difat;
    }
}

// Directory, mini allocation table and mini stream, or directory and stream.
qint64 XlsCompoundFile::dataSectorCount() const
{
    if (usesMiniStream())
        return 1 + m_miniFatSectors + ceilDiv(m_miniSectors * kMiniSectorSize, kSectorSize);
    return 1 + ceilDiv(m_streamSize, kSectorSize);
}

qint64 XlsCompoundFile::fileSize() const
{
    // The added 1 is the header, which takes a sector's space but has no sector number; sector n
    // therefore starts at byte 512 * (n + 1).
    return kSectorSize * (1 + m_fatSectors + m_difatSectors + dataSectorCount());
}

QByteArray XlsCompoundFile::head() const
{
    // Sector numbers follow the order in which the pieces are joined at the end: allocation
    // sectors from 0, index sectors, directory, then the rest. Changing one order without the
    // other breaks every link.
    const quint32 firstDifat = static_cast<quint32>(m_fatSectors);
    const quint32 directory = firstDifat + static_cast<quint32>(m_difatSectors);
    const quint32 firstAfterDirectory = directory + 1;  // mini table, or the stream
    const qint64 totalSectors = m_fatSectors + m_difatSectors + dataSectorCount();

    QByteArray header(kSectorSize, '\0');
    static constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    std::copy_n(kSignature, 8, header.data());
    put16(header, 24, 0x003E);  // minor version
    put16(header, 26, 0x0003);  // major version
    put16(header, 28, 0xFFFE);  // little-endian
    put16(header, 30, 9);       // 2^9 = 512-byte sectors
    put16(header, 32, 6);       // 2^6 = 64-byte mini sectors
    put32(header, 44, static_cast<quint32>(m_fatSectors));
    put32(header, 48, directory);
    put32(header, 56, static_cast<quint32>(kMiniStreamCutoff));
    put32(header, 60, usesMiniStream() ? firstAfterDirectory : kEndOfChain);
    put32(header, 64, static_cast<quint32>(m_miniFatSectors));
    put32(header, 68, m_difatSectors > 0 ? firstDifat : kEndOfChain);
    put32(header, 72, static_cast<quint32>(m_difatSectors));
    for (int i = 0; i < kHeaderFatEntries; ++i)
        put32(header, 76 + 4 * i, i < m_fatSectors ? static_cast<quint32>(i) : kFreeSector);

    // The allocation table: its own sectors, the index sectors, the
    // directory, then one chain (the stream, or the mini table and the
    // mini stream's container).
    QByteArray fat(static_cast<qsizetype>(m_fatSectors) * kSectorSize, '\xFF');
    qint64 sector = 0;
    for (; sector < m_fatSectors; ++sector)
        put32(fat, 4 * sector, kFatSector);
    for (; sector < directory; ++sector)
        put32(fat, 4 * sector, kDifatSector);
    put32(fat, 4 * sector++, kEndOfChain);
    // Links `length` consecutive sectors, each to the next and the last to the end mark, and
    // leaves `sector` just past them for the next chain.
    const auto chain = [&](qint64 length) {
        for (qint64 i = 0; i < length; ++i, ++sector)
            put32(fat, 4 * sector, i + 1 < length ? static_cast<quint32>(sector + 1) : kEndOfChain);
    };
    if (usesMiniStream()) {
        chain(m_miniFatSectors);
        chain(totalSectors - sector);
    } else {
        chain(totalSectors - sector);
    }

    // The index sectors list the allocation sectors past the header's 109.
    QByteArray difat;
    for (int i = 0; i < m_difatSectors; ++i) {
        QByteArray part = freeSector();
        for (int k = 0; k < kEntriesPerSector - 1; ++k) {
            // The first index sector starts at allocation sector 109, the second at 109 + 127 =
            // 236. Slots beyond the last allocation sector stay free.
            const int fatSector = kHeaderFatEntries + i * (kEntriesPerSector - 1) + k;
            if (fatSector < m_fatSectors)
                put32(part, 4 * k, static_cast<quint32>(fatSector));
        }
        put32(part, kSectorSize - 4, i + 1 < m_difatSectors ? firstDifat + static_cast<quint32>(i + 1) : kEndOfChain);
        difat += part;
    }

    QByteArray directoryBytes(kSectorSize, '\0');
    const quint32 miniStreamStart = firstAfterDirectory + static_cast<quint32>(m_miniFatSectors);
    // Child 1 is the number of the "Workbook" entry written next. For a small stream the root also
    // owns the container, whose size is counted in whole mini sectors.
    putEntry(directoryBytes, 0, QStringLiteral("Root Entry"), kStorageRoot, 1,
             usesMiniStream() ? miniStreamStart : kEndOfChain,
             usesMiniStream() ? static_cast<quint32>(m_miniSectors * kMiniSectorSize) : 0);
    // A small stream starts at mini sector 0, counted inside the root's container; a large one
    // starts at a sector of the file.
    putEntry(directoryBytes, kDirectoryEntrySize, QStringLiteral("Workbook"), kStream, kNoStream,
             usesMiniStream() ? 0 : firstAfterDirectory, static_cast<quint32>(m_streamSize));
    putFreeEntry(directoryBytes, 2 * kDirectoryEntrySize);
    putFreeEntry(directoryBytes, 3 * kDirectoryEntrySize);

    QByteArray miniFat;
    if (usesMiniStream()) {
        miniFat = QByteArray(m_miniFatSectors * kSectorSize, '\xFF');
        for (qint64 i = 0; i < m_miniSectors; ++i)
            put32(miniFat, 4 * i, i + 1 < m_miniSectors ? static_cast<quint32>(i + 1) : kEndOfChain);
    }
    return header + fat + difat + directoryBytes + miniFat;
}

void XlsCompoundFile::write(QIODevice& out, const QByteArray& stream) const
{
    write([&out](QByteArrayView bytes) { writeAll(out, bytes.data(), bytes.size()); }, stream);
}

void XlsCompoundFile::write(const Sink& sink, const QByteArray& stream) const
{
    // Checked before anything reaches the sink, because all sector counts and links were computed
    // from the promised size.
    if (stream.size() != m_streamSize)
        throw XlsError(QStringLiteral("The workbook stream is not of the size laid out."));
    const QByteArray front = head();
    sink(front);
    sink(stream);
    // Fills up the last sector. A 100-byte stream gives a file of 2,560 bytes: 2,048 in front, the
    // stream, and 412 zeros.
    const qint64 padding = fileSize() - front.size() - stream.size();
    sink(QByteArray(static_cast<qsizetype>(padding), '\0'));
}

QByteArray XlsCompoundFile::serialize(const QByteArray& stream) const
{
    QByteArray file;
    file.reserve(fileSize());
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    write(buffer, stream);
    return file;
}
