/*
 * Applies the text tables to the registry in a fixed order, setting two format flags partway
 * through the first, then registers the fault translation and the filter file's format name.
 */
#include "LocalizeComponentTexts.h"

#include "ComponentTextTable.h"
#include "filter/GridFilterFaultText.h"
#include "filter/GridFilterFile.h"
#include "FilterFaultTexts.h"
#include "texts/GridFormatSettings.h"
#include "texts/GridTextRegistry.h"

#include <QStringView>

namespace {

void apply(std::span<const ComponentTextEntry> entries)
{
    for (const ComponentTextEntry& e : entries)
        GridTextRegistry::replace(e.key, QStringView(e.text).toString());
}

}  // namespace

void LocalizeComponentTexts()
{
    const std::span<const ComponentTextEntry> all = ComponentTextTable::entries();
    // The position also counts the entries before it: at 4, entries 0 to 3 go in before the flags
    // and the rest after. It must not exceed the table's size.
    const auto flagsAt = static_cast<std::size_t>(ComponentTextTable::formatFlagsPosition());
    apply(all.first(flagsAt));
    GridFormatSettings& format = GridFormatSettings::global();
    format.KeepDateTimeEditMask = true;
    format.KeepDateEditMask = true;
    apply(all.subspan(flagsAt));
    apply(ComponentTextTable::readerEntries());
    apply(ComponentTextTable::printEntries());
    GridFilterFaultText::setTranslation(&FilterFaultTexts::ukrainian);
    // The program's filter files carry its own name, as its extension is its own.
    GridFilterFile::setFormatName(QByteArrayLiteral("VERK2012-FILTER"));
}
