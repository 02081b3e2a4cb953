#include "platform/desktop/process_memory.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveBackLargeBlocks() {
#if defined(__GLIBC__)
    // glibc's first threshold, now fixed: it no longer grows with the blocks freed.
    constexpr int kMapFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapFrom);
#endif
}
