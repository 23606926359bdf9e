// The reference codec follows the scanner's state table literally; speed is no concern here.
#include "codec/support/reference_codec.h"

#include <array>
#include <vector>

namespace pomvale::test {

namespace {

// Models the run-length packet format one byte at a time, together with its two checksums.
// Encoding writes the inner checksum into an expansion image, scans the image into packets on a
// work stream, appends a trailer computed from those packets and then replaces the caller's
// stream. Decoding expands the packets and hands back the trailer without checking it, so
// comparing it is left to the caller.
std::uint32_t AddWithoutCarry(std::uint32_t sum, std::uint8_t byte) {
  // 0xFF plus 0x02 leaves 0x01 here, and the upper 24 bits stay as they were.
  const std::uint32_t low = ((sum & 0xFFu) + byte) % 256u;
  return (sum & 0xFFFFFF00u) | low;
}

// `bits` must be 1 to 31, since a shift by 32 is undefined for a 32-bit value.
std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

void WriteLittleEndian(MemoryStream& stream, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    stream.WriteByte(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

// Positions 1 to 125 are used, as in the state table; position 0 stays unused.
using ScanBuffer = std::array<std::uint8_t, 126>;

// State 1 writes a run as the control 1 - n and one byte: n = 5 gives 0xFC, n = 125 gives 0x84.
// The other states write a literal as n - 1 and the n bytes themselves.
void WriteRun(MemoryStream& workStream, int state, const ScanBuffer& buffer, int n) {
  if (state == 1) {
    workStream.WriteByte(static_cast<std::uint8_t>((1 - n) & 0xFF));
    workStream.WriteByte(buffer[1]);
    return;
  }
  // Happens at the end of the input when the image was empty or a full packet of 125 has just been
  // written.
  if (n == 0) return;
  workStream.WriteByte(static_cast<std::uint8_t>(n - 1));
  for (int i = 1; i <= n; ++i) workStream.WriteByte(buffer[i]);
}

void ReplaceContent(MemoryStream& stream, const MemoryStream& content) {
  stream.Clear();
  for (const std::uint8_t byte : content.Bytes()) stream.WriteByte(byte);
}

}  // namespace

std::uint32_t ReferenceOuterChecksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t sum = 0;
  for (const std::uint8_t byte : bytes) sum = RotateLeft(AddWithoutCarry(sum, byte), 3);
  return sum;
}

std::uint32_t ReferenceInnerChecksum(std::span<const std::uint8_t> image) {
  std::uint32_t sum = 49;
  // Adding 4 to the index, rather than subtracting it from the size, avoids unsigned wrap-around:
  // an image of four bytes or fewer just returns the seed.
  for (std::size_t i = 0; i + 4 < image.size(); ++i) {
    sum = AddWithoutCarry(RotateLeft(sum, 13), image[i]);
  }
  return sum;
}

std::uint32_t ReferenceMakeTrailer(std::uint32_t checksum, TrailerRule rule) {
  if (rule == TrailerRule::kTrackDesign) return checksum - 108156u;
  return checksum + (rule == TrailerRule::kExpansion ? 110001u : 108156u);
}

std::vector<std::uint8_t> WithInnerChecksum(std::vector<std::uint8_t> image) {
  if (image.size() < 4) return image;
  const std::uint32_t inner = ReferenceInnerChecksum(image);
  for (std::size_t i = 0; i < 4; ++i) {
    image[image.size() - 4 + i] = static_cast<std::uint8_t>((inner >> (8 * i)) & 0xFF);
  }
  return image;
}

void ReferenceEncodeSave(MemoryStream& image, TrailerRule trailer, float& progress,
                         SaveVariant variant, const ProgressHook& hook) {
  MemoryStream workStream;
  // This must come before the scan, so that the packets carry the new inner checksum.
  if (variant == SaveVariant::kExpansion && image.Size() >= 4) {
    const std::uint32_t inner = ReferenceInnerChecksum(image.Bytes());
    image.Seek(image.Size() - 4);
    WriteLittleEndian(image, inner);
  }

  image.Seek(0);
  int counter = 0;
  // State 0 holds at most one byte, not yet known to be run or literal. State 1 counts `run`
  // copies of buffer[1]. State 2 collects a literal in buffer[1] to buffer[len].
  int state = 0;
  int len = 0;
  int run = 0;
  ScanBuffer buffer{};
  std::uint8_t d = 0;
  while (image.Position() < image.Size()) {
    image.ReadByte(d);
    if (state == 0) {
      if (len == 0) {
        buffer[1] = d;
        len = 1;
        run = 1;
      } else if (d == buffer[1]) {
        run = 2;
        state = 1;
      } else {
        len = 2;
        buffer[2] = d;
        state = 2;
      }
    } else if (state == 1) {
      if (d == buffer[1]) {
        run = run + 1;
        // The next byte starts afresh in state 0, so 127 equal bytes become a run of 125 and a run
        // of 2.
        if (run == 125) {
          WriteRun(workStream, 1, buffer, 125);
          state = 0;
          len = 0;
          run = 0;
        }
      } else {
        WriteRun(workStream, 1, buffer, run);
        buffer[1] = d;
        len = 1;
        run = 1;
        state = 0;
      }
    } else {
      // A repeated byte ends the literal, and its first copy moves into the new run: after 1, 2,
      // 3, 3 the literal 1, 2 is written and 3 is pending with run = 2.
      if (d == buffer[len]) {
        len = len - 1;
        WriteRun(workStream, 2, buffer, len);
        buffer[1] = d;
        len = 1;
        run = 2;
        state = 1;
      } else {
        len = len + 1;
        buffer[len] = d;
        // Writing the full literal at once keeps `len` within the buffer. A following byte equal
        // to the last one is not joined to it.
        if (len == 125) {
          WriteRun(workStream, 2, buffer, 125);
          state = 0;
          len = 0;
          run = 0;
        }
      }
    }
    counter = counter + 1;
    // The first report comes at byte 10001, so shorter images leave `progress` untouched.
    if (counter > 10000) {
      progress = static_cast<float>(static_cast<double>(image.Position()) /
                                    static_cast<double>(image.Size()));
      if (hook) hook();
      counter = 0;
    }
  }
  // A pending run is counted in `run`, a literal in `len`. A single byte left in state 0 goes out
  // as a one-byte literal.
  if (state == 1) {
    WriteRun(workStream, 1, buffer, run);
  } else {
    WriteRun(workStream, state, buffer, len);
  }

  // Taken before the trailer is appended, so that it covers the packets alone.
  const std::uint32_t checksum = ReferenceOuterChecksum(workStream.Bytes());
  workStream.Seek(workStream.Size());
  WriteLittleEndian(workStream, ReferenceMakeTrailer(checksum, trailer));
  ReplaceContent(image, workStream);
}

void ReferenceDecodeSave(MemoryStream& saveData, std::uint32_t& trailer, float& progress,
                         const ProgressHook& hook) {
  MemoryStream workStream;
  saveData.Seek(0);
  int counter = 0;
  // Signed, so that size - 4 is negative for a file under four bytes and the loop is skipped.
  const auto size = static_cast<long long>(saveData.Size());
  std::uint8_t byte = 0;
  while (static_cast<long long>(saveData.Position()) < size - 4) {
    std::uint8_t control = 0;
    saveData.ReadByte(control);
    if (control <= 0x7F) {
      for (int i = 0; i < control + 1; ++i) {
        if (saveData.ReadByte(byte)) workStream.WriteByte(byte);
      }
    } else if (saveData.ReadByte(byte)) {
      // 0xFC is -4 as a signed byte, which gives 5 copies.
      const int copies = 1 - static_cast<int>(static_cast<std::int8_t>(control));
      for (int i = 0; i < copies; ++i) workStream.WriteByte(byte);
    }
    counter = counter + 1;
    // Counts packets here, not bytes as in the encoder.
    if (counter > 5000) {
      progress = static_cast<float>(static_cast<double>(saveData.Position()) /
                                    static_cast<double>(saveData.Size()));
      if (hook) hook();
      counter = 0;
    }
  }

  // Reading goes on from where the last packet stopped, so a packet that ran into the final four
  // bytes has already used some of them up.
  trailer = 0;
  for (int i = 0; i < 4; ++i) {
    if (saveData.ReadByte(byte)) trailer |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  progress = 0.0f;
  ReplaceContent(saveData, workStream);
}

}  // namespace pomvale::test
