// The generators draw with plain modulo so that a seed gives the same bytes everywhere.
#include "codec/support/generated_images.h"

#include <array>
#include <cstdint>

namespace pomvale::test {

namespace {

// Produces pseudo-random test data from the caller's generator: images assembled from segments,
// and packet files assembled from control bytes with their data. Both append whole pieces until
// the size is reached and then cut the excess, so the final piece may be truncated. Each draw
// advances the shared generator, so adding, removing or reordering draws changes the data that a
// seed gives from there on.
constexpr std::array<std::size_t, 21> kLengthsNearLimits = {1,   2,   3,   4,   123, 124, 125,
                                                            126, 127, 128, 129, 130, 248, 249,
                                                            250, 251, 252, 253, 254, 255, 256};

std::size_t Draw(std::mt19937& rng, std::size_t bound) {
  return rng() % bound;
}

std::uint8_t DrawByte(std::mt19937& rng) {
  return static_cast<std::uint8_t>(rng() & 0xFF);
}

std::size_t SegmentLength(std::mt19937& rng) {
  if (Draw(rng, 4) == 0) return 1 + Draw(rng, 400);
  return kLengthsNearLimits[Draw(rng, kLengthsNearLimits.size())];
}

// Next byte of a literal: anything but `previous`.
std::uint8_t DifferentFrom(std::mt19937& rng, std::uint8_t previous) {
  // The offset is 1 to 255, so modulo 256 it cannot lead back to `previous`: from 0xFF, a draw of
  // 0 gives 0x00 and a draw of 254 gives 0xFE.
  return static_cast<std::uint8_t>(previous + 1 + Draw(rng, 255));
}

}  // namespace

Bytes GeneratedImage(std::mt19937& rng, std::size_t size) {
  Bytes image;
  // One pass adds at most 401 bytes, a literal of 400 and its doubled last byte, so the vector
  // does not reallocate.
  image.reserve(size + 512);
  while (image.size() < size) {
    const std::size_t length = SegmentLength(rng);
    // Often continue with the last byte, so that segments merge across their boundary.
    std::uint8_t value = !image.empty() && Draw(rng, 3) == 0 ? image.back() : DrawByte(rng);
    switch (Draw(rng, 4)) {
      case 0:
        image.insert(image.end(), length, value);
        break;
      case 1:
      case 2:
        for (std::size_t i = 0; i < length; ++i) {
          image.push_back(value);
          value = DifferentFrom(rng, value);
        }
        if (Draw(rng, 2) == 0) image.push_back(image.back());
        break;
      default: {
        const std::uint8_t other = DifferentFrom(rng, value);
        for (std::size_t i = 0; i < length; ++i) image.push_back(Draw(rng, 2) ? value : other);
        break;
      }
    }
  }
  image.resize(size);
  return image;
}

Bytes GeneratedPacketFile(std::mt19937& rng, std::size_t size) {
  Bytes file;
  // The largest packet has 129 bytes: control 0x7F and 128 data bytes.
  file.reserve(size + 130);
  while (file.size() < size) {
    // About one control in eight is drawn from 0x7D to 0x83, on both sides of the change from
    // literal to run at 0x80.
    const std::uint8_t control =
        Draw(rng, 8) == 0 ? static_cast<std::uint8_t>(0x7D + Draw(rng, 7)) : DrawByte(rng);
    file.push_back(control);
    const std::size_t dataBytes = control <= 0x7F ? std::size_t{control} + 1 : 1;
    for (std::size_t i = 0; i < dataBytes; ++i) file.push_back(DrawByte(rng));
  }
  file.resize(size);
  return file;
}

}  // namespace pomvale::test
