/*
 * Supplies the text order of the grid: a collator for the user's locale that ignores case, a
 * comparison that settles its ties, and a name describing a collator's settings.
 */
#include "core/GridCollation.h"

#include <optional>

namespace GridCollation {

namespace {

std::optional<QLocale>& fallback()
{
    static std::optional<QLocale> locale;
    return locale;
}

}  // namespace

void setFallbackLocale(const QLocale& locale)
{
    fallback() = locale;
}

QLocale locale()
{
    // A default-built QLocale is the process's default; the fallback replaces it only when its
    // language is C.
    const QLocale user;
    if (user.language() == QLocale::C && fallback())
        return *fallback();
    return user;
}

QCollator collator()
{
    QCollator c(locale());
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

int compare(const QCollator& collator, QStringView a, QStringView b)
{
    const int c = collator.compare(a, b);
    if (c != 0)
        return c;
    // The collator finds abc and ABC equal; this puts ABC first, so only identical strings give 0.
    return a.compare(b, Qt::CaseSensitive);
}

// A German collator ignoring case, with numeric mode on, gives de/ci/numeric.
QString orderName(const QCollator& collator)
{
    QString name = collator.locale().bcp47Name();
    name += collator.caseSensitivity() == Qt::CaseSensitive ? QLatin1StringView("/cs") : QLatin1StringView("/ci");
    if (collator.numericMode())
        name += QLatin1StringView("/numeric");
    if (collator.ignorePunctuation())
        name += QLatin1StringView("/no-punctuation");
    return name;
}

}  // namespace GridCollation
