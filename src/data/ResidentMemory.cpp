/*
 * Hands memory back to the operating system, each function compiled to an empty body where its
 * platform call is missing.
 */
#include "ResidentMemory.h"

#include <cstdint>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ResidentMemory {

void releaseFilePages(QByteArrayView bytes)
{
#if defined(__unix__) && defined(MADV_DONTNEED)
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
    // With 4096-byte pages, a view over addresses 5000 to 13000 gives first = 8192 and end =
    // 12288, one page.
    const std::uintptr_t first = (begin + page - 1) / page * page;  // only pages wholly inside
    const std::uintptr_t end = (begin + static_cast<std::uintptr_t>(bytes.size())) / page * page;
    // A view holding no whole page leaves end at or below first, and the unsigned difference would
    // wrap.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
    (void)bytes;
#endif
}

void returnFreedHeap()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace ResidentMemory
