// Decoder: one pass that copies literals and fills runs into an image reserved ahead.
#include "codec/decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "codec/byte_buffer.h"
#include "codec/checksum.h"
#include "codec/checksum_steps.h"
#include "codec/large_pages.h"
#include "codec/portability.h"
#include "codec/save_variant.h"

namespace pomvale {

namespace {

// Packets are written in 16-byte chunks, which may pass the packet's end: into room kept beyond
// the image's end, and for literals into file bytes that the fast path knows to exist.
constexpr std::size_t kChunk = 16;
// The longest packet's output rounded up to whole chunks.
constexpr std::size_t kRoom = (kLongestRun + kChunk - 1) / kChunk * kChunk;
// The most input one packet takes: a literal of 128 and its control byte.
constexpr std::size_t kLongestAdvance = 129;
// Packets starting this close to the end of the file take the careful path.
constexpr std::size_t kCarefulTail = kRoom + 1;
// Room first reserved: the most the file can unpack to (LargestDecodedSize) while that is
// within kLargestGuess, so that such an image never grows. A larger file gets eight times its size,
// what saves pack to and more, up to the same limit: an image that outgrows it is measured and
// copied into a larger block once, and a guess that falls short does so early, while the copy is
// small. Reserving touches no memory. The limit is the largest block that the C library keeps for
// reuse, with the room beyond the image: an image within it comes from the block that the one
// before it left, and not fresh from the system with every page faulted in anew.
constexpr std::size_t kGuessedPacking = 8;
constexpr std::size_t kLargestGuess = kLargestReusedBlock - kRoom;
constexpr std::size_t kPrefetchDistance = 1024;

static_assert(kChunk == kBytes16Size);

// Copies that a run control byte gives: 1 - c with c signed, so 0xFF gives 2 and 0x80 gives 129;
// for 0x00, a literal of one byte, it gives 1. Widened once, as the byte is read.
constexpr std::size_t RunLength(std::uint8_t control) {
  return static_cast<std::size_t>(1 - static_cast<std::int64_t>(static_cast<std::int8_t>(control)));
}

// Where packets may start: while at least five bytes (control and trailer) remain.
std::size_t PacketAreaEnd(std::size_t fileSize) {
  return fileSize > kTrailerSize ? fileSize - kTrailerSize : 0;
}

// Where the fast path stops: from here on a packet could reach the end of the file.
std::size_t FastAreaEnd(std::size_t fileSize) {
  const std::size_t fast = fileSize > kCarefulTail ? fileSize - kCarefulTail : 0;
  const std::size_t end = PacketAreaEnd(fileSize);
  return fast < end ? fast : end;
}

// Bytes that the packet at `at` produces and takes, near the end of the file: a literal keeps
// only the bytes that exist and a run without its data byte produces nothing.
struct CarefulPacket {
  std::size_t count;
  std::size_t advance;
};
CarefulPacket MeasureCarefully(std::span<const std::uint8_t> file, std::size_t at) {
  const std::uint8_t control = file[at];
  const std::size_t left = file.size() - at - 1;
  if (control <= 0x7F) {
    const std::size_t count = std::size_t{control} + 1 < left ? std::size_t{control} + 1 : left;
    return {count, count + 1};
  }
  if (left == 0) return {0, 1};
  return {RunLength(control), 2};
}

// The number of bytes that the packets from `in` to the end of the packet area decode to.
std::size_t DecodedSize(std::span<const std::uint8_t> file, std::size_t in) {
  const std::size_t fastEnd = FastAreaEnd(file.size());
  const std::size_t end = PacketAreaEnd(file.size());
  std::size_t out = 0;
  while (in < fastEnd) {
    // Only control bytes are read here, each packet's position hangs on the one before, and long
    // literals leave the stride too sparse for the hardware to fetch ahead on its own.
    PrefetchForRead(file.data() + in + kPrefetchDistance);
    const std::uint8_t control = file[in];
    if (control <= 0x7F) {
      out += std::size_t{control} + 1;
      in += std::size_t{control} + 2;
    } else {
      out += RunLength(control);
      in += 2;
    }
  }
  while (in < end) {
    const CarefulPacket packet = MeasureCarefully(file, in);
    out += packet.count;
    in += packet.advance;
  }
  return out;
}

void CopyInChunks(std::uint8_t* out, const std::uint8_t* in, std::size_t count) {
  for (std::size_t done = 0; done < count; done += kChunk)
    std::memcpy(out + done, in + done, kChunk);
}

// Sixteen copies of each byte value. A short run's first chunk is one load from here: building it
// from the byte took several steps on the path that every short packet takes.
struct RepeatedBytesTable {
  alignas(kChunk) std::uint8_t rows[256][kChunk];
};
constexpr RepeatedBytesTable MakeRepeatedBytesTable() {
  RepeatedBytesTable table{};
  for (std::size_t value = 0; value < 256; ++value)
    for (std::size_t k = 0; k < kChunk; ++k)
      table.rows[value][k] = static_cast<std::uint8_t>(value);
  return table;
}
constexpr RepeatedBytesTable kRepeatedBytes = MakeRepeatedBytesTable();

void FillFirstChunk(std::uint8_t* out, std::uint8_t value) {
  std::memcpy(out, kRepeatedBytes.rows[value], kChunk);
}

void FillInChunks(std::uint8_t* out, std::uint8_t value, std::size_t count) {
  const Bytes16 repeated = RepeatedBytes16(value);
  for (std::size_t done = 0; done < count; done += kChunk)
    std::memcpy(out + done, &repeated, kChunk);
}

// The decoded image, written through a pointer that the decoding loop keeps (a member would be
// reloaded after every byte store). Its bytes are not cleared: every byte up to the last packet's
// end is written by a packet, and what chunks write past it is cut off. Past the limit, fewer
// than kRoom bytes remain.
class GrowingImage {
 public:
  explicit GrowingImage(std::span<const std::uint8_t> file) : file_(file) {
    const std::size_t most = LargestDecodedSize(file.size());
    const std::size_t guess = std::min(file.size() * kGuessedPacking, kLargestGuess);
    Resize((most <= kLargestGuess ? most : guess) + kRoom);
  }

