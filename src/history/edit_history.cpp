// EditHistory: steps are applied element by element; saved bytes are remembered only for elements
// that have been touched since the last save, so memory follows the size of the edits.
#include "history/edit_history.h"

namespace pomvale {

void EditHistory::Clear() {
  steps_.clear();
  position_ = 0;
  savedBytes_.clear();
  differing_.clear();
}

void EditHistory::Push(EditStep step) {
  steps_.resize(position_);
  // An edit's log grows while it walks the grid; a kept step needs no room to grow.
  step.changes.shrink_to_fit();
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
  savedBytes_.clear();
  differing_.clear();
}

void EditHistory::Track(std::uint32_t index, const TTileElement& before, const TTileElement& now) {
  const TTileElement& saved = savedBytes_.try_emplace(index, before).first->second;
  if (saved == now) {
    differing_.erase(index);
  } else {
    differing_.insert(index);
  }
}

std::size_t EditHistory::MemoryBytes() const {
  std::size_t bytes = steps_.capacity() * sizeof(EditStep);
  for (const EditStep& step : steps_) {
    bytes += step.changes.capacity() * sizeof(ElementChange);
  }
  bytes += savedBytes_.size() * (sizeof(std::uint32_t) + sizeof(TTileElement) + 2 * sizeof(void*));
  bytes += differing_.size() * (sizeof(std::uint32_t) + 2 * sizeof(void*));
  bytes += (savedBytes_.bucket_count() + differing_.bucket_count()) * sizeof(void*);
  return bytes;
}

}  // namespace pomvale
