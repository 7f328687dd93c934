#pragma once
// Keeps freed memory in the process for reuse instead of handing it back to the system at once.
// A print draws, turns and packs a few pictures of some hundred kilobytes per label; with the C
// library's defaults each is mapped afresh (or the heap is trimmed after it) and every page of it
// faults in again, which took more time than drawing the labels. Call once at start-up.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

inline void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks under 4 MiB come from the heap; the heap keeps up to 32 MiB free at its top.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
}