  std::uint8_t* Start() { return bytes_.data(); }
  const std::uint8_t* Limit() const { return bytes_.data() + bytes_.size() - kRoom; }

  // Makes room after `out` and returns it as moved; `in` is where the next packet starts, to
  // measure the rest of the image.
  std::uint8_t* Grow(std::uint8_t* out, std::size_t in) {
    const std::size_t written = static_cast<std::size_t>(out - bytes_.data());
    bytes_.resize(written);
    Resize(written + DecodedSize(file_, in) + kRoom);
    return bytes_.data() + written;
  }

  // The image, ending at `out`.
  ByteBuffer Take(const std::uint8_t* out) {
    bytes_.resize(static_cast<std::size_t>(out - bytes_.data()));
    return std::move(bytes_);
  }

 private:
  // New memory is asked to come in large pages before it is first written, also when the image
  // outgrows its block and the bytes so far are copied into a larger one: a new process, or a
  // block too large for the C library to keep, would otherwise fault in a small page for every
  // 4 KiB of the image.
  void Resize(std::size_t size) {
    if (size > bytes_.capacity()) {
      ByteBuffer larger;
      larger.reserve(size);
      AdviseLargePages(larger.data(), larger.capacity());
      larger.assign(bytes_.begin(), bytes_.end());
      bytes_ = std::move(larger);
    }
    bytes_.resize(size);
  }

  std::span<const std::uint8_t> file_;
  ByteBuffer bytes_;
};

// Counts packets and reports after every 5001 of them, with the input position after the last.
class DecodeProgress {
 public:
  DecodeProgress(std::size_t size, float& progress, const ProgressHook& hook)
      : size_(static_cast<double>(size)), progress_(progress), hook_(hook) {}

  std::size_t PacketsUntilReport() const {
    return static_cast<std::size_t>(kPacketsPerDecodeReport - packets_);
  }

