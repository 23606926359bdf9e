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
  // The saved bytes of one element touched since the last save, whether it differs from them now,
  // and where the entry of the tile's previously touched element lies.
  struct SavedElement {
    std::uint32_t index : 31;
    std::uint32_t differs : 1;
    std::uint32_t next;
    TTileElement bytes;
  };

  // Keeps track, per touched element, of its saved bytes (`before` when it has none yet) and
  // whether it differs from them now.
  void Track(std::uint32_t index, const TTileElement& before, const TTileElement& now);
  // Forgets every saved entry, keeping their memory for the next edits.
  void ForgetSaved();

  std::vector<EditStep> steps_;
  std::size_t position_ = 0;
  // The entries in the order their elements were first touched, each tile's chained from its
  // latest: an edit's changes, which come in walk order, fill them front to back, and undo finds
  // its own step's entries first. A chain never holds more than a tile's 64 slots, however the
  // changes cluster or the steps pile up.
  std::vector<SavedElement> saved_;
  // Per tile, the latest of its entries, or none; empty until the first step.
  std::vector<std::uint32_t> latestOfTile_;
  std::size_t differingCount_ = 0;
};

}  // namespace pomvale
