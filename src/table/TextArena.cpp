/*
 * Manages the single malloc block that holds a column's texts, with sizes counted in UTF-16 units.
 * Known amounts are taken exactly through reserve() and extend(), while begin() relies on grow()
 * to double. Any resize may move the block, so texts are kept as offsets, not pointers.
 */
#include "TextArena.h"

#include "MemoryPrefault.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Record offsets are 32 bits; the top value marks a null text.
constexpr std::size_t kMaxUnits = std::numeric_limits<std::uint32_t>::max() - 1;

}  // namespace

TextArena::~TextArena()
{
    std::free(m_data);
}

// The source is left empty with a null buffer, so its destructor frees nothing.
TextArena::TextArena(TextArena&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_capacity(std::exchange(other.m_capacity, 0)),
      m_used(std::exchange(other.m_used, 0))
{}

TextArena& TextArena::operator=(TextArena&& other) noexcept
{
    if (this != &other) {
        std::free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_used = std::exchange(other.m_used, 0);
    }
    return *this;
}

void TextArena::reserve(std::size_t units)
{
    if (units <= m_capacity)
        return;
    reallocate(units);
    MemoryPrefault::forWrite(m_data + m_used, (m_capacity - m_used) * sizeof(char16_t));
}

char16_t* TextArena::extend(std::size_t units)
{
    if (units > kMaxUnits - m_used)
        throw std::length_error("a column's texts exceed 4 G characters");
    reserve(m_used + units);
    char16_t* room = m_data + m_used;
    m_used += units;
    return room;
}

void TextArena::grow(std::size_t atLeast)
{
    if (atLeast > kMaxUnits - m_used)
        throw std::length_error("a column's texts exceed 4 G characters");
    // With 4000 of 4096 units used, a request for 5000 finds the doubled 8192 too small and takes
    // 9000.
    std::size_t capacity = m_capacity < 1024 ? 1024 : m_capacity * 2;
    if (capacity < m_used + atLeast)
        capacity = m_used + atLeast;
    // The cap cannot cut into the request, which the check above has already held within the
    // limit.
    reallocate(capacity > kMaxUnits ? kMaxUnits : capacity);
}

void TextArena::reallocate(std::size_t capacity)
{
    // Kept apart from m_data because a failed realloc leaves the old block allocated and still
    // owned here.
    void* grown = std::realloc(m_data, capacity * sizeof(char16_t));
    if (!grown)
        throw std::bad_alloc();
    m_data = static_cast<char16_t*>(grown);
    m_capacity = capacity;
}

void TextArena::shrinkToFit()
{
    // Frees instead of calling realloc with size 0, whose result varies between C libraries.
    if (m_used == 0) {
        clear();
        return;
    }
    if (m_used < m_capacity)
        reallocate(m_used);
}

void TextArena::clear()
{
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_used = 0;
}
