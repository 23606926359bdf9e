// MemoryStream: the growable in-memory byte stream that holds save files and decoded images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pomvale {

// A byte vector with a position. Reads never go past the end; writes past the end grow it.
class MemoryStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Size() const { return bytes_.size(); }
  std::size_t Position() const { return position_; }

  // Sets the absolute position; a position beyond the end is allowed (reads there give nothing).
  void Seek(std::size_t position) { position_ = position; }

  // Reads one byte into `value`; returns false and leaves `value` alone at the end of the stream.
  bool ReadByte(std::uint8_t& value);

  // Reads up to `out.size()` bytes; returns how many were read.
  std::size_t Read(std::span<std::uint8_t> out);

  // Writes at the position, overwriting and growing the stream as needed.
  void WriteByte(std::uint8_t value);
  void Write(std::span<const std::uint8_t> data);

  // Empties the stream and sets the position to 0.
  void Clear();

  // Replaces the whole content; the position goes to the end, as after writing it.
  void Assign(std::vector<std::uint8_t> bytes);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::span<std::uint8_t> Bytes() { return bytes_; }

  // Direct access for code that builds or swaps whole buffers.
  std::vector<std::uint8_t>& Buffer() { return bytes_; }
  const std::vector<std::uint8_t>& Buffer() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace pomvale
