// Fuzz target: the edits and undo, redo and the saved mark, on a grid with few populated tiles.
//
// Every tile holds one flagged element of a type that no edit touches. Input: byte 0 gives the
// number of populated tiles (0 to 7), each described by row, column, a byte n (bit 7: a tile
// of 64 elements without a flag, else n % 64 + 1 elements, the last one flagged) and its raw
// element bytes (missing bytes read as zero). Each byte after them is one step: bits 0 to 3,
// modulo 9, an edit kind of the catalogue (0 to 6), undo (7) or redo (8); bit 4 marks the grid
// saved afterwards; bits 5 and 6 are a ride's entrance and exit; the water table takes a level
// byte, fences a source and a destination byte, and the ride a slot byte. After each step the grid
// must be the state that the history's position names, and MatchesSaved must say whether it equals
// the saved one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "edit_checks.h"
#include "history/edit_history.h"
#include "park/tile_elements.h"
#include "require.h"

namespace {

using namespace pomvale;
using namespace pomvale::fuzzing;

constexpr TTileElement kBackground{{0x3C, 0x80, 1, 2, 3, 4, 5, 6}};
constexpr int kMostTiles = 7;
// Each edit walks all 16,384 tiles, the one cost that does not shrink with the populated tiles;
// two edits are enough for the second to put back what the first changed. Edit steps after them
// are passed over, while undo, redo and the saved mark still run.
constexpr int kMostEdits = 2;

struct Reader {
  std::span<const std::uint8_t> data;
  std::size_t at = 0;
  bool Done() const { return at >= data.size(); }
  std::uint8_t Next() { return at < data.size() ? data[at++] : 0; }
};

// The populated tiles' contents, in the order of `tiles`.
using Snapshot = std::vector<Tile>;

// One comparison call for all the tiles: an element-wise one would cost a call per element.
bool Same(const Snapshot& a, const Snapshot& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Tile)) == 0);
}

std::uint64_t Word(const TTileElement& element) {
  std::uint64_t word;
  std::memcpy(&word, element.bytes.data(), sizeof(word));
  return word;
}

// The background element with an empty slot after it, read as two words for speed.
bool HoldsBackground(const Tile& tile) {
  return Word(tile[0]) == Word(kBackground) && Word(tile[1]) == 0;
}

struct Populated {
  std::vector<int> tiles;  // row * 128 + column, each once

  Tile& TileOf(TileElementGrid& grid, int index) const {
    return grid[index / kMapColumns][index % kMapColumns];
  }
  Snapshot Take(TileElementGrid& grid) const {
    Snapshot snapshot;
    for (const int index : tiles) snapshot.push_back(TileOf(grid, index));
    return snapshot;
  }
  // The grid's populated tiles hold `snapshot`, compared in place: a copy on every step would
  // cost long inputs more than their edits.
  bool Hold(TileElementGrid& grid, const Snapshot& snapshot) const {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      if (std::memcmp(&TileOf(grid, tiles[i]), &snapshot[i], sizeof(Tile)) != 0) return false;
    }
    return true;
  }
  bool Holds(std::uint32_t elementIndex) const {
    const int tile = static_cast<int>(elementIndex / kTileSlots);
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
  }
};

Populated Populate(TileElementGrid& grid, Reader& in) {
  Populated populated;
  const int count = in.Next() % (kMostTiles + 1);
  for (int t = 0; t < count; ++t) {
    const int index = (in.Next() % kMapRows) * kMapColumns + in.Next() % kMapColumns;
    const std::uint8_t shape = in.Next();
    const bool unflagged = (shape & 0x80) != 0;
    const int elements = unflagged ? kTileSlots : shape % kTileSlots + 1;
    Tile& tile = populated.TileOf(grid, index);
    tile = Tile{};
    for (int slot = 0; slot < elements; ++slot) {
      for (std::uint8_t& byte : tile[slot].bytes) byte = in.Next();
      tile[slot].bytes[1] &= static_cast<std::uint8_t>(~kLastElementFlag);
    }
    if (!unflagged) tile[elements - 1].bytes[1] |= kLastElementFlag;
    if (std::find(populated.tiles.begin(), populated.tiles.end(), index) == populated.tiles.end()) {
      populated.tiles.push_back(index);
    }
  }
  return populated;
}

