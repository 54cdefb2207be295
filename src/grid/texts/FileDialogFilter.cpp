/*
 * Cuts the text at its bars, takes the parts two at a time and rebuilds each pair as one entry.
 */
#include "texts/FileDialogFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString qtEntry(QString description, const QString& pattern)
{
    QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns)
        p = p.trimmed();
    // Trimming can empty a part that held only spaces, as in "*.a; ;*.b", which SkipEmptyParts let
    // through.
    patterns.removeAll(QString());
    static const QRegularExpression trailingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Only the last parenthesised group goes: "Data (old) (*.dbf)" becomes "Data (old)".
    description.remove(trailingList);
    if (patterns.isEmpty())
        return description;
    const QString list = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
    return description.isEmpty() ? list : description + QLatin1Char(' ') + list;
}

}  // namespace

QString FileDialogFilter::toQtFilter(QStringView pairs)
{
    const QList<QStringView> parts = pairs.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].toString().trimmed();
        // An odd last part has no partner and becomes a description with no pattern.
        const QString pattern = i + 1 < parts.size() ? parts[i + 1].toString() : QString();
        if (description.isEmpty() && pattern.trimmed().isEmpty())
            continue;
        entries.append(qtEntry(description, pattern));
    }
    return entries.join(QStringLiteral(";;"));
}
