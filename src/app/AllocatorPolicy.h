#pragma once

// How the program asks its C library's allocator to hold memory. Large
// blocks (a result file's bytes, a table's column while it is read) come
// straight from the system and go back to it when freed: glibc would
// otherwise raise its threshold for that after the first such block is freed
// and keep the later ones in the heaps of the threads that read them, so that
// each set opened stays resident after it is released. Call it first in main.
namespace AllocatorPolicy {

void install();

}  // namespace AllocatorPolicy
