// Compiler-specific speed-ups, each with a plain C++ fallback, so the core builds with any C++20
// compiler (GCC, Clang, MinGW, MSVC) and gives the same results with every one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// POMVALE_PLAIN_CXX turns every fallback on, so that one build on this machine proves that they
// compile and compute the same as the extensions they stand in for.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(POMVALE_PLAIN_CXX)
#define POMVALE_GNU_EXTENSIONS 1
#else
#define POMVALE_GNU_EXTENSIONS 0
#endif

// Inline assembly in the GNU dialect for x86-64, which MSVC does not accept.
#if POMVALE_GNU_EXTENSIONS && defined(__x86_64__)
#define POMVALE_X86_64_ASM 1
#else
#define POMVALE_X86_64_ASM 0
#endif

#if !POMVALE_GNU_EXTENSIONS && defined(_MSC_VER) && defined(_M_X64) && !defined(POMVALE_PLAIN_CXX)
#include <xmmintrin.h>
#define POMVALE_MSVC_PREFETCH 1
#else
#define POMVALE_MSVC_PREFETCH 0
#endif

// The 16-byte vector instructions that every x86-64 processor has (SSE2).
#if (POMVALE_X86_64_ASM || POMVALE_MSVC_PREFETCH)
#include <emmintrin.h>
#define POMVALE_X86_64_SSE2 1
#else
#define POMVALE_X86_64_SSE2 0
#endif

// Marks a small function to be inlined wherever it is called: a hot loop that calls it keeps its
// values in registers only when the call disappears.
#if POMVALE_GNU_EXTENSIONS
#define POMVALE_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER) && !defined(POMVALE_PLAIN_CXX)
#define POMVALE_ALWAYS_INLINE __forceinline
#else
#define POMVALE_ALWAYS_INLINE inline
#endif

namespace pomvale {

// Makes `value` count as computed where this stands, so that the compiler cannot fold the
// expression it came from into the one it goes on to: one step of a serial chain then waits for
// nothing but the step before it.
template <typename Value>
POMVALE_ALWAYS_INLINE void SettleValue(Value& value) {
#if POMVALE_GNU_EXTENSIONS
  __asm__("" : "+r"(value));
#else
  (void)value;
#endif
}

// Asks for the cache line at `address` to be fetched for reading. Only a hint: no result depends
// on it, and `address` may lie past the end of its block.
inline void PrefetchForRead(const void* address) {
#if POMVALE_GNU_EXTENSIONS
  __builtin_prefetch(address);
#elif POMVALE_MSVC_PREFETCH
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  (void)address;
#endif
}

// Asks for the cache line at `address` to be fetched, for writing, into the second-level cache.
inline void PrefetchForWriteIntoSecondLevel(const void* address) {
#if POMVALE_GNU_EXTENSIONS
  __builtin_prefetch(address, 1, 2);
#elif POMVALE_MSVC_PREFETCH
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T1);
#else
  (void)address;
#endif
}

// Writes the 64 bytes at `source`, each ANDed with the byte of `mask` beside it, over the cache
// line at `target` (64-byte aligned), in whole aligned stores.
inline void StoreMaskedLine(void* target, const void* source, const void* mask) {
  constexpr std::size_t kLineBytes = 64;
#if POMVALE_X86_64_SSE2
  auto* const line = static_cast<__m128i*>(target);
  const auto* const from = static_cast<const __m128i*>(source);
  const auto* const keep = static_cast<const __m128i*>(mask);
  for (std::size_t k = 0; k < kLineBytes / sizeof(__m128i); ++k) {
    _mm_store_si128(line + k, _mm_and_si128(_mm_loadu_si128(from + k), _mm_loadu_si128(keep + k)));
  }
#else
  std::uint64_t words[kLineBytes / 8];
  std::uint64_t keep[kLineBytes / 8];
  std::memcpy(words, source, kLineBytes);
  std::memcpy(keep, mask, kLineBytes);
  for (std::size_t k = 0; k < kLineBytes / 8; ++k) words[k] &= keep[k];
  std::memcpy(target, words, kLineBytes);
#endif
}

// Bit k set when bit `kBit` of the k-th of the 64 little-endian 8-byte words at `words` is set.
template <unsigned kBit>
std::uint64_t BitOfEachOf64Words(const std::uint8_t* words) {
  static_assert(kBit < 64);
  constexpr std::size_t kWords = 64;
  constexpr std::size_t kWordBytes = 8;
  std::uint64_t bits = 0;
#if POMVALE_X86_64_SSE2
  // Sixteen words at a time: the bit is moved to the top of its word, where it is the sign of the
  // word's upper four bytes. Packing with saturation keeps signs, and three packs bring each
  // word's sign into a byte of its own, where one instruction reads sixteen of them.
  constexpr std::size_t kGroup = 16;
  constexpr std::size_t kPairBytes = 2 * kWordBytes;
  for (std::size_t group = 0; group < kWords / kGroup; ++group) {
    const std::uint8_t* const at = words + group * kGroup * kWordBytes;
    const auto pair = [at](std::size_t k) {
      const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k * kPairBytes));
      return _mm_slli_epi64(two, 63 - kBit);
    };
    const __m128i fours[4] = {_mm_packs_epi32(pair(0), pair(1)), _mm_packs_epi32(pair(2), pair(3)),
                              _mm_packs_epi32(pair(4), pair(5)), _mm_packs_epi32(pair(6), pair(7))};
    const __m128i bytes =
        _mm_packs_epi16(_mm_packs_epi32(fours[0], fours[1]), _mm_packs_epi32(fours[2], fours[3]));
    bits |= static_cast<std::uint64_t>(_mm_movemask_epi8(bytes)) << (group * kGroup);
  }
#else
  for (std::size_t k = 0; k < kWords; ++k) {
    const unsigned byte = words[k * kWordBytes + kBit / 8];
    bits |= static_cast<std::uint64_t>((byte >> (kBit % 8)) & 1u) << k;
  }
#endif
  return bits;
}

// The eight bytes of `word` in the opposite order.
inline std::uint64_t ByteSwap64(std::uint64_t word) {
#if POMVALE_GNU_EXTENSIONS
  return __builtin_bswap64(word);
#else
  std::uint64_t swapped = 0;
  for (int i = 0; i < 8; ++i) {
    swapped = (swapped << 8) | (word & 0xFFu);
    word >>= 8;
  }
  return swapped;
#endif
}

// Sixteen bytes that the compiler keeps in one vector register where it can.
inline constexpr std::size_t kBytes16Size = 16;
#if POMVALE_GNU_EXTENSIONS
using Bytes16 = std::uint8_t __attribute__((vector_size(kBytes16Size)));
inline Bytes16 RepeatedBytes16(std::uint8_t value) {
  return Bytes16{} + value;
}
#else
struct Bytes16 {
  std::uint8_t bytes[kBytes16Size];
};
inline Bytes16 RepeatedBytes16(std::uint8_t value) {
  Bytes16 repeated;
  std::memset(repeated.bytes, value, kBytes16Size);
  return repeated;
}
#endif

// Bit k set when a[k] equals b[k], for k from 0 to 15.
inline std::uint32_t EqualBytesMask16(const std::uint8_t* a, const std::uint8_t* b) {
#if POMVALE_X86_64_SSE2
  const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(left, right)));
#else
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < kBytes16Size; ++k) {
    if (a[k] == b[k]) mask |= std::uint32_t{1} << k;
  }
  return mask;
#endif
}

}  // namespace pomvale
