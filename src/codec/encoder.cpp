// Encoder: packets cut from bit masks of equal neighbours, checksums carried a segment behind.
#include "codec/encoder.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "codec/checksum.h"
#include "codec/checksum_steps.h"
#include "codec/portability.h"

namespace pomvale {

namespace {

// The scanner's packets, restated so that whole stretches can be measured at once:
// - at a start with one byte left: a one-byte literal;
// - at a start whose next byte is equal: a run of that byte, at most 125 long;
// - at any other start: a literal that ends before the first pair of equal neighbours (the first
//   of the pair opens the next run), or at 125 bytes, or at the end of the input.
// The 125-byte literal is written as soon as it is full, so a pair whose second byte would be its
// 126th byte does not shorten it.
//
// With e[j] for "byte j equals byte j - 1", a packet at p takes `same`, the number of e[p + 1],
// e[p + 2], ... that equal e[p + 1]: a run (e[p + 1] set) has same + 1 bytes, a literal has `same`,
// and either is cut to the limit when same + 1 reaches it. The masks below hold e and the places
// where it changes, so that `same` is one bit search, and the packets follow one another with no
// more than a load and a few instructions between them.
constexpr std::size_t kLongest = kLongestEncodedPacket;

// A packet's bytes are copied in pieces of 16 or 32, past its end; the next packet overwrites the
// excess. Packets that start this far before the end of the input take that path.
constexpr std::size_t kCopyReach = kLongest + 16;

// Input bytes whose packets start in one filling of the masks.
constexpr std::size_t kSegment = 4096;
// A window is read at any bit; 56 of its bits are always whole.
constexpr std::size_t kWindowBits = 56;
// Bits of the masks: the segment's and those that three windows from its last start may read.
constexpr std::size_t kMaskBits = kSegment + 256;
constexpr std::size_t kMaskWords = kMaskBits / 64;
constexpr std::size_t kMaskBytes = kMaskBits / 8 + 8;

void StoreLittleEndian64(std::uint8_t* at, std::uint64_t value) {
  if constexpr (std::endian::native == std::endian::big) value = ByteSwap64(value);
  std::memcpy(at, &value, sizeof value);
}

std::uint64_t LoadLittleEndian64(const std::uint8_t* at) {
  std::uint64_t value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = ByteSwap64(value);
  return value;
}

// Bit k set when at[k] equals at[k - 1], for k from 0 to 63; inlined, as the mask fill keeps its
// words in registers.
POMVALE_ALWAYS_INLINE std::uint64_t EqualToLeft64(const std::uint8_t* at) {
  return static_cast<std::uint64_t>(EqualBytesMask16(at, at - 1)) |
         static_cast<std::uint64_t>(EqualBytesMask16(at + 16, at + 15)) << 16 |
         static_cast<std::uint64_t>(EqualBytesMask16(at + 32, at + 31)) << 32 |
         static_cast<std::uint64_t>(EqualBytesMask16(at + 48, at + 47)) << 48;
}

// For the input from `base` on: bit k of `equal` is e[base + 1 + k], bit k of `change` is set
// when e[base + 1 + k] differs from e[base + 2 + k]. Bits for bytes past the input are clear.
class Masks {
 public:
  // Calls `eachWord` after each 64 bits found, so that a chain of other work can run beside.
  template <typename EachWord>
  void Fill(const std::uint8_t* in, std::size_t base, std::size_t size, EachWord&& eachWord) {
    const std::uint8_t* const previous = in + base;
    const std::uint8_t* const first = previous + 1;
    const std::size_t available = size > base + 1 ? size - base - 1 : 0;
    const std::size_t count = available < kMaskBits ? available : kMaskBits;
    std::array<std::uint64_t, kMaskWords + 1> words{};
    std::size_t word = 0;
    for (; (word + 1) * 64 <= count; ++word) {
      words[word] = EqualToLeft64(first + word * 64);
      eachWord();
    }
    for (std::size_t k = word * 64; k < count; ++k) {
      if (first[k] == previous[k]) words[word] |= std::uint64_t{1} << (k % 64);
    }
    for (std::size_t w = 0; w < kMaskWords; ++w) {
      StoreLittleEndian64(equal_.data() + 8 * w, words[w]);
      StoreLittleEndian64(change_.data() + 8 * w, words[w] ^ (words[w] >> 1 | words[w + 1] << 63));
    }
  }