  // `count` packets, at most PacketsUntilReport, ended at `position`.
  void PacketsDone(std::size_t count, std::size_t position) {
    packets_ += static_cast<int>(count);
    if (packets_ < kPacketsPerDecodeReport) return;
    progress_ = static_cast<float>(static_cast<double>(position) / size_);
    if (hook_) hook_();
    packets_ = 0;
  }

 private:
  double size_;
  float& progress_;
  const ProgressHook& hook_;
  int packets_ = 0;
};

// What the decoding loop tells the sums about each packet: Ahead before it looks at the packet's
// kind, Literal or Run once it has written it, and FileEnd while the file is still there.
struct NoSum {
  void Ahead() {}
  void Literal(const std::uint8_t*, std::size_t) {}
  void Run(std::uint8_t, std::size_t) {}
  void FileEnd() {}
};

// The inner checksum of every byte written. A zero byte only turns the sum by 13 bits, so a run of
// zeros takes one turn; the other bytes take their steps on a chain of their own, which the
// processor runs beside the copying.
class InnerSum {
 public:
  void Ahead() {}
  void Literal(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) sum_ = checksum_steps::InnerStep(sum_, bytes[i]);
  }
  void Run(std::uint8_t value, std::size_t count) {
    constexpr std::size_t kTurnPerZero = 13;
    constexpr std::size_t kBits = 32;
    if (value == 0) {
      sum_ = std::rotl(sum_, static_cast<int>(count * kTurnPerZero % kBits));
      return;
    }
    for (std::size_t i = 0; i < count; ++i) sum_ = checksum_steps::InnerStep(sum_, value);
  }

  void FileEnd() {}

  // The sum over all but the image's last four bytes, where an expansion image keeps it.
  std::uint32_t Of(std::span<const std::uint8_t> image) const {
    if (image.size() <= kTrailerSize) return kInnerSeed;
    std::uint32_t sum = sum_;
    for (std::size_t i = 1; i <= kTrailerSize; ++i) {
      sum = checksum_steps::InnerStepBack(sum, image[image.size() - i]);
    }
    return sum;
  }

 private:
  std::uint32_t sum_ = kInnerSeed;
};

// The outer checksum of the file, stepped two bytes further at every packet, before the loop
// branches on the packet's kind: a mispredicted branch then throws none of the steps away, and
// the steps, a serial chain two cycles a byte, fill the time that such a branch costs. Packets
// take more bytes than that, and what is left when they end is summed in one go in the form that
// takes a byte a cycle: at more bytes a packet the chain would take the issue slots that the
// packets need. The image's own sum, if any, goes along with it.
template <typename ImageSum>
class FileSums {
 public:
  explicit FileSums(std::span<const std::uint8_t> file)
      : at_(file.data()), end_(file.data() + PacketAreaEnd(file.size())) {}

  POMVALE_ALWAYS_INLINE void Ahead() {
    if (static_cast<std::size_t>(end_ - at_) >= kStride) {
      outer_ = checksum_steps::OuterSteps(outer_, at_, std::make_index_sequence<kStride>());
      at_ += kStride;
    }
  }
  void Literal(const std::uint8_t* bytes, std::size_t count) { image_.Literal(bytes, count); }
  void Run(std::uint8_t value, std::size_t count) { image_.Run(value, count); }
  void FileEnd() {
    outer_ = checksum_steps::ContinueOuter(outer_, at_, static_cast<std::size_t>(end_ - at_));
    at_ = end_;
  }

  std::uint32_t Outer() const { return outer_; }
  const ImageSum& Image() const { return image_; }

