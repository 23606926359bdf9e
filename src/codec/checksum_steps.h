// One byte's step of the outer and inner sums, inline for the loops that carry them along.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "codec/portability.h"

namespace pomvale::checksum_steps {

// Both sums are one long serial chain, so each step's latency is what counts. On x86-64 the byte
// is added straight into the low byte register (no carry leaves it): two one-cycle instructions
// per byte. Elsewhere the same step is spelled out with masks.
#if POMVALE_X86_64_ASM
inline std::uint32_t OuterStep(std::uint32_t sum, std::uint8_t byte) {
  __asm__("addb %1, %b0\n\troll $3, %0" : "+q"(sum) : "qm"(byte) : "cc");
  return sum;
}
inline std::uint32_t InnerStep(std::uint32_t sum, std::uint8_t byte) {
  __asm__("roll $13, %0\n\taddb %1, %b0" : "+q"(sum) : "qm"(byte) : "cc");
  return sum;
}
#else
inline std::uint32_t AddToLowByte(std::uint32_t sum, std::uint8_t byte) {
  return (sum & 0xFFFFFF00u) | ((sum + byte) & 0xFFu);
}
inline std::uint32_t OuterStep(std::uint32_t sum, std::uint8_t byte) {
  return std::rotl(AddToLowByte(sum, byte), 3);
}
inline std::uint32_t InnerStep(std::uint32_t sum, std::uint8_t byte) {
  return AddToLowByte(std::rotl(sum, 13), byte);
}
#endif

// The inner step taken back: the sum as it was before `byte` was stepped in.
inline std::uint32_t InnerStepBack(std::uint32_t sum, std::uint8_t byte) {
  return std::rotr((sum & 0xFFFFFF00u) | ((sum - byte) & 0xFFu), 13);
}

// The sums carried on over `count` more bytes.
inline std::uint32_t ContinueOuter(std::uint32_t sum, const std::uint8_t* bytes,
                                   std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) sum = OuterStep(sum, bytes[i]);
  return sum;
}
// A zero byte only turns the inner sum by 13 bits, so a zero word of eight turns it by 104, that
// is 8. Decoded images are mostly zero words, which this takes in one step instead of sixteen.
inline std::uint32_t ContinueInner(std::uint32_t sum, const std::uint8_t* bytes,
                                   std::size_t count) {
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::size_t i = 0;
  for (; i + kWord <= count; i += kWord) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, kWord);
    if (word == 0) {
      sum = std::rotl(sum, 8);
      continue;
    }
    for (std::size_t k = 0; k < kWord; ++k) sum = InnerStep(sum, bytes[i + k]);
  }
  for (; i < count; ++i) sum = InnerStep(sum, bytes[i]);
  return sum;
}

}  // namespace pomvale::checksum_steps
