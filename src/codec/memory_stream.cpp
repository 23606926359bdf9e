// MemoryStream reads and writes, bounded by the vector's size.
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
  if (position_ >= bytes_.size()) return 0;
  const std::size_t count = std::min(out.size(), bytes_.size() - position_);
  if (count > 0) std::memcpy(out.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void MemoryStream::WriteByte(std::uint8_t value) {
  if (position_ >= bytes_.size()) bytes_.resize(position_ + 1);
  bytes_[position_++] = value;
}

void MemoryStream::Write(std::span<const std::uint8_t> data) {
  if (data.empty()) return;
  if (position_ + data.size() > bytes_.size()) bytes_.resize(position_ + data.size());
  std::memcpy(bytes_.data() + position_, data.data(), data.size());
  position_ += data.size();
}

void MemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

void MemoryStream::Assign(std::vector<std::uint8_t> bytes) {
  bytes_ = std::move(bytes);
  position_ = bytes_.size();
}

}  // namespace pomvale
