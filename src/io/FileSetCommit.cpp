/*
 * Replaces a set of files in a folder through a temporary folder beside it, with a way back while
 * the renames run. The calls go `open`, `add` for each file, `commit`: `open` makes new/ and old/,
 * `add` writes into new/ and records the name, and `commit` moves old files to old/ and new ones
 * into place. m_names ties the steps together, since its order is the order of the moves and
 * rollBack walks it backwards. Failures pass through `fail`, which keeps the first text and drops
 * the temporary folder.
 */
#include "FileSetCommit.h"

#include "SafeFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace {

const QString kNew = QStringLiteral("new");
const QString kOld = QStringLiteral("old");

// Renames one file; the reason when that fails.
QString move(const QString& from, const QString& to)
{
    QFile file(from);
    // QFile::rename refuses a destination that exists, so a move never overwrites. This is why
    // commit has to clear a name before it places the new file.
    return file.rename(to) ? QString() : file.errorString();
}

// Creates a folder and its missing parents; the system's reason when that
// fails ("Not a directory" where a file stands in the path).
QString makePath(const QString& path)
{
    // Passing an error_code makes create_directories report a system failure here instead of
    // throwing.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdU16String()), error);
    // An error counts only if the folder is still not there, so one that another process has just
    // made is accepted.
    if (!error || QFileInfo(path).isDir())
        return {};
    return QString::fromLocal8Bit(error.message());
}

// When a run last changed its temporary folder: the folder or one of the
// two it holds, whichever changed last.
QDateTime lastChange(const QString& staging)
{
    // A folder's time changes when its own entries change, not those of a folder inside it.
    // Staging a file touches new/ alone, so looking only at the outer folder would make a long run
    // seem idle. With the outer folder at 10:00 and new/ at 10:40, the answer is 10:40.
    QDateTime last = QFileInfo(staging).lastModified();
    for (const QString& part : {kNew, kOld}) {
        const QFileInfo info(QDir(staging).filePath(part));
        if (info.exists() && info.lastModified() > last)
            last = info.lastModified();
    }
    return last;
}

}  // namespace

// Removes leftovers of earlier runs for this target only: the name has to match and the last
// change has to lie more than kAbandonedAfterSeconds back.
void FileSetCommit::removeAbandonedStaging(const QString& parent, const QString& targetName)
{
    // The pattern mirrors the template used in `open`. For a target `out` it matches `.out-aBcDeF`
    // but neither `.out-old-aBcDeF` nor `out-aBcDeF`. The target's name is escaped, so a period in
    // it matches only a period.
    const QRegularExpression name(
        QStringLiteral("\\A\\.%1-[A-Za-z0-9]{6}\\z").arg(QRegularExpression::escape(targetName)));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
    // Hidden is needed because the names start with a period. Links are skipped, and without the
    // Subdirectories flag only direct children of `parent` are visited.
    QDirIterator it(parent, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (it.hasNext()) {
        const QString path = it.next();
        if (name.match(it.fileName()).hasMatch() && lastChange(path) < before)
            QDir(path).removeRecursively();
    }
}

// The absolute path keeps the target fixed if the working directory changes later. cleanPath drops
// a trailing slash, without which `out/` would give an empty fileName() and the temporary folder
// would lose the target's name.
FileSetCommit::FileSetCommit(const QString& targetDir)
    : m_targetDir(QDir::cleanPath(QFileInfo(targetDir).absoluteFilePath()))
{}

// Destroying m_staging removes the temporary folder unless rollBack has told it to stay. A target
// folder that `open` created remains.
FileSetCommit::~FileSetCommit() = default;

// The message is complete before this runs, including any rollBack inside the caller's argument,
// so the old files are back in place, or marked to be kept, before the reset below deletes the
// folder.
QString FileSetCommit::fail(const QString& message)
{
    // The first failure is the cause; a later one must not hide it.
    if (m_error.isEmpty())
        m_error = message;
    m_staging.reset();
    return m_error;
}

QString FileSetCommit::shownTarget(const QString& name) const
{
    return QDir::toNativeSeparators(QDir(m_targetDir).filePath(name));
}

QString FileSetCommit::open()
{
    if (!m_error.isEmpty())
        return m_error;
    const QString shown = QDir::toNativeSeparators(m_targetDir);
    const QFileInfo target(m_targetDir);
    // Checked apart from makePath so that the user reads what is in the way rather than a system
    // text.
    if (target.exists() && !target.isDir())
        return fail(QStringLiteral("Cannot create the folder %1: a file of that name is in the way").arg(shown));
    if (const QString reason = makePath(m_targetDir); !reason.isEmpty())
        return fail(QStringLiteral("Cannot create the folder %1: %2").arg(shown, reason));

    // Beside the target, so that every move is a rename on one file system.
    const QString parent = target.absolutePath();
    // Runs before the new folder is made. Leftovers that cannot be removed do not stop the run.
    removeAbandonedStaging(parent, target.fileName());
    // QTemporaryDir replaces the six X with characters that make the name unique, so /data/out
    // gets a sibling such as /data/.out-aBcDeF. Stored before the validity check, because the
    // reason is read from the object itself.
    m_staging = std::make_unique<QTemporaryDir>(
        QDir(parent).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral("-XXXXXX")));
    if (!m_staging->isValid())
        return fail(QStringLiteral("Cannot create a temporary folder in %1: %2")
                        .arg(QDir::toNativeSeparators(parent), m_staging->errorString()));
    const QDir staging(m_staging->path());
    if (!staging.mkdir(kNew) || !staging.mkdir(kOld))
        return fail(QStringLiteral("Cannot create a temporary folder in %1").arg(QDir::toNativeSeparators(parent)));
    return {};
}

