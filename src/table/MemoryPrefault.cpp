/*
 * Asks Linux to map the whole pages of a range before it is written; without that advice nothing
 * is done.
 */
#include "MemoryPrefault.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace MemoryPrefault {

namespace {

#if defined(__linux__)
constexpr std::size_t kWorthIt = 64 * 1024;

void advise(const void* begin, std::size_t bytes, int advice)
{
    constexpr std::uintptr_t kPage = 4096;
    // Rounds inward, so only pages wholly inside the range are advised: 0x1001 with 0x20000 bytes
    // gives 0x2000 to 0x21000.
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + kPage - 1) & ~(kPage - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(kPage - 1);
    if (to > from && to - from >= kWorthIt)
        madvise(reinterpret_cast<void*>(from), to - from, advice);
}
#endif

}  // namespace

void forWrite(void* begin, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    advise(begin, bytes, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace MemoryPrefault
