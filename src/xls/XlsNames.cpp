/*
 * Derives file and sheet names by plain text work, without touching the disk. The path functions
 * share two helpers that find where the file name and its extension start, so both agree on which
 * period counts.
 */
#include "XlsNames.h"

namespace {

bool isSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
#else
    return c == QLatin1Char('/');
#endif
}

// Where the file-name part of the path starts.
qsizetype fileNameStart(const QString& path)
{
    for (qsizetype i = path.size(); i > 0; --i)
        if (isSeparator(path.at(i - 1)))
            return i;
    return 0;
}

// The position of the extension's period in the file-name part, or -1.
qsizetype extensionStart(const QString& path)
{
    const qsizetype period = path.lastIndexOf(QLatin1Char('.'));
    // A period in a folder's name does not count: in "a.b/c" it lies at 1, before the name's start
    // at 4. Without any period, -1 fails the same test.
    return period >= fileNameStart(path) ? period : -1;
}

bool isForbiddenInSheetName(QChar c)
{
    static constexpr char16_t kForbidden[] = u":\\/?*[]";
    return c.unicode() < 0x20 || QStringView(kForbidden).contains(c);
}

// The first `length` UTF-16 units, one less when a surrogate pair would split.
QString cutAt(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

}  // namespace

QString XlsNames::withExtension(const QString& path, const QString& extension)
{
    if (extension.isEmpty())
        return path;
    // Only the last extension goes: "a.b.xls" with "csv" becomes "a.b.csv".
    const qsizetype period = extensionStart(path);
    const QString stem = period < 0 ? path : path.left(period);
    return stem + QLatin1Char('.') + extension;
}

QString XlsNames::baseName(const QString& path)
{
    const qsizetype start = fileNameStart(path);
    const qsizetype period = extensionStart(path);
    return path.mid(start, (period < 0 ? path.size() : period) - start);
}

QString XlsNames::sheetName(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
        if (!isForbiddenInSheetName(c))
            name.append(c);
    // Cut before trimming apostrophes, since the cut may leave one at the end; trimming only
    // shortens, so the limit still holds.
    name = cutAt(name, kMaxSheetNameLength);
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Аркуш1") : name;
}
