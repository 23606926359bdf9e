// One byte's step of the outer and inner sums, inline for the loops that carry them along.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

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

// A fixed number of outer steps, written out so that nothing but the chain lies between them.
template <std::size_t... kStep>
POMVALE_ALWAYS_INLINE std::uint32_t OuterSteps(std::uint32_t sum, const std::uint8_t* bytes,
                                               std::index_sequence<kStep...>) {
  ((sum = OuterStep(sum, bytes[kStep])), ...);
  return sum;
}

// The inner step taken back: the sum as it was before `byte` was stepped in.
inline std::uint32_t InnerStepBack(std::uint32_t sum, std::uint8_t byte) {
  return std::rotr((sum & 0xFFFFFF00u) | ((sum - byte) & 0xFFu), 13);
}

// The outer sum in a form that takes a byte in one step of the chain instead of two. Once a byte
// is added, the sum turns by 3 bits, and the 3 bits that come in at the bottom of its low byte are
// the top 3 bits that the low byte held nine bytes before: they have been round the other 24 bits
// since. So the low byte after byte j is 8 * low(j - 1) + byte(j) + top(j - 9), modulo 256, where
// top(i) is the top 3 bits of low(i): one shift-and-add per byte, and the bits it adds in were
// known eight bytes earlier, in time to be added to the byte first. The other 24 bits of the sum
// are the tops of the eight low bytes before the last, so the sum is rebuilt from this form, or
// taken apart into it, at any byte.
class OuterChain {
 public:
  static constexpr std::size_t kLag = 9;

  explicit OuterChain(std::uint32_t sum) {
    const std::uint32_t added = std::rotr(sum, kTurn);
    low_ = added;
    for (std::size_t r = 0; r < kLag - 1; ++r) tops_[r] = (added >> TopShift(r)) & kTopMask;
    tops_[kLag - 1] = TopOfLowByte(added);
  }

  std::uint32_t Sum() const {
    std::uint32_t added = low_ & kLowByte;
    for (std::size_t r = 0; r < kLag - 1; ++r) added |= tops_[r] << TopShift(r);
    return std::rotl(added, kTurn);
  }

  // The next nine bytes: after them each slot of tops_ stands for the byte nine on, as before.
  POMVALE_ALWAYS_INLINE void TakeNine(const std::uint8_t* bytes) {
    TakeSteps(bytes, std::make_index_sequence<kLag>());
  }

 private:
  static constexpr int kTurn = 3;
  static constexpr std::uint32_t kLowByte = 0xFF;
  static constexpr std::uint32_t kTopMask = 7;
  static constexpr int kLowTopShift = 5;
  // Where tops_[r] stands in the sum just after a byte's add.
  static constexpr int TopShift(std::size_t r) { return 29 - kTurn * static_cast<int>(r); }

  template <std::size_t... r>
  POMVALE_ALWAYS_INLINE void TakeSteps(const std::uint8_t* bytes, std::index_sequence<r...>) {
    (Take<r>(bytes[r]), ...);
  }
  template <std::size_t r>
  POMVALE_ALWAYS_INLINE void Take(std::uint8_t byte) {
    std::uint32_t addend = byte + tops_[r];
    SettleValue(addend);
    low_ = low_ * 8 + addend;
    tops_[r] = TopOfLowByte(low_);
  }

  // Two instructions on x86-64, where the compiler's choice took three.
  POMVALE_ALWAYS_INLINE static std::uint32_t TopOfLowByte(std::uint32_t low) {
#if POMVALE_X86_64_ASM
    std::uint32_t top;
    __asm__("movzbl %b1, %0\n\tshrl %2, %0" : "=r"(top) : "q"(low), "i"(kLowTopShift) : "cc");
    return top;
#else
    return (low & kLowByte) >> kLowTopShift;
#endif
  }

  // Only the low 8 bits count; the bits above them are left over from the shifts.
  std::uint32_t low_;
  // tops_[r]: the top 3 bits of the low byte after the byte 9 - r bytes before the next one.
  std::uint32_t tops_[kLag];
};

// The sums carried on over `count` more bytes. Taking the outer sum apart and back costs a few
// dozen instructions, which pays off over longer regions.
inline std::uint32_t ContinueOuter(std::uint32_t sum, const std::uint8_t* bytes,
                                   std::size_t count) {
  constexpr std::size_t kWorthTakingApart = 64;
  std::size_t i = 0;
  if (count >= kWorthTakingApart) {
    OuterChain chain(sum);
    for (; i + OuterChain::kLag <= count; i += OuterChain::kLag) chain.TakeNine(bytes + i);
    sum = chain.Sum();
  }
  for (; i < count; ++i) sum = OuterStep(sum, bytes[i]);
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