 private:
  static constexpr std::size_t kStride = 2;
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint32_t outer_ = 0;
  ImageSum image_;
};

template <typename Sum>
std::uint32_t Decode(MemoryStream& saveData, float& progress, const ProgressHook& hook, Sum& sum) {
  const std::span<const std::uint8_t> file = saveData.Bytes();
  GrowingImage workStream(file);
  std::uint8_t* out = workStream.Start();
  const std::uint8_t* limit = workStream.Limit();
  DecodeProgress report(file.size(), progress, hook);

  const std::size_t fastEnd = FastAreaEnd(file.size());
  const std::size_t end = PacketAreaEnd(file.size());
  std::size_t in = 0;
  while (in < fastEnd) {
    if (out >= limit) {
      out = workStream.Grow(out, in);
      limit = workStream.Limit();
    }
    // A batch ends where the next report is due and holds no more packets than are sure to start
    // in the fast area or to start before the image's limit, so that its packets need none of
    // these tests. With no call left inside it, the loop keeps all it needs in registers.
    const std::size_t sureToStart = (fastEnd - in + kLongestAdvance - 1) / kLongestAdvance;
    const std::size_t sureToFit =
        (static_cast<std::size_t>(limit - out) + kLongestRun - 1) / kLongestRun;
    const std::size_t batch = std::min({sureToStart, sureToFit, report.PacketsUntilReport()});
    const std::uint8_t* at = file.data() + in;
    for (std::size_t left = batch; left != 0; --left) {
      const std::uint8_t control = at[0];
      sum.Ahead();
      // A one-byte literal is a run of one: both take two bytes, so the next packet's start need
      // not wait for this control byte to be read.
      if (static_cast<std::uint8_t>(control - 1) >= 0x7F) [[likely]] {
        const std::size_t count = RunLength(control);
        FillFirstChunk(out, at[1]);
        if (count > kChunk) FillInChunks(out + kChunk, at[1], count - kChunk);
        sum.Run(at[1], count);
        out += count;
        at += 2;
      } else {
        const std::size_t count = std::size_t{control} + 1;
        CopyInChunks(out, at + 1, count);
        sum.Literal(at + 1, count);
        out += count;
        at += count + 1;
      }
    }
    in = static_cast<std::size_t>(at - file.data());
    report.PacketsDone(batch, in);
  }
  while (in < end) {
    if (out >= limit) {
      out = workStream.Grow(out, in);
      limit = workStream.Limit();
    }
    const std::uint8_t control = file[in];
    const std::uint8_t* const data = file.data() + in + 1;
    sum.Ahead();
    const CarefulPacket packet = MeasureCarefully(file, in);
    if (control <= 0x7F) {
      std::memcpy(out, data, packet.count);
      sum.Literal(data, packet.count);
    } else if (packet.count > 0) {
      std::memset(out, data[0], packet.count);
      sum.Run(data[0], packet.count);
    }
    out += packet.count;
    in += packet.advance;
    report.PacketsDone(1, in);
  }

  const std::uint32_t trailer = ReadLittleEndian32(file, in);
  sum.FileEnd();
  progress = 0.0f;
  saveData.Assign(workStream.Take(out));
  return trailer;
}

}  // namespace

std::uint32_t DecodeSave(MemoryStream& saveData, float& progress, const ProgressHook& hook) {
  NoSum none;
  return Decode(saveData, progress, hook, none);
}

std::uint32_t DecodeSave(MemoryStream& saveData, float& progress, const ProgressHook& hook,
                         std::uint32_t& innerChecksum) {
  InnerSum inner;
  const std::uint32_t trailer = Decode(saveData, progress, hook, inner);
  innerChecksum = inner.Of(saveData.Bytes());
  return trailer;
}

DecodedFile DecodeSummingFile(MemoryStream& saveData, bool sumImage) {
  float progress = 0.0f;
  DecodedFile decoded;
  if (sumImage) {
    FileSums<InnerSum> sums(saveData.Bytes());
    decoded.trailer = Decode(saveData, progress, {}, sums);
    decoded.outerChecksum = sums.Outer();
    decoded.innerChecksum = sums.Image().Of(saveData.Bytes());
  } else {
    FileSums<NoSum> sums(saveData.Bytes());
    decoded.trailer = Decode(saveData, progress, {}, sums);
    decoded.outerChecksum = sums.Outer();
  }
  return decoded;
}

std::size_t DecodedImageSize(std::span<const std::uint8_t> file) {
  return DecodedSize(file, 0);
}

}  // namespace pomvale
