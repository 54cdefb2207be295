#pragma once

#include <cstddef>

// Memory touched for the first time costs one page fault a page. Where the
// system can map a whole range in one call, that is far cheaper than taking
// the faults one by one; elsewhere, or if the call fails, the faults simply
// come as before. Ranges below 64 KiB are left alone.
namespace MemoryPrefault {

// Memory just reserved, about to be written.
void forWrite(void* begin, std::size_t bytes);

}  // namespace MemoryPrefault
