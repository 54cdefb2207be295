#include "SharedTextStore.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>

namespace {

constexpr std::size_t kFirstPlaces = 1024;
// References are 32 bits, and the top value marks a null text.
constexpr std::size_t kMostUnits = SharedTextStore::kNoText - 1;

}  // namespace

std::uint64_t SharedTextStore::hashOf(QStringView text)
{
    return XXH3_64bits(text.utf16(), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
}

bool SharedTextStore::hasRoomFor(std::size_t units) const
{
    return units <= kMostUnits - m_arena.units();
}

std::uint32_t SharedTextStore::add(QStringView text, std::uint64_t hash)
{
    if (m_places.empty())
        m_places.resize(kFirstPlaces);
    const std::size_t mask = m_places.size() - 1;
    std::size_t i = hash & mask;
    for (; m_places[i].at != kNoText; i = (i + 1) & mask) {
        const Slot& s = m_places[i];
        if (s.hash == hash && m_arena.text(s.at) == text)
            return s.at;
    }
    const auto units = static_cast<std::size_t>(text.size());
    std::copy_n(text.utf16(), units, m_arena.begin(units));
    const std::uint32_t at = m_arena.commit(units);
    m_places[i] = {hash, at};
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
        std::size_t i = s.hash & mask;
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
