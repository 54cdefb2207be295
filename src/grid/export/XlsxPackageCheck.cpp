/*
 * Reads a finished zip package back from disk with minizip and returns the first defect as a
 * phrase, or an empty string. check() opens the archive and walks its entries in stored order.
 * readEntry() unpacks an entry whole, which also tests its CRC, and isComplete() then looks at the
 * text of parts named .xml or .rels. The Archive guard owns the handle, so early returns close it
 * too.
 */
#include "export/XlsxPackageCheck.h"

#include <QByteArray>
#include <QFile>

#include <unzip.h>

#include <array>
#include <optional>

namespace {

// Closes the archive whatever happens.
struct Archive
{
    explicit Archive(const QString& path) : handle(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Archive()
    {
        if (handle)
            unzClose(handle);
    }
    Q_DISABLE_COPY_MOVE(Archive)

    unzFile handle;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The current entry's bytes, or null when it cannot be read.
std::optional<QByteArray> readEntry(unzFile archive)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return std::nullopt;
    QByteArray bytes;
    std::array<char, 64 * 1024> buffer{};
    // A positive result is a byte count, 0 is the entry's end and a negative one an error. The
    // loop stops on the last two, and `read` tells them apart afterwards.
    int read = 0;
    while ((read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        bytes.append(buffer.data(), read);
    // Closing checks the entry's CRC once it is read to its end.
    const bool whole = unzCloseCurrentFile(archive) == UNZ_OK && read == 0;
    return whole ? std::optional(bytes) : std::nullopt;
}

}  // namespace

bool XlsxPackageCheck::isComplete(QByteArrayView xml)
{
    qsizetype at = 0;
    // Past the declaration and any other processing instruction or comment.
    while (true) {
        at = xml.indexOf('<', at);
        if (at < 0 || at + 1 >= xml.size())
            return false;
        const char next = xml[at + 1];
        if (next != '?' && next != '!')
            break;
        at = xml.indexOf('>', at);
        if (at < 0)
            return false;
    }
    // The name keeps any prefix, since the closing tag repeats it: "<x:a b='1'>" gives "x:a".
    qsizetype end = at + 1;
    while (end < xml.size() && !isSpace(xml[end]) && xml[end] != '>' && xml[end] != '/')
        ++end;
    const QByteArrayView root = xml.sliced(at + 1, end - at - 1);
    if (root.isEmpty())
        return false;
    qsizetype last = xml.size();
    while (last > 0 && isSpace(xml[last - 1]))
        --last;
    const QByteArray closing = "</" + root.toByteArray() + '>';
    // The search for '<' past the root's name tells an empty root from a cut one: "<a><b/>" ends
    // in "/>" too, but its second '<' makes it fail.
    const QByteArrayView trimmed = xml.first(last);
    // An empty root element ("<Properties/>") closes itself.
    return trimmed.endsWith(closing) || (trimmed.endsWith("/>") && trimmed.indexOf('<', end) < 0);
}

QString XlsxPackageCheck::check(const QString& path)
{
    const Archive archive(path);
    if (!archive.handle)
        return QStringLiteral("the written package does not open");
    int status = unzGoToFirstFile(archive.handle);
    for (; status == UNZ_OK; status = unzGoToNextFile(archive.handle)) {
        std::array<char, 512> name{};
        if (unzGetCurrentFileInfo64(archive.handle, nullptr, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                    nullptr, 0)
            != UNZ_OK)
            return QStringLiteral("the written package cannot be read");
        const std::optional<QByteArray> bytes = readEntry(archive.handle);
        const QByteArrayView part(name.data());
        const bool xml = part.endsWith(".xml") || part.endsWith(".rels");
        if (!bytes || (xml && !isComplete(*bytes)))
            return QStringLiteral("its part %1 was written incompletely").arg(QString::fromUtf8(part));
    }
    // Any other status means the walk broke off before the last entry.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return QStringLiteral("the written package cannot be read");
    return {};
}
