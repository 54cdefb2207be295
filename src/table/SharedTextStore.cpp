#include "SharedTextStore.h"

#include "Cp1251.h"

#include <QtEndian>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstring>

namespace {

// References are 32 bits, and the top value marks a null text.
constexpr std::size_t kMostUnits = SharedTextStore::kNoText - 1;

}  // namespace

SharedTextStore::StreamText::StreamText(const unsigned char* at, std::uint32_t count, bool isWide)
    : bytes(at), chars(count), wide(isWide)
{
    // The encoding seeds the hash: equal bytes in the two encodings are different texts.
    hash = XXH3_64bits_withSeed(bytes, byteCount(), wide ? 1 : 0);
}

bool SharedTextStore::StreamText::sameBytes(const StreamText& other) const
{
    return hash == other.hash && chars == other.chars && wide == other.wide
           && std::memcmp(bytes, other.bytes, byteCount()) == 0;
}

void SharedTextStore::StreamText::decodeTo(char16_t* at) const
{
    char16_t* out = TextArena::writeLength(at, chars);
    if (wide) {
        for (std::uint32_t i = 0; i < chars; ++i)
            out[i] = qFromLittleEndian<quint16>(bytes + 2 * std::size_t{i});
    } else {
        Cp1251::decodeUntilNul(bytes, chars, out);  // no NUL among them: all `chars`
    }
}

std::uint32_t SharedTextStore::StreamText::decodeInto(TextArena& arena) const
{
    const auto at = static_cast<std::uint32_t>(arena.units());
    decodeTo(arena.extend(units()));
    return at;
}

bool SharedTextStore::hasRoomFor(std::size_t units) const
{
    return units <= kMostUnits - m_arena.units();
}
