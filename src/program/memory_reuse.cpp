#include "program/memory_reuse.h"

#include <cstdlib>  // with the GNU C library, defines __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memory_reuse {

void keep_freed_memory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

}  // namespace memory_reuse
