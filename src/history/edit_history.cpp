// EditHistory: steps are applied element by element; saved bytes are remembered only for elements
// that have been touched since the last save, so memory follows the size of the edits.
#include "history/edit_history.h"

#include <algorithm>
#include <cstring>

namespace pomvale {
namespace {

// Marks the end of a tile's chain, or a tile without entries.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

// Compares two elements as one word, where the array's comparison may become a call. Copied
// rather than cast, since the web build's library has no std::bit_cast.
bool SameBytes(const TTileElement& a, const TTileElement& b) {
  static_assert(sizeof(TTileElement) == sizeof(std::uint64_t));
  std::uint64_t first;
  std::uint64_t second;
  std::memcpy(&first, a.bytes.data(), sizeof(first));
  std::memcpy(&second, b.bytes.data(), sizeof(second));
  return first == second;
}

}  // namespace

void EditHistory::Clear() {
  steps_.clear();
  position_ = 0;
  ForgetSaved();
}

void EditHistory::Push(EditStep step) {
  steps_.resize(position_);
  if (latestOfTile_.empty()) latestOfTile_.assign(kTileCount, kNoEntry);
  // An edit's log grows while it walks the grid; a kept step needs no room to grow.
  step.changes.shrink_to_fit();
  // Room for every change to be a new entry, growing by at least half so that many small steps
  // do not copy the entries once each.
  const std::size_t most = saved_.size() + step.changes.size();
  if (most > saved_.capacity()) saved_.reserve(std::max(most, saved_.capacity() * 3 / 2));
  for (const ElementChange& change : step.changes) Track(change.index, change.before, change.after);
  steps_.push_back(std::move(step));
  position_ = steps_.size();
}

const EditStep& EditHistory::Undo(TileElementGrid& grid) {
  const EditStep& step = steps_[--position_];
  for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
    ElementAt(grid, it->index) = it->before;
    Track(it->index, it->after, it->before);
  }
  return step;
}

const EditStep& EditHistory::Redo(TileElementGrid& grid) {
  const EditStep& step = steps_[position_++];
  for (const ElementChange& change : step.changes) {
    ElementAt(grid, change.index) = change.after;
    Track(change.index, change.before, change.after);
  }
  return step;
}

void EditHistory::MarkSaved() {
  ForgetSaved();
}

void EditHistory::Track(std::uint32_t index, const TTileElement& before, const TTileElement& now) {
  std::uint32_t& latest = latestOfTile_[index / kTileSlots];
  for (std::uint32_t at = latest; at != kNoEntry; at = saved_[at].next) {
    SavedElement& entry = saved_[at];
    if (entry.index == index) {
      const bool differs = !SameBytes(entry.bytes, now);
      differingCount_ += differs;
      differingCount_ -= entry.differs;
      entry.differs = differs;
      return;
    }
  }
  const bool differs = !SameBytes(before, now);
  saved_.push_back({index, differs, latest, before});
  latest = static_cast<std::uint32_t>(saved_.size() - 1);
  differingCount_ += differs;
}

void EditHistory::ForgetSaved() {
  std::fill(latestOfTile_.begin(), latestOfTile_.end(), kNoEntry);
  saved_.clear();
  differingCount_ = 0;
}

std::size_t EditHistory::MemoryBytes() const {
  std::size_t bytes = steps_.capacity() * sizeof(EditStep);
  for (const EditStep& step : steps_) {
    bytes += step.changes.capacity() * sizeof(ElementChange);
  }
  return bytes + saved_.capacity() * sizeof(SavedElement) +
         latestOfTile_.capacity() * sizeof(std::uint32_t);
}

}  // namespace pomvale
