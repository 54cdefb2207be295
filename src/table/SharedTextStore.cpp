#include "SharedTextStore.h"

#include "Cp1251.h"

#include <QtEndian>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstring>

namespace {

constexpr std::size_t kFirstPlaces = 1024;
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

std::uint32_t SharedTextStore::StreamText::decodeInto(TextArena& arena) const
{
    char16_t* out = arena.begin(chars);
    if (wide) {
        for (std::uint32_t i = 0; i < chars; ++i)
            out[i] = qFromLittleEndian<quint16>(bytes + 2 * std::size_t{i});
    } else {
        Cp1251::decodeUntilNul(bytes, chars, out);  // no NUL among them: all `chars`
    }
    return arena.commit(chars);
}

bool SharedTextStore::hasRoomFor(std::size_t units) const
{
    return units <= kMostUnits - m_arena.units();
}

std::uint32_t SharedTextStore::add(const StreamText& text)
{
    if (m_places.empty())
        m_places.resize(kFirstPlaces);
    const std::size_t mask = m_places.size() - 1;
    std::size_t i = text.hash & mask;
    for (; m_places[i].at != kNoText; i = (i + 1) & mask) {
        if (m_places[i].text.sameBytes(text))
            return m_places[i].at;
    }
    const std::uint32_t at = text.decodeInto(m_arena);
    m_places[i] = {text, at};
    if (++m_used * 2 > m_places.size())
        rehash();
    return at;
}

void SharedTextStore::rehash()
{
    std::vector<Slot> places(m_places.size() * 2);
    const std::size_t mask = places.size() - 1;
    for (const Slot& s : m_places) {
        if (s.at == kNoText)
            continue;
        std::size_t i = s.text.hash & mask;
        while (places[i].at != kNoText)
            i = (i + 1) & mask;
        places[i] = s;
    }
    m_places.swap(places);
}

void SharedTextStore::shrinkToFit()
{
    m_arena.shrinkToFit();
    m_places = {};
    m_used = 0;
}

std::size_t SharedTextStore::storageBytes() const
{
    return m_arena.capacityBytes() + m_places.capacity() * sizeof(Slot);
}
