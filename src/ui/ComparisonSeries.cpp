#include "ComparisonSeries.h"

#include "core/GridDisplayFormat.h"

#include <QLocale>
#include <QVariant>

QString ComparisonSeries::participantsText() const
{
    // Grouped as Ukrainian text groups thousands, with a no-break space.
    return QLocale(QLocale::Ukrainian, QLocale::Ukraine).toString(static_cast<qlonglong>(tally.participants()));
}

QString ComparisonSeries::label() const
{
    return QStringLiteral("%1, %2").arg(name, participantsText());
}

QString ComparisonSeries::shareText(int band) const
{
    // As the grid's percentage columns show theirs.
    static const GridDisplayFormat percentage = GridDisplayFormat::fromMask(u",0.00");
    return percentage.format(QVariant::fromValue(tally.share(band)), QLocale());
}
