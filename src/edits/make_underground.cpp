// MakeRideUnderground: raises the land over one ride's elements and reorders each such tile once.
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "edits/edits.h"
#include "edits/element_codes.h"

namespace pomvale {
namespace {

constexpr int kHeightStep = 4;
constexpr int kHighestHeight = 255;
constexpr int kNoMatch = -1;

struct RideMatch {
  std::uint8_t rideSlot;
  bool includeEntrance;
  bool includeExit;

  bool Matches(const TTileElement& element) const {
    if (element.bytes[7] != rideSlot) return false;
    switch (element.Type()) {
      case etTrack:
        return true;
      case etEntrance:
        return (includeEntrance && element.bytes[4] == kRideEntranceKind) ||
               (includeExit && element.bytes[4] == kRideExitKind);
      default:
        return false;
    }
  }
};

// What the find step learns about a tile: the highest clearance among the ride's elements
// (kNoMatch when there are none) and how many elements the tile has.
struct TileFind {
  int highest = kNoMatch;
  std::size_t length = 0;
};

// Walks the tile once, up to and including its flagged element or to its 64th slot.
TileFind FindRide(const Tile& tile, const RideMatch& match) {
  TileFind find;
  while (find.length < tile.size()) {
    const TTileElement& element = tile[find.length++];
    if (match.Matches(element)) {
      find.highest = std::max<int>(find.highest, element.ClearanceHeight());
    }
    if (element.IsLast()) break;
  }
  return find;
}

// The smallest positive multiple of the height step at or above `highest` (4 for 0).
int TargetHeight(int highest) {
  return ((highest - 1) / kHeightStep + 1) * kHeightStep;
}

void RaiseSurfaces(std::span<TTileElement> elements, std::uint8_t target) {
  for (TTileElement& element : elements) {
    if (element.Type() == etSurface && element.bytes[2] < target) {
      element.bytes[2] = target;
      element.bytes[3] = target;
    }
  }
}

// Exchanges everything but byte 1, which belongs to the slot (it carries the last-element flag).
void ExchangeKeepingByte1(TTileElement& a, TTileElement& b) {
  std::swap(a.bytes[0], b.bytes[0]);
  for (int i = 2; i < 8; ++i) std::swap(a.bytes[i], b.bytes[i]);
}

// One bubble pass by base height, never repeated: equal heights are never exchanged.
void OrderOnce(std::span<TTileElement> elements) {
  for (std::size_t k = 1; k < elements.size(); ++k) {
    if (elements[k].BaseHeight() < elements[k - 1].BaseHeight()) {
      ExchangeKeepingByte1(elements[k], elements[k - 1]);
    }
  }
}

}  // namespace

int MakeRideUnderground(TileElementGrid& grid, std::uint8_t rideSlot, bool includeEntrance,
                        bool includeExit, ChangeLog* log) {
  const RideMatch match{rideSlot, includeEntrance, includeExit};
  int changed = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      Tile& tile = grid[row][column];
      const TileFind find = FindRide(tile, match);
      if (find.highest == kNoMatch) continue;
      const int target = TargetHeight(find.highest);
      // A height of 256 does not fit the byte; such a tile is left as it is.
      if (target > kHighestHeight) continue;

      const std::span<TTileElement> elements(tile.data(), find.length);
      std::array<TTileElement, kTileSlots> before;
      std::copy(elements.begin(), elements.end(), before.begin());
      RaiseSurfaces(elements, static_cast<std::uint8_t>(target));
      OrderOnce(elements);

      for (std::size_t slot = 0; slot < elements.size(); ++slot) {
        if (elements[slot] == before[slot]) continue;
        ++changed;
        if (log != nullptr) {
          log->push_back(
              {ElementIndex(row, column, static_cast<int>(slot)), before[slot], elements[slot]});
        }
      }
    }
  }
  return changed;
}

}  // namespace pomvale
