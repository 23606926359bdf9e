// Encoder: packets cut where the byte-at-a-time scanner cuts them, measured 16 bytes at once.
#include "codec/encoder.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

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
constexpr std::size_t kLongest = kLongestEncodedPacket;
constexpr std::size_t kStep = kBytes16Size;

// How far ahead of the scan the image is fetched into cache.
constexpr std::size_t kFetchAhead = 2048;
constexpr std::size_t kCacheLine = 64;

// How far the wide scan may read past a packet's first byte: the longest packet plus the rest of
// the sixteen bytes that hold its last byte.
constexpr std::size_t kWideReach = kLongest + kStep;

// Bit k set when in[k] equals in[k - 1], for k from 0 to 15.
std::uint32_t EqualToLeft(const std::uint8_t* in) {
  return EqualBytesMask16(in, in - 1);
}

// Length of the run of in[0], at most `limit`; in[1] equals in[0]. Reads up to kWideReach bytes.
// The scan steps by a constant, so that each next load waits for no count.
std::size_t RunLengthWide(const std::uint8_t* in, std::size_t limit) {
  std::size_t length = 1;
  for (;;) {
    const std::uint32_t equal = EqualToLeft(in + length);
    if (equal != 0xFFFFu || length + kStep >= limit) {
      length += static_cast<std::size_t>(std::countr_one(equal));
      break;
    }
    length += kStep;
  }
  return length < limit ? length : limit;
}

// Offset of the first byte j in (0, limit) equal to its left neighbour, or `limit` when there is
// none. Reads up to kWideReach bytes.
std::size_t FirstEqualPairWide(const std::uint8_t* in, std::size_t limit) {
  std::size_t offset = 1;
  for (;;) {
    const std::uint32_t equal = EqualToLeft(in + offset);
    if (equal != 0 || offset + kStep >= limit) {
      offset += static_cast<std::size_t>(std::countr_zero(equal | 0x10000u));
      break;
    }
    offset += kStep;
  }
  return offset < limit ? offset : limit;
}

// The same two measures a byte at a time, reading only in[0, limit), for the end of the image.
std::size_t RunLengthNear(const std::uint8_t* in, std::size_t limit) {
  std::size_t length = 1;
  while (length < limit && in[length] == in[0]) ++length;
  return length;
}
std::size_t FirstEqualPairNear(const std::uint8_t* in, std::size_t limit) {
  std::size_t offset = 1;
  while (offset < limit && in[offset] != in[offset - 1]) ++offset;
  return offset;
}

// One packet: a run of `count` copies of its first byte, or a literal of `count` bytes.
struct Packet {
  bool run;
  std::size_t count;
};

// The packet that starts at in[0], with `left` bytes of input from there (left >= 1).
Packet NextPacket(const std::uint8_t* in, std::size_t left) {
  const std::size_t limit = left < kLongest ? left : kLongest;
  const bool wide = left >= kWideReach;
  if (left >= 2 && in[1] == in[0]) {
    return {true, wide ? RunLengthWide(in, limit) : RunLengthNear(in, limit)};
  }
  const std::size_t pair = wide ? FirstEqualPairWide(in, limit) : FirstEqualPairNear(in, limit);
  // A pair found opens a run at its first byte; otherwise the literal takes all it may.
  return {false, pair < limit ? pair - 1 : limit};
}

// Writes the packet for the `packet.count` input bytes at `in` and returns the position after
// it. `wide` says that 128 bytes from `in` may be read; the copy may then write up to 128 bytes.
std::uint8_t* WritePacket(std::uint8_t* out, const std::uint8_t* in, const Packet& packet,
                          bool wide) {
  constexpr std::size_t kShortLiteral = 16;
  constexpr std::size_t kLongLiteral = 128;
  if (packet.run) {
    out[0] = static_cast<std::uint8_t>(1 - static_cast<int>(packet.count));
    out[1] = in[0];
    return out + 2;
  }
  out[0] = static_cast<std::uint8_t>(packet.count - 1);
  // Fixed-size copies where the input allows them; the block has room for the excess.
  if (!wide) {
    std::memcpy(out + 1, in, packet.count);
  } else if (packet.count <= kShortLiteral) {
    std::memcpy(out + 1, in, kShortLiteral);
  } else {
    std::memcpy(out + 1, in, kLongLiteral);
  }
  return out + 1 + packet.count;
}

// Packets gather in a small block that stays in cache and joins the file when full. The write
// position stays with the caller's loop (a member would be reloaded after every byte store).
class PacketBlock {
 public:
  explicit PacketBlock(ByteBuffer& file) : file_(file) {}

  std::uint8_t* Start() { return block_.data(); }
  const std::uint8_t* Limit() const { return block_.data() + kBlock; }

  // Appends the packets up to `out` to the file; returns the start of the emptied block.
  std::uint8_t* Flush(const std::uint8_t* out) {
    file_.insert(file_.end(), static_cast<const std::uint8_t*>(block_.data()), out);
    return block_.data();
  }

