// MemoryStream reads and writes, bounded by the buffer's size.
#include "codec/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace pomvale {

bool MemoryStream::ReadByte(std::uint8_t& value) {
  if (position_ >= bytes_.size()) return false;
  value = bytes_[position_++];
  return true;
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> out) {
  // Seek may have put the position past the end; without this return the subtraction below would
  // wrap to a huge count.
  if (position_ >= bytes_.size()) return 0;
  const std::size_t count = std::min(out.size(), bytes_.size() - position_);
  if (count > 0) std::memcpy(out.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void MemoryStream::WriteByte(std::uint8_t value) {
  if (position_ >= bytes_.size()) GrowTo(position_ + 1);
  bytes_[position_++] = value;
}

void MemoryStream::Write(std::span<const std::uint8_t> data) {
  // An empty write changes nothing, even with the position past the end: the gap is not filled.
  if (data.empty()) return;
  if (position_ + data.size() > bytes_.size()) GrowTo(position_ + data.size());
  std::memcpy(bytes_.data() + position_, data.data(), data.size());
  position_ += data.size();
}

void MemoryStream::GrowTo(std::size_t size) {
  const std::size_t oldSize = bytes_.size();
  bytes_.resize(size);
  // Only the gap is zeroed; the caller must write from the position on. With 4 bytes and position
  // 6, WriteByte grows to 7, bytes 4 and 5 become zero and byte 6 takes the value.
  if (position_ > oldSize) std::memset(bytes_.data() + oldSize, 0, position_ - oldSize);
}

void MemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

void MemoryStream::Assign(ByteBuffer bytes) {
  bytes_ = std::move(bytes);
  // Reading the new content from its start needs Seek(0) first.
  position_ = bytes_.size();
}

void MemoryStream::Assign(std::span<const std::uint8_t> bytes) {
  bytes_.assign(bytes.begin(), bytes.end());
  position_ = bytes_.size();
}

}  // namespace pomvale
