#pragma once

#include "filter/GridFilterFault.h"

#include <QString>

// Why a filter file was refused, in Ukrainian, as the windows say it under
// "Помилка формату потоку".
namespace FilterFaultTexts {

QString ukrainian(const GridFilterFault& fault);

}  // namespace FilterFaultTexts
