#include "lib/freed_memory.h"

#include <cstdlib> // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lib {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Up to 128 MB of free memory stays in the heap, and blocks below 32 MB come from it
    // rather than from mappings of their own (a workbook file's bytes, its rows of cells).
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

} // namespace lib
