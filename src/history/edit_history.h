// EditHistory: undo and redo of map edits, kept as the elements each edit changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edits/change_log.h"
#include "edits/edit_catalogue.h"
#include "park/tile_elements.h"

namespace pomvale {

// One edit as the player made it: which edit it was and what it changed.
struct EditStep {
  EditKind kind = EditKind::kMakeRoads;
  ChangeLog changes;
};

class EditHistory {
 public:
  // Forgets every step; the grid as it stands is the saved state (after an open).
  void Clear();

  // Records an edit that has just been applied to the grid; drops the steps that could be redone.
  void Push(EditStep step);

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < steps_.size(); }
  // The step that Undo or Redo would apply; only valid when CanUndo or CanRedo.
  const EditStep& NextUndo() const { return steps_[position_ - 1]; }
  const EditStep& NextRedo() const { return steps_[position_]; }

  // Puts back the old bytes of the last applied step (in reverse order) and returns it.
  const EditStep& Undo(TileElementGrid& grid);
  // Applies the new bytes of the next undone step again and returns it.
  const EditStep& Redo(TileElementGrid& grid);

  // The grid as it stands has just been written to disk.
  void MarkSaved();
  // True when the grid holds exactly what was last opened or saved.
  bool MatchesSaved() const { return differingCount_ == 0; }

  // Memory held by the steps, for reporting.
  std::size_t MemoryBytes() const;

 private:
  // The saved bytes of one element touched since the last save, and whether it differs now.
  struct SavedElement {
    std::uint32_t index;
    bool differs;
    TTileElement bytes;
  };

  // Keeps track, per touched element, of its saved bytes and whether it differs from them now.
  void Track(std::uint32_t index, const TTileElement& before, const TTileElement& now);
  // The entry of `index`, made with `before` as its saved bytes when it has none yet.
  SavedElement& SavedEntry(std::uint32_t index, const TTileElement& before);
  // Makes room for `count` entries in all, keeping those there are.
  void ReserveSaved(std::size_t count);
  // Forgets every saved entry, keeping the table's memory for the next edits.
  void ForgetSaved();

  std::vector<EditStep> steps_;
  std::size_t position_ = 0;
  // Open addressing with linear probing, so that an edit of many elements allocates once
  // instead of once per element. The size is zero or a power of two, at most half full.
  std::vector<SavedElement> saved_;
  std::size_t savedCount_ = 0;
  std::size_t differingCount_ = 0;
};

}  // namespace pomvale
