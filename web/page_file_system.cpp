// The page's in-memory files: one handed in by the player, one written for download.
#include "web/page_file_system.h"

#include <utility>

namespace pomvale::web {

// Answers the workflow's file calls from memory, holding at most one incoming and one written
// file, each found by its exact name. The incoming file has either its bytes or just an announced
// size, and setting one clears the other. Reading moves the bytes out, so a file can be read once.
void PageFileSystem::Hand(std::string name, std::vector<std::uint8_t> bytes) {
  handedName_ = std::move(name);
  handed_ = std::move(bytes);
  announcedSize_.reset();
}

void PageFileSystem::Announce(std::string name, std::uint64_t size) {
  handedName_ = std::move(name);
  handed_.reset();
  announcedSize_ = size;
}

std::optional<std::uint64_t> PageFileSystem::FileSize(const std::string& path) {
  if (path != handedName_) return std::nullopt;
  if (handed_) return handed_->size();
  return announcedSize_;
}

bool PageFileSystem::ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  if (!handed_ || path != handedName_) return false;
  bytes = std::move(*handed_);
  // A moved-from optional still counts as filled; without the reset a second read would succeed.
  handed_.reset();
  return true;
}

bool PageFileSystem::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  writtenName_ = path;
  written_.assign(bytes.begin(), bytes.end());
  return true;
}

std::span<const std::uint8_t> PageFileSystem::Written(const std::string& path) const {
  if (path != writtenName_) return {};
  return written_;
}

void PageFileSystem::DropHanded() {
  handedName_.clear();
  handed_.reset();
  announcedSize_.reset();
}

void PageFileSystem::DropWritten() {
  writtenName_.clear();
  written_.clear();
  // Clearing alone keeps the capacity.
  written_.shrink_to_fit();
}

}  // namespace pomvale::web
