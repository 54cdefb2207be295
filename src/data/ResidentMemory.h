#pragma once

#include <QByteArrayView>

// Giving back memory the program holds but no longer needs, where the
// system allows it; elsewhere these do nothing.
namespace ResidentMemory {

// The whole pages within `bytes`, which must be a read-only mapping of a
// file (an uncompressed resource in the executable, a mapped file): dropped
// from this process's resident memory. Read again, they come back from the
// file.
void releaseFilePages(QByteArrayView bytes);

// Freed heap memory that the allocator keeps (the pages of a replaced data
// set's records, spread over the reading threads' arenas): given back to
// the system.
void returnFreedHeap();

}  // namespace ResidentMemory
