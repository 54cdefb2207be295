/*
 * Writes and reads the one-word mark that tells a synthetic result set from a real one; a folder
 * without the mark counts as real, and any other word is refused.
 */
#include "ResultSetMark.h"

#include "FileReader.h"

#include <QDir>
#include <QFileInfo>

namespace datagen::ResultSetMark {

namespace {

// A mark is a word and a line end; anything longer is no mark.
constexpr qint64 kMaxMarkBytes = 64;

}  // namespace

QByteArray fileBytes(const QByteArray& setName)
{
    return setName + '\n';
}

std::optional<QByteArray> read(const QString& folder, InputError& error)
{
    const QString path = QDir(folder).filePath(QLatin1String(kFileName));
    if (!QFileInfo::exists(path))
        return QByteArray(kReal);
    QByteArray bytes;
    if (const ReadFailure failure = FileReader::read(path, bytes, kMaxMarkBytes); !failure.isEmpty()) {
        error = InputError::unreadableFile(path, failure);
        return std::nullopt;
    }
    // Trimming removes the line end that fileBytes adds, and a carriage return as well.
    const QByteArray name = bytes.trimmed();
    if (name != kSynthetic && name != kReal) {
        error = {path, 1, {u"the mark must be \"synthetic\" or \"real\"", u"позначка має бути «synthetic» або «real»"}};
        return std::nullopt;
    }
    return name;
}

}  // namespace datagen::ResultSetMark
