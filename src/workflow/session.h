// Session: everything one open park needs, owned by the window or the command-line tool.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/memory_stream.h"
#include "codec/save_variant.h"
#include "history/edit_history.h"
#include "park/rides.h"
#include "park/tile_elements.h"

namespace pomvale {

inline constexpr std::uint8_t kNoFileLoaded = 0;
inline constexpr std::uint8_t kNoUnsavedEdits = 1;
inline constexpr std::uint8_t kUnsavedEdits = 2;

struct Session {
  MemoryStream SaveData;
  // Written only by opens, edits and undo, so it never holds anything after a tile's flagged
  // element and an open may reload it in place. Before the first open (SaveData still empty) it
  // holds only zeros, and the first open writes just the lists.
  std::unique_ptr<TileElementGrid> TileElements = MakeTileElementGrid();
  // Each tile's count of elements in the grid: those of the image last opened, since edits and
  // undo never move a flag. The next open clears only as much of each tile.
  TileLengths gridLengths{};
  std::uint8_t EditState = kNoFileLoaded;
  pomvale::SaveVariant SaveVariant = SaveVariant::kBase;
  std::string FileName;
  std::string BaseCaption;
  float Progress = 0.0f;
  // The ride list as last filled; entry k is the list's entry k.
  std::vector<RideListEntry> RideList;
  // The edits since the last open, for undo and redo; it knows when the grid is back to what was
  // last opened or saved.
  EditHistory history;
  // Whether a save that replaces an existing file first keeps that file as NAME.bak. The window
  // and the command line each give the player a way to turn it off.
  bool keepBackups = true;
};

}  // namespace pomvale
