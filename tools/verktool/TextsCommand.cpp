/*
 * Prints each grid text key once, as a tab-separated line of area, built-in text and current text.
 * The texts are localized first, then the component tables are walked in turn, and a flag per key
 * marks what has been printed, so that the last loop can add the keys no table names.
 */
#include "Commands.h"

#include "ComponentTextTable.h"
#include "LocalizeComponentTexts.h"
#include "StandardOutput.h"
#include "TableDump.h"
#include "texts/GridTextRegistry.h"

#include <QStringView>

#include <array>
#include <cstdio>

namespace {

constexpr int kKeyCount = static_cast<int>(GridText::Count);

QByteArray line(char area, GridText key)
{
    QByteArray out;
    // With area 0 the first column is empty, but its tab stays, so the texts keep their columns.
    if (area != 0)
        out += area;
    out += '\t';
    out += TableDump::escape(GridTextRegistry::builtIn(key));
    out += '\t';
    out += TableDump::escape(GridTextRegistry::text(key));
    out += '\n';
    return out;
}

}  // namespace

int runTexts(const QStringList& args)
{
    if (!args.isEmpty()) {
        std::fputs("verktool texts: takes no arguments\nusage: verktool texts\n", stderr);
        return 2;
    }
    LocalizeComponentTexts();

    // The table's keys in the order it first names them, the reader's texts,
    // the printed page's, then the keys left in English.
    QByteArray out;
    std::array<bool, kKeyCount> listed{};
    for (const auto& entries :
         {ComponentTextTable::entries(), ComponentTextTable::readerEntries(), ComponentTextTable::printEntries()}) {
        for (const ComponentTextEntry& e : entries) {
            bool& seen = listed[static_cast<std::size_t>(e.key)];
            // A key named by several entries keeps the area of the first.
            if (!seen)
                out += line(e.area, e.key);
            seen = true;
        }
    }
    for (int k = 0; k < kKeyCount; ++k) {
        if (!listed[static_cast<std::size_t>(k)])
            out += line(0, static_cast<GridText>(k));
    }
    return writeStandardOutput("texts", out);
}
