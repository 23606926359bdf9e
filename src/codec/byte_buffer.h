// ByteBuffer: a growable array of bytes whose new bytes are left unset, so each is written once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "codec/large_pages.h"

namespace pomvale {

// The largest block that the C library keeps for the next allocation once it is freed, less room
// for its own note: a larger one is mapped from the system afresh every time, and every page of
// it faulted in and cleared again.
inline constexpr std::size_t kLargestReusedBlock =
    (std::size_t{32} << 20) - (std::size_t{64} << 10);

// Gives a block back from its aligned start, `lead` bytes into the allocation it was cut from.
struct ReleaseBlock {
  std::size_t lead = 0;
  void operator()(std::uint8_t* bytes) const { ::operator delete[](bytes - lead); }
};

// Holds a save file or a decoded image. Unlike a vector, growing it does not clear the new bytes:
// an image of many megabytes is written by its decoder alone, not cleared first. Copies and
// growth move the bytes with memcpy.
class ByteBuffer {
 public:
  using value_type = std::uint8_t;
  using size_type = std::size_t;
  using iterator = std::uint8_t*;
  using const_iterator = const std::uint8_t*;

  ByteBuffer() = default;
  ByteBuffer(std::initializer_list<std::uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
  template <std::contiguous_iterator It>
  ByteBuffer(It first, It last) {
    assign(first, last);
  }
  ByteBuffer(const ByteBuffer& other) { assign(other.begin(), other.end()); }
  ByteBuffer(ByteBuffer&& other) noexcept
      : bytes_(std::move(other.bytes_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ByteBuffer& operator=(const ByteBuffer& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  iterator begin() { return data(); }
  iterator end() { return data() + size_; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size_; }
  std::uint8_t& operator[](std::size_t at) { return bytes_[at]; }
  std::uint8_t operator[](std::size_t at) const { return bytes_[at]; }

  // Makes room for `capacity` bytes without changing the content.
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    Storage bigger = Allocate(capacity);
    if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    capacity_ = capacity;
  }
  // Sets the size; bytes added at the end are unset.
  void resize(std::size_t size) {
    if (size > capacity_) reserve(std::max(size, capacity_ * 2));
    size_ = size;
  }
  // Sets the size; bytes added at the end take `value`.
  void resize(std::size_t size, std::uint8_t value) {
    const std::size_t oldSize = size_;
    resize(size);
    if (size > oldSize) std::memset(data() + oldSize, value, size - oldSize);
  }
  void push_back(std::uint8_t value) {
    resize(size_ + 1);
    bytes_[size_ - 1] = value;
  }
  void clear() { size_ = 0; }

  template <std::contiguous_iterator It>
  void assign(It first, It last) {
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count > capacity_) {
      bytes_.reset();
      size_ = 0;
      capacity_ = 0;
      reserve(count);
    }
    if (count > 0) std::memcpy(bytes_.get(), std::to_address(first), count);
    size_ = count;
  }
  // Inserts the bytes [first, last) before `at`, which must point into this buffer or at its end.
  template <std::contiguous_iterator It>
  void insert(const_iterator at, It first, It last) {
    const std::size_t offset = static_cast<std::size_t>(at - data());
    const std::size_t count = static_cast<std::size_t>(last - first);
    if (count == 0) return;
    const std::size_t oldSize = size_;
    resize(size_ + count);
    std::memmove(data() + offset + count, data() + offset, oldSize - offset);
    std::memcpy(data() + offset, std::to_address(first), count);
  }

  friend bool operator==(const ByteBuffer& bytes, const ByteBuffer& other) {
    return std::equal(bytes.begin(), bytes.end(), other.begin(), other.end());
  }
  friend bool operator==(const ByteBuffer& bytes, const std::vector<std::uint8_t>& other) {
    return std::equal(bytes.begin(), bytes.end(), other.begin(), other.end());
  }

 private:
  // Blocks of this size and more start on a large page. The C library keeps its note of a block
  // just before it, and writes it before the block's owner can advise large pages: a block that
  // shared its first large page with that note would be left on small pages there, and a new
  // process would fault in each of them.
  static constexpr std::size_t kLargeBlock = kLargePageSize / 2;

  using Storage = std::unique_ptr<std::uint8_t[], ReleaseBlock>;

  // A large block is cut from a plain allocation one large page longer, not taken with an
  // aligned new: the C library gives a freed block's memory back to the next one of its size only
  // when that one asks for no more than the freed block held, and an aligned block is shorter
  // than what its request asked for by the part cut off before it. Each image of a few megabytes
  // would then come from the system afresh, and every one of its pages be cleared anew.
  // A block that is kept for reuse only without that extra page is not cut: it stays unaligned.
  static Storage Allocate(std::size_t capacity) {
    const bool keptOnlyUnpadded =
        capacity <= kLargestReusedBlock && capacity + kLargePageSize > kLargestReusedBlock;
    if (capacity < kLargeBlock || keptOnlyUnpadded) {
      return Storage(static_cast<std::uint8_t*>(::operator new[](capacity)), ReleaseBlock{});
    }
    auto* const block = static_cast<std::uint8_t*>(::operator new[](capacity + kLargePageSize));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::size_t lead = static_cast<std::size_t>(
        ((start + kLargePageSize - 1) & ~std::uintptr_t{kLargePageSize - 1}) - start);
    return Storage(block + lead, ReleaseBlock{lead});
  }

  Storage bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace pomvale