 private:
  static constexpr std::size_t kBlock = 16384;
  // The last packet may start just before the limit and its copy reach 129 bytes on.
  static constexpr std::size_t kRoom = 1 + 128;

  ByteBuffer& file_;
  std::array<std::uint8_t, kBlock + kRoom> block_;
};

// The outer sum of the packets and, for an expansion image, the inner sum of the image bytes,
// carried along packet by packet. Each sum is one serial chain of two instructions per byte;
// taken beside the packing, whose own work is of another kind, the processor runs them side by
// side, so they cost little time and no second thread.
struct RunningSums {
  std::uint32_t outer = 0;
  std::uint32_t inner = kInnerSeed;

  // Adds the packet just written at `packetBytes` (its control byte, then its data) for the
  // `packet.count` image bytes at `image`; the inner sum only when `withInner`.
  void Add(const std::uint8_t* packetBytes, const std::uint8_t* image, const Packet& packet,
           bool withInner) {
    outer = checksum_steps::OuterStep(outer, packetBytes[0]);
    if (packet.run) {
      outer = checksum_steps::OuterStep(outer, packetBytes[1]);
      if (!withInner) return;
      // A zero byte only turns the inner sum by 13 bits, so a run of zeros is one turn.
      if (image[0] == 0) {
        inner = std::rotl(inner, static_cast<int>((13 * packet.count) % 32));
      } else {
        for (std::size_t k = 0; k < packet.count; ++k)
          inner = checksum_steps::InnerStep(inner, image[0]);
      }
      return;
    }
    if (!withInner) {
      outer = checksum_steps::ContinueOuter(outer, image, packet.count);
      return;
    }
    // One loop for both chains, so that they run side by side.
    for (std::size_t k = 0; k < packet.count; ++k) {
      outer = checksum_steps::OuterStep(outer, image[k]);
      inner = checksum_steps::InnerStep(inner, image[k]);
    }
  }
};

// Calls the hook after every 10001 input bytes with the position of that byte; packets never pass
// more than one report mark, since they are far shorter than the interval.
class EncodeProgress {
 public:
  EncodeProgress(std::size_t size, float& progress, const ProgressHook& hook)
      : size_(static_cast<double>(size)), progress_(progress), hook_(hook) {}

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

// Every literal but a final one is followed by a run of at least two bytes or is 125 long, so
// packets never take more than four bytes per three input bytes, plus one.
std::size_t WorstPacketSize(std::size_t imageSize) {
  return imageSize + imageSize / 3 + 2;
}

void StoreLittleEndian32(std::uint8_t* at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

void EncodeSave(MemoryStream& image, TrailerRule trailerRule, float& progress, SaveVariant variant,
                const ProgressHook& hook) {
  ByteBuffer& bytes = image.Buffer();
  const std::uint8_t* const in = bytes.data();
  const std::size_t size = bytes.size();
  ByteBuffer workStream;
  workStream.reserve(WorstPacketSize(size) + kTrailerSize);
  PacketBlock block(workStream);
  std::uint8_t* out = block.Start();
  EncodeProgress report(size, progress, hook);
  RunningSums sums;
  // An expansion image's last four bytes take its inner checksum before they are packed. All
  // that lies well before them (out of the scanner's reach) is packed and summed; then the sum
  // takes the bytes up to the field, the field is stored and the rest is packed.
  bool refresh = variant == SaveVariant::kExpansion && size >= kTrailerSize;
  const std::size_t field = size - (refresh ? kTrailerSize : 0);
  std::size_t stop = size;
  if (refresh) stop = field >= kWideReach ? field - kWideReach + 1 : 0;
  std::size_t at = 0;
  for (;;) {
    while (at < stop) {
      const std::size_t left = size - at;
      // The image is fetched well ahead of the scan, which would otherwise wait on each line.
      // A full run takes two lines, so two are asked for per packet.
      if (left > kFetchAhead + kCacheLine) {
        PrefetchForRead(in + at + kFetchAhead);
        PrefetchForRead(in + at + kFetchAhead + kCacheLine);
      }
      const Packet packet = NextPacket(in + at, left);
      std::uint8_t* const written = out;
      out = WritePacket(out, in + at, packet, left >= kWideReach);
      sums.Add(written, in + at, packet, refresh);
      if (out >= block.Limit()) out = block.Flush(out);
      at += packet.count;
      report.Reached(at);
    }
    if (stop == size) break;
    sums.inner = checksum_steps::ContinueInner(sums.inner, in + at, field - at);
    StoreLittleEndian32(bytes.data() + field, sums.inner);
    stop = size;
    refresh = false;
  }
  block.Flush(out);

  const std::uint32_t trailer = MakeTrailer(sums.outer, trailerRule);
  std::array<std::uint8_t, kTrailerSize> trailerBytes;
  StoreLittleEndian32(trailerBytes.data(), trailer);
  workStream.insert(workStream.end(), trailerBytes.begin(), trailerBytes.end());
  image.Assign(std::move(workStream));
}

}  // namespace pomvale