EditRequest ReadRequest(EditKind kind, std::uint8_t step, Reader& in) {
  EditRequest request;
  request.kind = kind;
  request.includeEntrance = (step & 0x20) != 0;
  request.includeExit = (step & 0x40) != 0;
  switch (kind) {
    case EditKind::kWaterTable:
      request.waterLevel = static_cast<std::int8_t>(in.Next());
      break;
    case EditKind::kConvertFences:
      request.fenceSource = static_cast<std::int8_t>(in.Next());
      request.fenceDest = static_cast<std::int8_t>(in.Next());
      break;
    case EditKind::kMakeUnderground:
      request.rideSlot = in.Next();
      break;
    default:
      break;
  }
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TileElementGrid& grid = []() -> TileElementGrid& {
    TileElementGrid& made = *MakeTileElementGrid().release();
    for (TileRow& row : made) {
      for (Tile& tile : row) tile[0] = kBackground;
    }
    return made;
  }();

  Reader in{std::span(data, size)};
  const Populated populated = Populate(grid, in);

  EditHistory history;
  // states[k]: the populated tiles after the first k steps of the history.
  std::vector<Snapshot> states{populated.Take(grid)};
  std::vector<EditKind> kinds;
  std::size_t position = 0;
  Snapshot saved = states.front();
  int edits = 0;

  while (!in.Done()) {
    const std::uint8_t step = in.Next();
    const int choice = (step & 0x0F) % 9;
    if (choice >= kEditKinds) {
      const bool undo = choice == kEditKinds;
      POMVALE_REQUIRE(history.CanUndo() == (position > 0));
      POMVALE_REQUIRE(history.CanRedo() == (position + 1 < states.size()));
      if (undo && history.CanUndo()) {
        POMVALE_REQUIRE(history.NextUndo().kind == kinds[position - 1]);
        POMVALE_REQUIRE(history.Undo(grid).kind == kinds[position - 1]);
        --position;
      } else if (!undo && history.CanRedo()) {
        POMVALE_REQUIRE(history.NextRedo().kind == kinds[position]);
        POMVALE_REQUIRE(history.Redo(grid).kind == kinds[position]);
        ++position;
      }
    } else {
      const auto kind = static_cast<EditKind>(choice);
      const EditRequest request = ReadRequest(kind, step, in);
      if (edits < kMostEdits) {
        ChangeLog log = RunCheckedEdit(grid, request, std::span(populated.tiles));
        for (const ElementChange& change : log) POMVALE_REQUIRE(populated.Holds(change.index));
        ++edits;
        history.Push(EditStep{kind, std::move(log)});
        ++position;
        states.resize(position);
        states.push_back(populated.Take(grid));
        kinds.resize(position - 1);
        kinds.push_back(kind);
      }
    }
    POMVALE_REQUIRE(populated.Hold(grid, states[position]));
    if ((step & 0x10) != 0) {
      history.MarkSaved();
      saved = states[position];
    }
    POMVALE_REQUIRE(history.MatchesSaved() == Same(states[position], saved));
  }

  // Undone all the way, the grid is as populated; then the tiles go back to the background and
  // nothing else may have changed.
  while (history.CanUndo()) history.Undo(grid);
  POMVALE_REQUIRE(Same(populated.Take(grid), states.front()));
  for (const int index : populated.tiles) {
    Tile& tile = populated.TileOf(grid, index);
    tile = Tile{};
    tile[0] = kBackground;
  }
  // A slip of an index would land beside a populated tile: the rows around each are checked.
  for (const int index : populated.tiles) {
    const int row = index / kMapColumns;
    for (int near = std::max(row - 1, 0); near <= std::min(row + 1, kMapRows - 1); ++near) {
      for (const Tile& tile : grid[near]) POMVALE_REQUIRE(HoldsBackground(tile));
    }
  }
  return 0;
}
