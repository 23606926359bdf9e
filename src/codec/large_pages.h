// A hint that a large block of memory be backed by large pages where the system offers them.
#pragma once

#include <cstddef>

namespace pomvale {

// The large page that the advice asks for, where the system has them.
inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

// Asks for large pages over the part of [start, start + size) that they can cover whole. Must come
// before the block is first touched; does nothing where the system has no such hint.
void AdviseLargePages(void* start, std::size_t size);

}  // namespace pomvale
