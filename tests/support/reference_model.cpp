// The plain model: one byte at a time, written straight from the format's rules, with no shortcuts.
#include "support/reference_model.h"

#include <array>

namespace pomvale::test {
namespace {

// Packs an image into run-length packets and unpacks it again, computes the two checksums, and
// walks the tile lists of a decoded image. Encoding seals a copy of the image, feeds it through
// Scanner, then appends a trailer computed from the packet bytes. Decoding hands back the trailer
// without checking it, which is left to ModelValidate. The plain and the stream entry points share
// the same packet loops and differ in the callback that counts progress.
constexpr std::uint32_t kBase = 108156;
constexpr std::uint32_t kExpansion = 110001;

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

// Drops the carry out of the low byte, so the upper 24 bits stay as they were: 0x1FF plus 2 gives
// 0x101, not 0x201.
std::uint32_t AddLow(std::uint32_t sum, std::uint8_t byte) {
  const std::uint32_t low = (sum + byte) & 0xFFu;
  return (sum & ~0xFFu) | low;
}

std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint32_t byte = at + i < bytes.size() ? bytes[at + i] : 0;
    value |= byte << (8 * i);
  }
  return value;
}

// Scanner of the encoder, with its 125-byte buffer numbered from 1 as in the format's description.
class Scanner {
 public:
  // State 0 holds at most one pending byte, state 1 a run of equal bytes counted in run_, and
  // state 2 a literal stretch counted in len_. For A A B the second A moves to state 1 with run_
  // 2; B then writes the packet 0xFF A and waits alone in state 0.
  void Feed(std::uint8_t d) {
    switch (state_) {
      case 0:
        if (len_ == 0) {
          buffer_[1] = d;
          len_ = 1;
          run_ = 1;
        } else if (d == buffer_[1]) {
          run_ = 2;
          state_ = 1;
        } else {
          len_ = 2;
          buffer_[2] = d;
          state_ = 2;
        }
        break;
      case 1:
        if (d == buffer_[1]) {
          run_ = run_ + 1;
          if (run_ == 125) {
            WriteRun(1, 125);
            Reset();
          }
        } else {
          WriteRun(1, run_);
          buffer_[1] = d;
          len_ = 1;
          run_ = 1;
          state_ = 0;
        }
        break;
      default:
        if (d == buffer_[len_]) {
          // The last literal belongs to the new run, so it is taken back before the stretch is
          // written. For A B B the stretch shrinks to A, written as 0x00 A, and the run starts at
          // 2. Here len_ is at least 2, so a byte is left to write.
          len_ = len_ - 1;
          WriteRun(2, len_);
          buffer_[1] = d;
          len_ = 1;
          run_ = 2;
          state_ = 1;
        } else {
          len_ = len_ + 1;
          buffer_[len_] = d;
          if (len_ == 125) {
            WriteRun(2, 125);
            Reset();
          }
        }
        break;
    }
  }

  std::vector<std::uint8_t> Finish() {
    // States 0 and 2 both flush len_ literals; an empty image has len_ 0 and yields no packets.
    // The output is moved out, so call this once, after the last Feed.
    WriteRun(state_, state_ == 1 ? run_ : len_);
    return std::move(out_);
  }

 private:
  void Reset() {
    state_ = 0;
    len_ = 0;
    run_ = 0;
  }

  void WriteRun(int state, int n) {
    if (state == 1) {
      out_.push_back(static_cast<std::uint8_t>((256 + 1 - n) % 256));
      out_.push_back(buffer_[1]);
      return;
    }
    // Without this, n - 1 would become control byte 0xFF, which announces a run.
    if (n == 0) return;
    out_.push_back(static_cast<std::uint8_t>(n - 1));
    for (int i = 1; i <= n; ++i) out_.push_back(buffer_[i]);
  }

  int state_ = 0;
  int len_ = 0;
  int run_ = 0;
  std::array<std::uint8_t, 126> buffer_{};
  std::vector<std::uint8_t> out_;
};

