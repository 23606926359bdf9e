// MemoryStream: the growable in-memory byte stream that holds save files and decoded images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "codec/byte_buffer.h"

namespace pomvale {

// A byte buffer with a position. Reads never go past the end; writes past the end grow it.
class MemoryStream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(ByteBuffer bytes) : bytes_(std::move(bytes)) {}
  // A stream holding a copy of `bytes`.
  explicit MemoryStream(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  std::size_t Size() const { return bytes_.size(); }
  std::size_t Position() const { return position_; }

  // Sets the absolute position; a position beyond the end is allowed (reads there give nothing).
  void Seek(std::size_t position) { position_ = position; }

  // Reads one byte into `value`; returns false and leaves `value` alone at the end of the stream.
  bool ReadByte(std::uint8_t& value);

  // Reads up to `out.size()` bytes; returns how many were read.
  std::size_t Read(std::span<std::uint8_t> out);

  // Writes at the position, overwriting and growing the stream as needed; a gap between the old
  // end and the position is filled with zeros.
  void WriteByte(std::uint8_t value);
  void Write(std::span<const std::uint8_t> data);

  // Empties the stream and sets the position to 0.
  void Clear();

  // Replaces the whole content, by `bytes` or by a copy of them; the position goes to the end, as
  // after writing it.
  void Assign(ByteBuffer bytes);
  void Assign(std::span<const std::uint8_t> bytes);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::span<std::uint8_t> Bytes() { return bytes_; }

  // Direct access for code that builds or swaps whole buffers.
  ByteBuffer& Buffer() { return bytes_; }
  const ByteBuffer& Buffer() const { return bytes_; }

 private:
  // Grows the buffer to `size` bytes, with zeros between the old end and the position.
  void GrowTo(std::size_t size);

  ByteBuffer bytes_;
  std::size_t position_ = 0;
};

}  // namespace pomvale
