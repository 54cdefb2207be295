/*
 * Keeps one table of texts for the whole process, indexed by key and filled from the built-in list
 * at first use; lookups read it, a replacement overwrites one slot, and a restore copies the
 * built-in list back.
 */
#include "GridTextRegistry.h"

#include <array>

namespace {

constexpr int kKeyCount = static_cast<int>(GridText::Count);

// In the order of the enumerators, since a key's number is its index here. A key added without its
// entry would leave a null pointer.
const std::array<const char*, kKeyCount> kBuiltIns = {
    "<No data to display>",
};

std::array<QString, kKeyCount>& inForce()
{
    static std::array<QString, kKeyCount> texts = [] {
        std::array<QString, kKeyCount> t;
        for (int i = 0; i < kKeyCount; ++i)
            t[i] = QString::fromUtf8(kBuiltIns[i]);
        return t;
    }();
    return texts;
}

}  // namespace

namespace GridTextRegistry {

QString text(GridText key) { return inForce()[static_cast<int>(key)]; }
QString builtIn(GridText key) { return QString::fromUtf8(kBuiltIns[static_cast<int>(key)]); }
void replace(GridText key, const QString& text) { inForce()[static_cast<int>(key)] = text; }
void restoreBuiltIns()
{
    for (int i = 0; i < kKeyCount; ++i)
        inForce()[i] = QString::fromUtf8(kBuiltIns[i]);
}

}  // namespace GridTextRegistry
