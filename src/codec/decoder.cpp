// Decoder: a sizing pass over the control bytes, then one pass that copies literals and fills runs.
#include "codec/decoder.h"

#include <cstring>
#include <span>
#include <vector>

#include "codec/checksum.h"
#include "codec/save_variant.h"

namespace pomvale {

namespace {

// Copies that a run control byte gives: 1 - c with c signed, so 0xFF gives 2 and 0x80 gives 129.
constexpr std::size_t RunLength(std::uint8_t control) {
  return static_cast<std::size_t>(1 - static_cast<int>(static_cast<std::int8_t>(control)));
}

// Where packets may start: while at least five bytes (control and trailer) remain.
std::size_t PacketAreaEnd(std::size_t fileSize) {
  return fileSize > kTrailerSize ? fileSize - kTrailerSize : 0;
}

std::size_t DecodedSize(std::span<const std::uint8_t> file) {
  const std::size_t end = PacketAreaEnd(file.size());
  std::size_t in = 0;
  std::size_t out = 0;
  while (in < end) {
    const std::uint8_t control = file[in++];
    const std::size_t left = file.size() - in;
    if (control <= 0x7F) {
      const std::size_t count = std::size_t{control} + 1;
      const std::size_t copied = count < left ? count : left;
      out += copied;
      in += copied;
    } else {
      if (left > 0) out += RunLength(control);
      in += left > 0 ? 1 : 0;
    }
  }
  return out;
}

}  // namespace

void DecodeSave(MemoryStream& saveData, std::uint32_t& trailer, float& progress,
                const ProgressHook& hook) {
  const std::span<const std::uint8_t> file = saveData.Bytes();
  std::vector<std::uint8_t> workStream(DecodedSize(file));
  std::uint8_t* out = workStream.data();

  const std::size_t end = PacketAreaEnd(file.size());
  const double inputSize = static_cast<double>(file.size());
  std::size_t in = 0;
  int packetCounter = 0;
  while (in < end) {
    const std::uint8_t control = file[in++];
    const std::size_t left = file.size() - in;
    if (control <= 0x7F) {
      const std::size_t count = std::size_t{control} + 1;
      const std::size_t copied = count < left ? count : left;
      std::memcpy(out, file.data() + in, copied);
      out += copied;
      in += copied;
    } else if (left > 0) {
      const std::size_t count = RunLength(control);
      std::memset(out, file[in++], count);
      out += count;
    }
    if (++packetCounter >= kPacketsPerDecodeReport) {
      progress = static_cast<float>(static_cast<double>(in) / inputSize);
      if (hook) hook();
      packetCounter = 0;
    }
  }

  trailer = ReadLittleEndian32(file, in);
  progress = 0.0f;
  saveData.Assign(std::move(workStream));
}

}  // namespace pomvale
