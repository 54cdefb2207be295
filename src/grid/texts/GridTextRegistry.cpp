#include "texts/GridTextRegistry.h"

#include <array>
#include <iterator>

namespace {

constexpr int kKeyCount = static_cast<int>(GridText::Count);

// Indexed by key, from the one list of texts.
constexpr const char* kBuiltIns[] = {
#define GRID_TEXT_BUILT_IN(key, english) english,
    GRID_TEXTS(GRID_TEXT_BUILT_IN)
#undef GRID_TEXT_BUILT_IN
};

static_assert(std::size(kBuiltIns) == kKeyCount, "every key has its built-in text");

QString builtInText(int index)
{
    return QString::fromLatin1(kBuiltIns[index]);
}

std::array<QString, kKeyCount>& inForce()
{
    static std::array<QString, kKeyCount> texts = [] {
        std::array<QString, kKeyCount> t;
        for (int i = 0; i < kKeyCount; ++i)
            t[i] = builtInText(i);
        return t;
    }();
    return texts;
}

// A key outside the enumeration is a programming error; it gets an empty
// text rather than a read past the table.
bool valid(GridText key)
{
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}

}  // namespace

namespace GridTextRegistry {

QString text(GridText key)
{
    return valid(key) ? inForce()[static_cast<int>(key)] : QString();
}

QString builtIn(GridText key)
{
    return valid(key) ? builtInText(static_cast<int>(key)) : QString();
}

void replace(GridText key, const QString& text)
{
    Q_ASSERT(valid(key));
    if (valid(key))
        inForce()[static_cast<int>(key)] = text;
}

void restoreBuiltIns()
{
    for (int i = 0; i < kKeyCount; ++i)
        inForce()[i] = builtInText(i);
}

}  // namespace GridTextRegistry
