#pragma once

// How the program's memory allocator keeps freed memory. The windows read and drop lists of
// thousands of records (5,000 persons, a month of 1,000 persons): with the C library's own
// limits, each such list lands in memory fresh from the system and goes back to it when it is
// dropped, so every load pays again for touching new pages. Kept for reuse instead, a freed
// block of up to 32 MB (the C library's largest setting) stays in the program's heap, and the
// heap gives back what is free at its top only beyond 64 MB. Qt's PDF writer takes two buffers
// of 16 MB for each stream it compresses (every page, every font) and touches only a few pages
// of them: mapped afresh and unmapped again each time, they cost a third of writing a PDF.
// Without the GNU C library this does nothing.
namespace memory_reuse {

// Called once, first thing in main (and by the benchmarks, which measure the program as it runs).
void keep_freed_memory();

}  // namespace memory_reuse
