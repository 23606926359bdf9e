// A hint that a large block of memory be backed by large pages where the system offers them.
#pragma once

#include <cstddef>

namespace pomvale {

// Asks for large pages over the part of [start, start + size) that they can cover whole. Must come
// before the block is first touched; does nothing where the system has no such hint.
void AdviseLargePages(void* start, std::size_t size);

}  // namespace pomvale
