#pragma once

#include "filter/GridFilterFault.h"

#include <functional>

// The words for a filter fault. English is built in; the program may put in
// its own language for what the windows show (the command line keeps English).
namespace GridFilterFaultText {

using Translation = std::function<QString(const GridFilterFault& fault)>;

// "unknown column \"Округ\" at character 1": what is wrong, and where.
QString english(const GridFilterFault& fault);

void setTranslation(Translation translation);  // an empty one restores English
// In the language put in, else English.
QString text(const GridFilterFault& fault);

// A character as its code point, "U+001B", for a reader who cannot see it.
QString codePoint(char32_t character);

}  // namespace GridFilterFaultText
