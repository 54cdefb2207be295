#pragma once

#include <QCollator>
#include <QLocale>
#include <QStringView>

// How the grid compares texts: by the user's locale collation, letter case
// ignored. Where the locale is C or POSIX, which orders by code point, the
// program may name a locale whose collation stands in (setFallbackLocale);
// without one, C's order holds.
namespace GridCollation {

void setFallbackLocale(const QLocale& locale);

QLocale locale();
// A case-insensitive collator for locale().
QCollator collator();

// A total order: the collation first; two different texts that it holds
// equal ("Київ" and "київ", or a letter written precomposed and decomposed)
// are ordered by their code points, so that a sort is stable and repeatable
// and equal-looking texts still stand apart as groups.
int compare(const QCollator& collator, QStringView a, QStringView b);

// Names the order compare() gives with `collator`, for ranks worked out in
// it (TMemTable::FieldRanks).
QString orderName(const QCollator& collator);

}  // namespace GridCollation