QString FileSetCommit::add(const QString& name, QByteArrayView bytes)
{
    if (!m_error.isEmpty())
        return m_error;
    // True before `open` and again after a successful `commit`, which releases the folder.
    if (!m_staging)
        return fail(QStringLiteral("Cannot write %1: the set is not open").arg(shownTarget(name)));
    // A separator or a dot name would lead out of new/, and a repeated name would overwrite the
    // staged file and be moved twice by commit. Any of these fails the whole set, not just this
    // file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String("..") || m_names.contains(name))
        return fail(QStringLiteral("Cannot write %1: not a new plain file name").arg(shownTarget(name)));
    const QString staged = QDir(m_staging->path()).filePath(kNew + QLatin1Char('/') + name);
    // The writer's error names the staged path, which means nothing to the user, so the target's
    // path is put in its place.
    if (QString error = SafeFileWriter::writeFile(staged, bytes); !error.isEmpty())
        return fail(error.replace(QDir::toNativeSeparators(staged), shownTarget(name)));  // the name the user knows
    // Added only after the write has succeeded, so each recorded name has a complete file in new/.
    m_names << name;
    return {};
}

// Looks at the whole set before the first move, so an obstacle at the last name is found while
// nothing has changed yet. It changes nothing itself; commit passes the text on to `fail`.
QString FileSetCommit::checkTargets() const
{
    for (const QString& name : m_names) {
        const QFileInfo target(QDir(m_targetDir).filePath(name));
        if (target.isDir())
            return QStringLiteral("Cannot replace %1: a folder of that name is in the way").arg(shownTarget(name));
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well;
        // such a link is refused. An absent name passes, and so does a link to a regular file.
        if ((target.exists() || target.isSymLink()) && !target.isFile())
            return QStringLiteral("Cannot replace %1: it is not a regular file").arg(shownTarget(name));
    }
    return {};
}

QString FileSetCommit::commit()
{
    if (!m_error.isEmpty())
        return m_error;
    if (!m_staging)
        return fail(
            QStringLiteral("Cannot write into %1: the set is not open").arg(QDir::toNativeSeparators(m_targetDir)));
    if (const QString error = checkTargets(); !error.isEmpty())
        return fail(error);

    const QDir target(m_targetDir);
    const QDir fresh(QDir(m_staging->path()).filePath(kNew));
    const QDir aside(QDir(m_staging->path()).filePath(kOld));
    // Kept apart from `i` because a name has two moves and either can fail. With names a, b, c: if
    // b cannot be moved aside, rollBack(1, 1) restores a alone; if b's new file cannot be placed,
    // rollBack(1, 2) puts b's old file back as well.
    qsizetype movedAside = 0;  // names [0, movedAside) have their old file in old/
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const QString& name = m_names[i];
        const QString path = target.filePath(name);
        if (QFileInfo::exists(path)) {
            if (const QString reason = move(path, aside.filePath(name)); !reason.isEmpty())
                return fail(QStringLiteral("Cannot replace %1: %2").arg(shownTarget(name), reason)
                            + rollBack(i, movedAside));
        }
        // Advances even when there was no old file; rollBack looks into old/ to see whether there
        // is something to return.
        movedAside = i + 1;
        // `i` is passed as the number of placed files, since the file of this round did not reach
        // its place.
        if (const QString reason = move(fresh.filePath(name), path); !reason.isEmpty())
            return fail(QStringLiteral("Cannot write %1: %2").arg(shownTarget(name), reason) + rollBack(i, movedAside));
    }
    // The point of no return: the replaced files in old/ are deleted with the folder. It has to
    // come after the last move, as rollBack needs them until then.
    m_staging.reset();
    // With the names gone and no error set, the object can start a new set with `open`.
    m_names.clear();
    return {};
}

// Undoes the first `placed` new files and returns every old file moved aside
// so far; the text ("; the old files … are left in …") names any old file
// that could not go back, or is empty.
QString FileSetCommit::rollBack(qsizetype placed, qsizetype movedAside)
{
    const QDir target(m_targetDir);
    const QDir fresh(QDir(m_staging->path()).filePath(kNew));
    const QDir aside(QDir(m_staging->path()).filePath(kOld));
    QStringList lost;
    // Backwards, so the latest move is undone first.
    for (qsizetype i = movedAside - 1; i >= 0; --i) {
        const QString& name = m_names[i];
        const QString path = target.filePath(name);
        // The new file has to leave first, because move does not overwrite. Its result can be
        // dropped: if it stays, the old file's move below fails too and the name is reported as
        // lost.
        if (i < placed)
            (void)move(path, fresh.filePath(name));
        // A name that had no file before has nothing in old/ and is skipped.
        if (QFileInfo::exists(aside.filePath(name)) && !move(aside.filePath(name), path).isEmpty())
            lost << shownTarget(name);
    }
    // With everything returned the folder may go, and the caller's message gets no addition.
    if (lost.isEmpty())
        return {};
    // Keep the old files where they are, so that the user can recover them.
    m_staging->setAutoRemove(false);
    return QStringLiteral("; the old files %1 are left in %2")
        .arg(lost.join(QStringLiteral(", ")), QDir::toNativeSeparators(aside.path()));
}
