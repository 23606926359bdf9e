// The map edits: free functions over the grid that return how many elements they changed.
#pragma once

#include <cstdint>

#include "edits/change_log.h"
#include "park/tile_elements.h"

namespace pomvale {

// Every edit walks the grid with the tile walk, never writes byte 1 and never adds or removes an
// element. The count is the number of element slots whose bytes differ afterwards. When `log`
// is given, one ElementChange per such slot is appended to it, in walk order. A tile with no
// last-element flag is walked for its 64 slots and no further.

// Tarmac paths (type 16) whose byte 6 high nibble is 3, 6, 9 or 12 become roads (type 64).
int MakeRoads(TileElementGrid& grid, ChangeLog* log = nullptr);

// Sphinx (2) becomes house 3 and mine shaft (9) becomes house 1, each when asked.
int ConvertLargeScenery(TileElementGrid& grid, bool convertSphinx, bool convertMineShaft,
                        ChangeLog* log = nullptr);

// Path object codes 8 to 15 (vandalised) become 1 to 8.
int RepairVandalism(TileElementGrid& grid, ChangeLog* log = nullptr);

// Every surface below 4 x level gets water level `level`; all others are drained. Bits 5 to 7 of
// byte 5 never change: a level above 31 is taken as 31, and a level below 0 only drains.
int SetWaterTable(TileElementGrid& grid, std::int32_t level, ChangeLog* log = nullptr);

// Every fence-type field equal to `sourceType` gets the low six bits of `destType`. A source
// outside 0..63 matches no field.
int ConvertFences(TileElementGrid& grid, std::int32_t sourceType, std::int32_t destType,
                  ChangeLog* log = nullptr);

// Raises the land over the ride's track (and entrance or exit when asked) on each tile where it
// stands, then makes one ordering pass over that tile by base height. A tile whose target
// height would be 256 (highest clearance 253 to 255) is left unchanged. The log holds one change
// per slot that differs after the tile's raise and ordering.
int MakeRideUnderground(TileElementGrid& grid, std::uint8_t rideSlot, bool includeEntrance,
                        bool includeExit, ChangeLog* log = nullptr);

}  // namespace pomvale
