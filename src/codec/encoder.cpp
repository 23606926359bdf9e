// Encoder: the three-state scanner (start, run, literal) that decides every packet boundary.
#include "codec/encoder.h"

#include <array>
#include <vector>

#include "codec/checksum.h"

namespace pomvale {

namespace {

enum class ScanState { kStart, kRun, kLiteral };

// Appends one packet: a run of `n` copies of buffer[0], or a literal of buffer[0..n); n = 0 writes
// nothing.
void WriteRun(std::vector<std::uint8_t>& workStream, ScanState state, const std::uint8_t* buffer,
              int n) {
  if (state == ScanState::kRun) {
    workStream.push_back(static_cast<std::uint8_t>(1 - n));
    workStream.push_back(buffer[0]);
    return;
  }
  if (n == 0) return;
  workStream.push_back(static_cast<std::uint8_t>(n - 1));
  workStream.insert(workStream.end(), buffer, buffer + n);
}

void StoreInnerChecksum(std::vector<std::uint8_t>& image) {
  if (image.size() < kTrailerSize) return;
  const std::uint32_t inner = InnerChecksumOf(image);
  const std::size_t at = image.size() - kTrailerSize;
  for (std::size_t i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(inner >> (8 * i));
}

}  // namespace

void EncodeSave(MemoryStream& image, std::string_view targetPath, float& progress,
                SaveVariant variant, const ProgressHook& hook) {
  std::vector<std::uint8_t>& bytes = image.Buffer();
  if (variant == SaveVariant::kExpansion) StoreInnerChecksum(bytes);

  std::vector<std::uint8_t> workStream;
  workStream.reserve(bytes.size() + bytes.size() / 64 + 8);
  std::array<std::uint8_t, kLongestEncodedPacket> buffer{};
  ScanState state = ScanState::kStart;
  int len = 0;
  int run = 0;
  int counter = 0;
  const double imageSize = static_cast<double>(bytes.size());

  for (std::size_t position = 0; position < bytes.size();) {
    const std::uint8_t d = bytes[position++];
    switch (state) {
      case ScanState::kStart:
        if (len == 0) {
          buffer[0] = d;
          len = 1;
          run = 1;
        } else if (d == buffer[0]) {
          run = 2;
          state = ScanState::kRun;
        } else {
          buffer[1] = d;
          len = 2;
          state = ScanState::kLiteral;
        }
        break;
      case ScanState::kRun:
        if (d == buffer[0]) {
          if (++run == kLongestEncodedPacket) {
            WriteRun(workStream, ScanState::kRun, buffer.data(), run);
            state = ScanState::kStart;
            len = 0;
            run = 0;
          }
        } else {
          WriteRun(workStream, ScanState::kRun, buffer.data(), run);
          buffer[0] = d;
          len = 1;
          run = 1;
          state = ScanState::kStart;
        }
        break;
      case ScanState::kLiteral:
        if (d == buffer[len - 1]) {
          --len;
          WriteRun(workStream, ScanState::kLiteral, buffer.data(), len);
          buffer[0] = d;
          len = 1;
          run = 2;
          state = ScanState::kRun;
        } else {
          buffer[len++] = d;
          if (len == kLongestEncodedPacket) {
            WriteRun(workStream, ScanState::kLiteral, buffer.data(), len);
            state = ScanState::kStart;
            len = 0;
            run = 0;
          }
        }
        break;
    }
    if (++counter >= kBytesPerEncodeReport) {
      progress = static_cast<float>(static_cast<double>(position) / imageSize);
      if (hook) hook();
      counter = 0;
    }
  }
  WriteRun(workStream, state, buffer.data(), state == ScanState::kRun ? run : len);

  const std::uint32_t trailer = MakeTrailer(OuterChecksum(workStream), variant, targetPath);
  for (std::size_t i = 0; i < 4; ++i) workStream.push_back(static_cast<std::uint8_t>(trailer >> (8 * i)));
  image.Assign(std::move(workStream));
}

}  // namespace pomvale
