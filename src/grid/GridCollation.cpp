/*
 * Supplies the locale and case-blind collator for ordering texts, and a comparison that gives 0
 * only for identical texts, so "a" and "A" keep a fixed order.
 */
#include "GridCollation.h"

namespace GridCollation {

QLocale locale()
{
    const QLocale user;
    if (user.language() == QLocale::C)
        return QLocale(QLocale::Ukrainian, QLocale::Ukraine);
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
    return a.compare(b, Qt::CaseSensitive);
}

}  // namespace GridCollation
