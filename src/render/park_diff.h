// CompareTileGrids: what differs between two parks' maps, tile by tile and element by element.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "park/tile_elements.h"

namespace pomvale {

// The parts of an element that a difference can touch, one bit each.
enum ElementPart : unsigned {
  kPartType = 1u << 0,
  kPartHeight = 1u << 1,       // base or clearance height
  kPartWaterLevel = 1u << 2,   // surfaces
  kPartPathType = 1u << 3,     // paths: tarmac, road, ...
  kPartPathObject = 1u << 4,   // paths: the object on them, vandalised or not
  kPartSceneryType = 1u << 5,  // large scenery
  kPartFenceTypes = 1u << 6,   // fences: the four fence-type fields
  kPartRide = 1u << 7,         // track, entrances and exits: the ride slot
  kPartOtherBytes = 1u << 8,   // anything else
  kPartAdded = 1u << 9,        // the slot is past the end of the first tile's list
  kPartRemoved = 1u << 10,     // the slot is past the end of the second tile's list
};

inline constexpr int kElementPartCount = 11;

// "type", "height", "water level", "path type", "path object", "scenery type", "fence types",
// "ride", "other bytes", "added", "removed", by bit position.
const char* ElementPartName(ElementPart part);

// The names of the parts set in `parts`, in bit order.
std::vector<std::string> ElementPartNames(unsigned parts);

struct ElementDifference {
  int slot = 0;
  // Nothing where the tile's list ends before this slot.
  std::optional<TTileElement> before;
  std::optional<TTileElement> after;
  unsigned parts = 0;
};

struct TileDifference {
  int column = 0;
  int row = 0;
  std::vector<ElementDifference> elements;
};

// The tiles whose element lists differ, row by row, and in each the slots that differ. Slots are
// compared position by position; the last-element flag counts only through a list's length.
std::vector<TileDifference> CompareTileGrids(const TileElementGrid& before,
                                             const TileElementGrid& after);

// The parts in which two elements at the same slot differ; 0 when they are alike.
unsigned ChangedParts(const TTileElement& before, const TTileElement& after);

}  // namespace pomvale
