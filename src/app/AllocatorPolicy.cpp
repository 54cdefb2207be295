#include "AllocatorPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace AllocatorPolicy {

void install()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace AllocatorPolicy