  // Bits k to k + 56 (at least) of either mask as bits 0 to 56; higher ones are clear or belong.
  std::uint64_t Equal(std::size_t k) const { return Window(equal_.data(), k); }
  std::uint64_t Change(std::size_t k) const { return Window(change_.data(), k); }

  // `same` for a packet at bit k whose first window holds no change.
  std::size_t LongSame(std::size_t k) const {
    constexpr std::uint64_t kStop = std::uint64_t{1} << kWindowBits;
    std::size_t same = kWindowBits + 1;
    for (std::size_t window = 1; window < 3 && same == window * kWindowBits + 1; ++window) {
      same += static_cast<std::size_t>(std::countr_zero(Change(k + window * kWindowBits) | kStop));
    }
    return same;
  }

 private:
  static std::uint64_t Window(const std::uint8_t* bits, std::size_t k) {
    return LoadLittleEndian64(bits + k / 8) >> (k % 8);
  }

  std::array<std::uint8_t, kMaskBytes> equal_{};
  std::array<std::uint8_t, kMaskBytes> change_{};
};

// The bytes that the inner sum takes for one segment, its packets' image bytes but for runs of
// zeros: a zero byte only turns the sum by 13 bits, 32 of them turn it full circle, so such a run
// leaves only its length modulo 32 of them. Packets copy up to kStepExcess bytes past their own.
constexpr std::size_t kZeroCircle = 32;
constexpr std::size_t kStepExcess = 16;
constexpr std::size_t kStepRoom = kSegment + 2 * kLongest + 2 * kStepExcess;

// The sums follow their data in lanes: the outer sum through the packets written before this
// segment, the inner sum through the steps of the segment before. Each lane takes a round of eight
// steps after each packet, and a long packet the rounds it adds, so that their serial chains run
// beside the packing, whose own chain is of other instructions, instead of after it.
constexpr std::size_t kLaneRound = 8;

// Eight steps of the inner sum, written out so that nothing but the chain lies between them.
template <std::size_t... kStep>
POMVALE_ALWAYS_INLINE std::uint32_t InnerSteps(std::uint32_t sum, const std::uint8_t* at,
                                               std::index_sequence<kStep...>) {
  ((sum = checksum_steps::InnerStep(sum, at[kStep])), ...);
  return sum;
}

struct Lanes {
  std::uint32_t outer = 0;
  const std::uint8_t* outerAt = nullptr;
  const std::uint8_t* outerLimit = nullptr;
  std::uint32_t inner = kInnerSeed;
  const std::uint8_t* innerAt = nullptr;
  const std::uint8_t* innerLimit = nullptr;

  // A round of eight steps of either lane, when it has as many left.
  POMVALE_ALWAYS_INLINE void OuterRound() {
    if (outerAt + kLaneRound <= outerLimit) {
      outer = checksum_steps::OuterSteps(outer, outerAt, std::make_index_sequence<kLaneRound>());
      outerAt += kLaneRound;
    }
  }
  POMVALE_ALWAYS_INLINE void InnerRound() {
    if (innerAt + kLaneRound <= innerLimit) {
      inner = InnerSteps(inner, innerAt, std::make_index_sequence<kLaneRound>());
      innerAt += kLaneRound;
    }
  }

  // Takes the inner lane to its end, the outer one beside it.
  void FinishInner() {
    while (innerAt < innerLimit) {
      inner = checksum_steps::InnerStep(inner, *innerAt);
      ++innerAt;
      if (outerAt < outerLimit) {
        outer = checksum_steps::OuterStep(outer, *outerAt);
        ++outerAt;
      }
    }
  }

