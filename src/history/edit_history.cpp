// EditHistory: steps are applied element by element; saved bytes are remembered only for elements
// that have been touched since the last save, so memory follows the size of the edits.
#include "history/edit_history.h"

#include <algorithm>
#include <bit>

#include "codec/portability.h"

namespace pomvale {
namespace {

// Marks a free slot of the table: no ElementIndex reaches it.
constexpr std::uint32_t kNoElement = 0xFFFFFFFFu;
constexpr std::size_t kSmallestTable = 1024;
// How many changes ahead a slot of the table is fetched.
constexpr std::size_t kFetchAhead = 8;

// The first slot to look in, of a table of `size` slots. The indices of neighbouring elements
// differ in their low bits only, so they are spread by a multiplicative hash whose high bits pick
// the slot.
std::size_t SlotOf(std::uint32_t index, std::size_t size) {
  const std::uint64_t hash = static_cast<std::uint32_t>(index * 0x9E3779B1u);
  return static_cast<std::size_t>((hash * size) >> 32);
}

}  // namespace

void EditHistory::Clear() {
  steps_.clear();
  position_ = 0;
  ForgetSaved();
}

void EditHistory::Push(EditStep step) {
  steps_.resize(position_);
  // An edit's log grows while it walks the grid; a kept step needs no room to grow.
  step.changes.shrink_to_fit();
  ReserveSaved(savedCount_ + step.changes.size());
  // The table's slots are scattered, so each is fetched a few changes before it is needed.
  const std::vector<ElementChange>& changes = step.changes;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    if (k + kFetchAhead < changes.size()) {
      PrefetchForRead(&saved_[SlotOf(changes[k + kFetchAhead].index, saved_.size())]);
    }
    Track(changes[k].index, changes[k].before, changes[k].after);
  }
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
  SavedElement& entry = SavedEntry(index, before);
  const bool differs = entry.bytes != now;
  if (differs != entry.differs) {
    if (differs) {
      ++differingCount_;
    } else {
      --differingCount_;
    }
    entry.differs = differs;
  }
}

EditHistory::SavedElement& EditHistory::SavedEntry(std::uint32_t index,
                                                   const TTileElement& before) {
  ReserveSaved(savedCount_ + 1);
  const std::size_t mask = saved_.size() - 1;
  std::size_t slot = SlotOf(index, saved_.size());
  while (saved_[slot].index != index && saved_[slot].index != kNoElement) slot = (slot + 1) & mask;
  SavedElement& entry = saved_[slot];
  if (entry.index == kNoElement) {
    entry = {index, false, before};
    ++savedCount_;
  }
  return entry;
}

void EditHistory::ReserveSaved(std::size_t count) {
  if (2 * count <= saved_.size()) return;
  std::vector<SavedElement> old = std::move(saved_);
  saved_.assign(std::max(kSmallestTable, std::bit_ceil(2 * count)), {kNoElement, false, {}});
  savedCount_ = 0;
  for (const SavedElement& entry : old) {
    if (entry.index != kNoElement) SavedEntry(entry.index, entry.bytes).differs = entry.differs;
  }
}

void EditHistory::ForgetSaved() {
  std::fill(saved_.begin(), saved_.end(), SavedElement{kNoElement, false, {}});
  savedCount_ = 0;
  differingCount_ = 0;
}

std::size_t EditHistory::MemoryBytes() const {
  std::size_t bytes = steps_.capacity() * sizeof(EditStep);
  for (const EditStep& step : steps_) {
    bytes += step.changes.capacity() * sizeof(ElementChange);
  }
  return bytes + saved_.capacity() * sizeof(SavedElement);
}

}  // namespace pomvale
