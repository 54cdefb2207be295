#pragma once

#include <QString>
#include <QStringView>

class QLocale;
class QVariant;

// How a column shows its numbers, from a mask of the form ",0.00": a leading
// comma groups thousands, the zeros after the point are the decimals. An empty
// mask shows values as they stand (texts unchanged, integers as plain digits,
// decimals with their four places). Decimals are rounded half away from zero
// from the exact fixed-point value, never through double. The separators are
// the locale's.
class GridDisplayFormat final
{
public:
    GridDisplayFormat() = default;
    static GridDisplayFormat fromMask(QStringView mask);

    const QString& mask() const { return m_mask; }
    bool isNumeric() const { return m_numeric; }
    int decimals() const { return m_decimals; }
    bool groupsThousands() const { return m_grouping; }

    // Null gives the empty text; texts are shown unchanged.
    QString format(const QVariant& value, const QLocale& locale) const;

private:
    QString m_mask;
    bool m_numeric = false;
    bool m_grouping = false;
    int m_decimals = 0;
};