  // Adds the inner steps in [from, to) after those still in the lane.
  void Absorb(const std::uint8_t* from, const std::uint8_t* to) {
    FinishInner();
    innerAt = from;
    innerLimit = to;
    FinishInner();
  }
};

// Calls the hook after every 10001 input bytes with the position of that byte; packets never pass
// more than one report mark, since they are far shorter than the interval.
class EncodeProgress {
 public:
  EncodeProgress(std::size_t size, float& progress, const ProgressHook& hook)
      : size_(static_cast<double>(size)), progress_(progress), hook_(hook) {}

  std::size_t NextMark() const { return nextMark_; }

  void Reached(std::size_t position) {
    if (position < nextMark_) return;
    progress_ = static_cast<float>(static_cast<double>(nextMark_) / size_);
    if (hook_) hook_();
    nextMark_ += kBytesPerEncodeReport;
  }

 private:
  double size_;
  float& progress_;
  const ProgressHook& hook_;
  std::size_t nextMark_ = kBytesPerEncodeReport;
};

// Length of the stretch of equal bytes at in[0], reading no more than `left` bytes.
std::size_t StretchLength(const std::uint8_t* in, std::size_t left) {
  std::size_t length = 1;
  for (; length + 64 <= left; length += 64) {
    const std::uint64_t equal = EqualToLeft64(in + length);
    if (equal != ~std::uint64_t{0}) {
      return length + static_cast<std::size_t>(std::countr_one(equal));
    }
  }
  while (length < left && in[length] == in[0]) ++length;
  return length;
}

// Every literal but a final one is followed by a run of at least two bytes or is 125 long, so
// packets never take more than four bytes per three input bytes, plus one.
std::size_t WorstPacketSize(std::size_t imageSize) {
  return imageSize + imageSize / 3 + 2;
}

void StoreLittleEndian32(std::uint8_t* at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The packing of one image, with the inner sum's steps and both lanes.
class Encoder {
 public:
  Encoder(const std::uint8_t* in, std::size_t size, std::uint8_t* out, EncodeProgress& report)
      : in_(in), size_(size), out_(out), report_(report) {
    lanes_.outerAt = out;
    lanes_.outerLimit = out;
    lanes_.innerAt = stepHalves_[1].data();
    lanes_.innerLimit = stepHalves_[1].data();
  }

  // Packs the packets that start before `stop`; with `withInner`, the inner sum takes their bytes.
  // Returns where the next packet starts.
  std::size_t Pack(std::size_t at, std::size_t stop, bool withInner) {
    const std::size_t copyEnd = size_ > kCopyReach ? size_ - kCopyReach : 0;
    while (at < stop) {
      const std::size_t base = at;
      // The lanes take a round per word of the masks: a segment behind long packets leaves them
      // far behind, and the masks' work alone would leave the processor idle beside them.
      masks_.Fill(in_, base, size_, [this] {
        lanes_.OuterRound();
        lanes_.InnerRound();
      });
      stepsStart_ = stepHalves_[half_].data();
      steps_ = stepsStart_;
      const std::size_t segmentEnd = base + kSegment < stop ? base + kSegment : stop;
      while (at < segmentEnd) {
        if (at >= copyEnd) {
          at = PackNearEnd(base, at);
          continue;
        }
        const std::size_t mark = report_.NextMark();
        std::size_t end = segmentEnd < copyEnd ? segmentEnd : copyEnd;
        if (mark < end) end = mark;
        at = withInner ? PackWide<true>(base, at, end) : PackWide<false>(base, at, end);
        // A long run stops the wide packing; it is measured on the image itself.
        if (at < end) at = PackStretch(at, stop, withInner);
        report_.Reached(at);
      }
      // The lanes move on to what this segment wrote; the inner lane's last half is taken first,
      // since the next segment writes its steps there.
      lanes_.FinishInner();
      lanes_.outerLimit = out_;
      lanes_.innerAt = stepsStart_;
      lanes_.innerLimit = steps_;
      half_ ^= 1;
    }
    return at;
  }

  // The inner sum of all that was packed with it.
  std::uint32_t Inner() {
    lanes_.FinishInner();
    return lanes_.inner;
  }

  // The outer sum of all packets, once the last is packed.
  std::uint32_t Outer() {
    lanes_.FinishInner();
    while (lanes_.outerAt < out_)
      lanes_.outer = checksum_steps::OuterStep(lanes_.outer, *lanes_.outerAt++);
    return lanes_.outer;
  }
  std::uint8_t* End() const { return out_; }

 private:
  template <bool kInner>
  std::size_t PackWide(std::size_t base, std::size_t at, std::size_t end);
  std::size_t PackStretch(std::size_t at, std::size_t stop, bool withInner);
  std::size_t PackNearEnd(std::size_t base, std::size_t at);

  const std::uint8_t* const in_;
  const std::size_t size_;
  std::uint8_t* out_;
  EncodeProgress& report_;
  Masks masks_;
  Lanes lanes_;
  std::array<std::array<std::uint8_t, kStepRoom>, 2> stepHalves_;
  std::size_t half_ = 0;
  std::uint8_t* stepsStart_ = nullptr;
  std::uint8_t* steps_ = nullptr;
};

// Packs from `at` while packets start before `end`, all with kCopyReach bytes after them; stops
// early at a run longer than a window. The loop has no branch that depends on the kind or length
// of a packet but those of long packets, and each lane takes a round per packet, and a long
// packet's lane the rounds it adds besides.
template <bool kInner>
std::size_t Encoder::PackWide(std::size_t base, std::size_t at, std::size_t end) {
  const std::uint8_t* const inBase = in_ + base;
  std::size_t r = at - base;
  const std::size_t rEnd = end - base;
  std::uint8_t* out = out_;
  std::uint8_t* steps = steps_;
  Lanes lanes = lanes_;
  while (r < rEnd) {
    const std::uint8_t* const from = inBase + r;
    const std::uint64_t run = masks_.Equal(r) & 1;
    std::size_t same = static_cast<std::size_t>(std::countr_zero(masks_.Change(r))) + 1;
    std::size_t count = same + run;
    if (same > kWindowBits) [[unlikely]] {
      if (run != 0) break;
      same = masks_.LongSame(r);
      count = same + 1 >= kLongest ? kLongest : same;
    }
    // The control byte is count - 1 for a literal and 1 - count for a run; a run writes one byte.
    const std::uint64_t runMask = 0 - run;
    const std::uint64_t less = count - 1;
    out[0] = static_cast<std::uint8_t>((less ^ runMask) - runMask);
    std::memcpy(out + 1, from, 32);
    const std::size_t literal = count & ~runMask;
    std::size_t outerRounds = 1;
    if (literal > 32) [[unlikely]] {
      std::memcpy(out + 33, from + 32, 96);
      outerRounds = (literal + kLaneRound - 1) / kLaneRound;
    }
    out += count + 1 - (less & runMask);
    std::size_t innerRounds = 0;
    if constexpr (kInner) {
      // The packet's image bytes, 16 at a time; a run of zeros keeps its length modulo 32.
      std::memcpy(steps, from, 16);
      const std::uint64_t zeroRun = run & static_cast<std::uint64_t>(from[0] == 0);
      const std::size_t taken = count & ~((0 - zeroRun) & ~std::uint64_t{kZeroCircle - 1});
      innerRounds = 1;
      if (taken > 16) [[unlikely]] {
        for (std::size_t k = 16; k < taken; k += 16) std::memcpy(steps + k, from + k, 16);
        innerRounds = (taken + kLaneRound - 1) / kLaneRound;
      }
      steps += taken;
    }
    // The two chains alternate round by round: a long one alone would fill the processor's
    // queues and keep the other from starting beside it.
    lanes.OuterRound();
    if constexpr (kInner) lanes.InnerRound();
    for (std::size_t round = 1; round < outerRounds || round < innerRounds; ++round) {
      if (round < outerRounds) lanes.OuterRound();
      if (round < innerRounds) lanes.InnerRound();
    }
    r += count;
  }
  out_ = out;
  steps_ = steps;
  lanes_ = lanes;
  return base + r;
}

// Packs the stretch of equal bytes at `at` as runs, while they start before `stop`, up to its last
// byte when that is alone (a literal starts there). Its steps for the inner sum join the others,
// but for a stretch of another byte than zero too long for the room left; the inner sum takes
// that one at once.
std::size_t Encoder::PackStretch(std::size_t at, std::size_t stop, bool withInner) {
  const std::uint8_t value = in_[at];
  const std::size_t start = at;
  std::size_t left = StretchLength(in_ + at, size_ - at);
  while (at < stop && left >= 2) {
    const std::size_t count = left < kLongest ? left : kLongest;
    out_[0] = static_cast<std::uint8_t>(1 - count);
    out_[1] = value;
    out_ += 2;
    at += count;
    left -= count;
    report_.Reached(at);
  }
  if (!withInner) return at;
  const std::size_t packed = at - start;
  const std::size_t taken = value == 0 ? packed % kZeroCircle : packed;
  const std::size_t used = static_cast<std::size_t>(steps_ - stepsStart_);
  if (used + taken + kStepExcess <= kStepRoom) {
    std::memset(steps_, value, taken);
    steps_ += taken;
    return at;
  }
  lanes_.Absorb(stepsStart_, steps_);
  steps_ = stepsStart_;
  for (std::size_t k = 0; k < packed; ++k)
    lanes_.inner = checksum_steps::InnerStep(lanes_.inner, value);
  return at;
}

// One packet near the end of the input, copied byte for byte.
std::size_t Encoder::PackNearEnd(std::size_t base, std::size_t at) {
  const std::size_t left = size_ - at;
  const std::size_t limit = left < kLongest ? left : kLongest;
  const std::size_t r = at - base;
  const bool run = (masks_.Equal(r) & 1) != 0;
  std::size_t same = static_cast<std::size_t>(std::countr_zero(masks_.Change(r))) + 1;
  if (same > kWindowBits) same = masks_.LongSame(r);
  const std::size_t count = same + 1 >= limit ? limit : same + (run ? 1 : 0);
  if (run) {
    out_[0] = static_cast<std::uint8_t>(1 - count);
    out_[1] = in_[at];
    out_ += 2;
  } else {
    out_[0] = static_cast<std::uint8_t>(count - 1);
    std::memcpy(out_ + 1, in_ + at, count);
    out_ += 1 + count;
  }
  at += count;
  report_.Reached(at);
  return at;
}

}  // namespace

void EncodeSave(MemoryStream& image, TrailerRule trailerRule, float& progress, SaveVariant variant,
                const ProgressHook& hook) {
  ByteBuffer& bytes = image.Buffer();
  const std::size_t size = bytes.size();
  ByteBuffer workStream;
  workStream.reserve(WorstPacketSize(size) + kTrailerSize + kCopyReach);
  EncodeProgress report(size, progress, hook);
  Encoder encoder(bytes.data(), size, workStream.data(), report);
  // An expansion image's last four bytes take its inner checksum before they are packed. All
  // that lies well before them (out of the packing's reach) is packed and summed; then the sum
  // takes the bytes up to the field, the field is stored and the rest is packed.
  std::size_t at = 0;
  if (variant == SaveVariant::kExpansion && size >= kTrailerSize) {
    const std::size_t field = size - kTrailerSize;
    at = encoder.Pack(0, field > 2 * kCopyReach ? field - 2 * kCopyReach : 0, true);
    const std::uint32_t inner =
        checksum_steps::ContinueInner(encoder.Inner(), bytes.data() + at, field - at);
    StoreLittleEndian32(bytes.data() + field, inner);
  }
  encoder.Pack(at, size, false);
  const std::uint32_t outer = encoder.Outer();
  workStream.resize(static_cast<std::size_t>(encoder.End() - workStream.data()));

  const std::uint32_t trailer = MakeTrailer(outer, trailerRule);
  std::array<std::uint8_t, kTrailerSize> trailerBytes;
  StoreLittleEndian32(trailerBytes.data(), trailer);
  workStream.insert(workStream.end(), trailerBytes.begin(), trailerBytes.end());
  image.Assign(std::move(workStream));
}

}  // namespace pomvale