// The packet loop; `afterPacket` is given the read position after each packet.
template <class AfterPacket>
ModelDecoded DecodePackets(std::span<const std::uint8_t> file, AfterPacket afterPacket) {
  ModelDecoded decoded;
  const std::size_t size = file.size();
  std::size_t in = 0;
  // The size test comes first because size - 4 would wrap for a shorter file. The limit is checked
  // only between packets, so a damaged last packet can read into the trailer; endsAtTrailer is
  // then false.
  while (size > 4 && in < size - 4) {
    const std::uint8_t control = file[in++];
    ++decoded.packets;
    if (control < 0x80) {
      for (int i = 0; i <= control && in < size; ++i) decoded.image.push_back(file[in++]);
    } else if (in < size) {
      const std::uint8_t value = file[in++];
      const int copies = 1 - static_cast<int>(control) + 256;
      decoded.image.insert(decoded.image.end(), static_cast<std::size_t>(copies), value);
    }
    afterPacket(in);
  }
  decoded.endsAtTrailer = size >= 4 && in == size - 4;
  // Read where the packets ended, not from the last four bytes: in a 10-byte file whose packets
  // end at 8, it is bytes 8 and 9 with zeros above.
  decoded.trailer = ReadLe32(file, in);
  return decoded;
}

// The scanner over the image; `afterByte` is given the count of bytes read after each one.
template <class AfterByte>
std::vector<std::uint8_t> EncodePackets(std::span<const std::uint8_t> image, AfterByte afterByte) {
  Scanner scanner;
  for (std::size_t i = 0; i < image.size(); ++i) {
    scanner.Feed(image[i]);
    afterByte(i + 1);
  }
  return scanner.Finish();
}

// Every `period` + 1 steps, the fraction `done` / `total` goes to `progress` and the hook runs.
class ProgressCounter {
 public:
  ProgressCounter(int period, std::size_t total, float& progress, const ProgressHook& hook)
      : period_(period), total_(total), progress_(progress), hook_(hook) {}

  void Step(std::size_t done) {
    if (++counter_ <= period_) return;
    progress_ = static_cast<float>(static_cast<double>(done) / static_cast<double>(total_));
    if (hook_) hook_();
    counter_ = 0;
  }

 private:
  int period_;
  std::size_t total_;
  float& progress_;
  const ProgressHook& hook_;
  int counter_ = 0;
};

void ReplaceContent(MemoryStream& stream, std::span<const std::uint8_t> content) {
  stream.Clear();
  for (const std::uint8_t byte : content) stream.WriteByte(byte);
}

void AppendLe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::uint32_t ModelOuterChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t sum = 0;
  for (const std::uint8_t b : bytes) sum = RotateLeft(AddLow(sum, b), 3);
  return sum;
}

std::uint32_t ModelInnerChecksum(std::span<const std::uint8_t> image) {
  std::uint32_t sum = 49;
  // Writing the bound as i + 4 avoids a wrap for images under 4 bytes; with 4 bytes or fewer the
  // seed is returned.
  for (std::size_t i = 0; i + 4 < image.size(); ++i) sum = AddLow(RotateLeft(sum, 13), image[i]);
  return sum;
}

bool ModelIsTd4Target(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  for (std::size_t i = dot + 1; i < path.size(); ++i) {
    if (path[i] == '\\' || path[i] == ':' || path[i] == '/') return false;
  }
  // Longer extensions are cut, so park.td4x passes; a trailing dot gives an empty view, which the
  // size test rejects before it is indexed.
  const std::string_view extension = path.substr(dot + 1, 3);
  if (extension.size() != 3) return false;
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return upper(extension[0]) == 'T' && upper(extension[1]) == 'D' && extension[2] == '4';
}

std::optional<SaveVariant> ModelValidate(std::span<const std::uint8_t> file) {
  if (file.size() <= 50) return std::nullopt;
  const std::uint32_t trailer = ReadLe32(file, file.size() - 4);
  const std::uint32_t sum = ModelOuterChecksum(file.first(file.size() - 4));
  // The addends differ, so at most one test can match; a track design trailer, with kBase
  // subtracted, matches neither.
  if (static_cast<std::uint32_t>(sum + kBase) == trailer) return SaveVariant::kBase;
  if (static_cast<std::uint32_t>(sum + kExpansion) == trailer) return SaveVariant::kExpansion;
  return std::nullopt;
}

