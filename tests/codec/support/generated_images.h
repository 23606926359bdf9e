// Seeded generators of images and packet files whose runs and literals sit on the codec's limits.
#pragma once

#include <cstddef>
#include <random>

#include "codec/support/byte_strings.h"

namespace pomvale::test {

// An image of exactly `size` bytes made of runs, literals of pairwise different bytes, literals
// that end in a doubled byte and two-letter noise, with lengths drawn mostly from around 125,
// 126, 127, 128 and their doubles.
Bytes GeneratedImage(std::mt19937& rng, std::size_t size);

// A file of exactly `size` bytes of packets with any control byte (0x80 and 0x81 included); the
// last packet may run into or past the end, and the last bytes serve as whatever trailer results.
Bytes GeneratedPacketFile(std::mt19937& rng, std::size_t size);

}  // namespace pomvale::test
