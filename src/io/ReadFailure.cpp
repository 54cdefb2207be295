/*
 * Builds the pair of texts, English and Ukrainian, that explains a failed read. The named
 * constructors carry fixed wording or numbers, and `ofErrno` picks the Ukrainian sentence by errno
 * while taking the English from the C library. All go through the private constructor, so a
 * failure has both texts, and a default-made object with neither stands for success.
 */
#include "ReadFailure.h"

#include <cerrno>
#include <cstring>

#include <locale.h>

namespace {

// The system's text for an errno in English whatever the user's locale, so
// that the Ukrainian can say which language it quotes.
QString englishSystemText(int error)
{
    // Made once, on first use, and kept for the rest of the run. If it cannot be made, the call
    // below falls back to strerror, which follows the current locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return QString::fromLocal8Bit(c ? strerror_l(error, c) : std::strerror(error));
}

}  // namespace

// The English text must not be empty, because isEmpty() looks at it alone and would report
// success.
ReadFailure::ReadFailure(QString english, QString ukrainian)
    : m_english(std::move(english)), m_ukrainian(std::move(ukrainian))
{}

ReadFailure ReadFailure::ofErrno(int error)
{
    const QString system = englishSystemText(error);
    // The cases choose the Ukrainian sentence. ENOENT and ENOTDIR share one, while their English
    // texts still differ, as each is the system's own.
    switch (error) {
    case ENOENT:
    case ENOTDIR: return {system, QStringLiteral("такого файлу немає")};
    case EACCES:
    case EPERM: return {system, QStringLiteral("немає дозволу на його читання")};
    // The system's text is dropped here, so a folder reads the same whether it is found by a check
    // on the path or by a failed call.
    case EISDIR: return folder();
    // An errno without a sentence of its own, such as EIO, has its English text quoted inside the
    // Ukrainian one.
    default: return {system, QStringLiteral("повідомлення системи англійською: «%1»").arg(system)};
    }
}

ReadFailure ReadFailure::folder()
{
    return {QStringLiteral("it is a folder"), QStringLiteral("це тека, а не файл")};
}

// FileReader uses it both for a path that is neither file nor folder and for an opened file that
// turns out to be sequential.
ReadFailure ReadFailure::notRegularFile()
{
    return {QStringLiteral("it is not a regular file"), QStringLiteral("це не звичайний файл")};
}

ReadFailure ReadFailure::tooLarge(qint64 size, qint64 maxBytes)
{
    // Each arg() fills the lowest marker left. Chaining is sound here because the values are
    // numbers and cannot bring in a marker: 2000 and 1000 give "2000 bytes, more than the 1000 an
    // input may have".
    return {QStringLiteral("%1 bytes, more than the %2 an input may have").arg(size).arg(maxBytes),
            QStringLiteral("у ньому %1 байтів, а вхідний файл може мати не більше %2").arg(size).arg(maxBytes)};
}

ReadFailure ReadFailure::grewWhileRead(qint64 maxBytes)
{
    // Names only the limit, since the file may still be growing and any size given would soon be
    // out of date.
    return {QStringLiteral("it grew beyond the %1 bytes an input may have while it was read").arg(maxBytes),
            QStringLiteral("під час читання він виріс понад %1 байтів, які може мати вхідний файл").arg(maxBytes)};
}