std::vector<std::uint8_t> ModelSealedImage(std::span<const std::uint8_t> image,
                                           SaveVariant variant) {
  std::vector<std::uint8_t> sealed(image.begin(), image.end());
  if (variant == SaveVariant::kExpansion && sealed.size() >= 4) {
    // The checksum skips the last four bytes, so the old field does not affect the new value and
    // sealing twice gives the same image.
    const std::uint32_t inner = ModelInnerChecksum(sealed);
    for (std::size_t i = 0; i < 4; ++i) {
      sealed[sealed.size() - 4 + i] = static_cast<std::uint8_t>(inner >> (8 * i));
    }
  }
  return sealed;
}

ModelDecoded ModelDecode(std::span<const std::uint8_t> file) {
  return DecodePackets(file, [](std::size_t) {});
}

std::vector<std::uint8_t> ModelEncodePackets(std::span<const std::uint8_t> image) {
  return EncodePackets(image, [](std::size_t) {});
}

std::uint32_t ModelTrailer(std::uint32_t checksum, TrailerRule rule) {
  switch (rule) {
    case TrailerRule::kBase:
      return checksum + kBase;
    case TrailerRule::kExpansion:
      return checksum + kExpansion;
    case TrailerRule::kTrackDesign:
      return checksum - kBase;
  }
  return checksum;
}

void ModelEncodeSave(MemoryStream& image, TrailerRule trailer, float& progress, SaveVariant variant,
                     const ProgressHook& hook) {
  const std::vector<std::uint8_t> sealed = ModelSealedImage(image.Bytes(), variant);
  ProgressCounter counter(10000, sealed.size(), progress, hook);
  std::vector<std::uint8_t> file =
      EncodePackets(sealed, [&](std::size_t done) { counter.Step(done); });
  // The checksum covers the packets alone, so it is taken before the trailer bytes are added.
  AppendLe32(file, ModelTrailer(ModelOuterChecksum(file), trailer));
  ReplaceContent(image, file);
}

void ModelDecodeSave(MemoryStream& saveData, std::uint32_t& trailer, float& progress,
                     const ProgressHook& hook) {
  ProgressCounter counter(5000, saveData.Size(), progress, hook);
  const ModelDecoded decoded =
      DecodePackets(saveData.Bytes(), [&](std::size_t position) { counter.Step(position); });
  trailer = decoded.trailer;
  progress = 0.0f;
  ReplaceContent(saveData, decoded.image);
}

ModelTileList ModelWalkTile(std::span<const std::uint8_t> image, std::size_t at) {
  ModelTileList list;
  list.bytes.offset = at;
  for (int slot = 0;; ++slot) {
    // Tested before the image bound, so 64 unflagged elements count as too long even when the
    // image ends right after them.
    if (slot == 64) {
      list.bytes.length = 64 * 8;
      list.verdict = ModelMapVerdict::kTileTooLong;
      return list;
    }
    if (at + 8 > image.size()) {
      // A partial element is kept too: in a 100-byte image, an unflagged list from offset 16
      // yields 84 bytes, ten elements and a half. A start beyond the end yields 0.
      const std::size_t left =
          image.size() > list.bytes.offset ? image.size() - list.bytes.offset : 0;
      list.bytes.length = left < 64 * 8 ? left : 64 * 8;
      list.verdict = ModelMapVerdict::kEndsInsideMap;
      return list;
    }
    const bool last = (image[at + 1] & 0x80) != 0;
    at += 8;
    if (last) break;
  }
  list.bytes.length = at - list.bytes.offset;
  return list;
}

ModelMap ModelCheckMap(std::span<const std::uint8_t> image) {
  std::size_t at = 16;
  for (int tile = 0; tile < 128 * 128; ++tile) {
    const ModelTileList list = ModelWalkTile(image, at);
    // A tile's start depends on the lengths before it, so nothing past a fault can be located and
    // the walk stops. With one element per tile, a sound region ends at 16 + 16384 * 8 = 131088.
    if (list.verdict != ModelMapVerdict::kSound) return {list.verdict, 0, tile};
    at += list.bytes.length;
  }
  return {ModelMapVerdict::kSound, at, 0};
}

}  // namespace pomvale::test
