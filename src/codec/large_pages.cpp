// Large pages for the tile grid and decoded images: a load touches a line in each of the grid's
// 2,048 small pages, and on a busy machine the address translations then cost more than the
// copying; a new process's image would take a page fault for every 4 KiB it writes.
#include "codec/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pomvale {

void AdviseLargePages(void* start, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = kLargePageSize;
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(start);
  // Every large page that the block touches: the C library puts a large block a few bytes past
  // the start of a fresh mapping, which the system aligns to a large page, so rounding inward
  // would leave the block's first 2 MiB on small pages.
  const std::uintptr_t first = begin & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + size + kLargePage - 1) & ~(kLargePage - 1);
  // Only a hint: where it is refused, small pages serve as before.
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)start;
  (void)size;
#endif
}

}  // namespace pomvale
