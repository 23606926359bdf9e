// libtiff's PackBits decoder and encoder, driven through its public API on in-memory TIFF files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// libtiff's file handle, declared here so that only the implementation includes its header.
struct tiff;

namespace pomvale::bench {

// A TIFF file held in memory, read and written through libtiff's client procedures.
struct MemoryTiffFile {
  std::vector<std::uint8_t> bytes;
  std::uint64_t position = 0;
};

// Decodes one PackBits strip: a one-row 8-bit TIFF whose only strip holds the given packets.
class PackBitsStripReader {
 public:
  // Builds the file around `packets`, which must decode to exactly `decodedSize` bytes.
  PackBitsStripReader(std::span<const std::uint8_t> packets, std::size_t decodedSize);
  ~PackBitsStripReader();
  PackBitsStripReader(const PackBitsStripReader&) = delete;
  PackBitsStripReader& operator=(const PackBitsStripReader&) = delete;

  // Decodes the strip into `out` (at least decodedSize bytes); returns the bytes produced, or
  // -1 when libtiff reports an error.
  std::ptrdiff_t Decode(std::span<std::uint8_t> out);

  // Copies the file's bytes in again, in place, as reading it from disk would.
  void CopyFileAgain();

 private:
  MemoryTiffFile file_;
  std::vector<std::uint8_t> written_;
  tiff* tiff_ = nullptr;
};

// Encodes one image as the PackBits strip of a fresh in-memory TIFF file.
class PackBitsStripWriter {
 public:
  PackBitsStripWriter() = default;
  ~PackBitsStripWriter();
  PackBitsStripWriter(const PackBitsStripWriter&) = delete;
  PackBitsStripWriter& operator=(const PackBitsStripWriter&) = delete;

  // Starts an empty file laid out for one row of `size` bytes.
  bool Open(std::size_t size);
  // Encodes and writes the strip; returns false when libtiff reports an error.
  bool Encode(std::span<const std::uint8_t> image);
  // Writes the directory and closes the file; returns the encoded strip's packets.
  std::vector<std::uint8_t> Close();

 private:
  MemoryTiffFile file_;
  tiff* tiff_ = nullptr;
};

}  // namespace pomvale::bench
