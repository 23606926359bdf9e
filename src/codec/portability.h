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

namespace pomvale {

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

}  // namespace pomvale
