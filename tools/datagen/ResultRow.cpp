/*
 * Gives the text form of a result file: the column names and one line per school, whose fields
 * must keep the same order as the header.
 */
#include "ResultRow.h"

namespace datagen {

const QStringList& ResultRow::header()
{
    static const QStringList columns = [] {
        QStringList c = {QStringLiteral("ID"), QStringLiteral("ParentID"), QStringLiteral("SCName"),
                         QStringLiteral("ScTypeID"), QStringLiteral("C")};
        for (int k = 1; k <= kBands; ++k)
            c << QStringLiteral("C%1Per").arg(k);
        return c;
    }();
    return columns;
}

// The sign is taken off first so that small negatives keep it: 123456 gives "12.3456", 50 gives
// "0.0050" and -50 gives "-0.0050".
QString ResultRow::formatPercent(std::int64_t units)
{
    const QString sign = units < 0 ? QStringLiteral("-") : QString();
    const std::int64_t magnitude = units < 0 ? -units : units;
    return sign + QString::number(magnitude / 10000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

QString ResultRow::toLine() const
{
    QStringList fields = {id, parentId, name, QString::number(typeId), QString::number(participants)};
    for (std::int64_t u : percentUnits)
        fields << formatPercent(u);
    return fields.join(QLatin1Char('\t'));
}

}  // namespace datagen
