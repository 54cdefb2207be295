#include "LocalizeComponentTexts.h"

#include "GridTextRegistry.h"

void LocalizeComponentTexts()
{
    GridTextRegistry::replace(GridText::NoDataToDisplay, QStringLiteral("Відсутні дані"));
}
