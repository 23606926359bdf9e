// What a tile's elements are, as facts for a description and as a short plain-text list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "park/tile_elements.h"

namespace pomvale {

// The kinds of element a description tells apart.
enum class ElementKind {
  kSurface,
  kRoad,
  kTarmacPath,
  kOtherPath,  // `code` is its path type
  kTrack,
  kRideEntrance,
  kRideExit,
  kOtherEntrance,
  kFence,
  kSphinx,
  kMineShaft,
  kOtherScenery,  // `code` is its scenery type
  kOther,         // `code` is its element type
};

// One element as a player sees it; only the fields its kind uses are set.
struct ElementFacts {
  ElementKind kind = ElementKind::kOther;
  int height = 0;
  int water = 0;  // surfaces: the water level, 0 for none
  int code = 0;
  bool vandalised = false;      // paths
  std::uint8_t rideSlot = 0;    // tracks, ride entrances and exits
  std::array<int, 4> fences{};  // fences: the four fence-type codes
};

ElementFacts FactsOf(const TTileElement& element);

// One line per element, in slot order, e.g. "surface, height 14, water 6", "road",
// "track of ride 3", "fence: hedge, hedge with gate".
std::vector<std::string> DescribeTile(const Tile& tile);

// One element's line of DescribeTile.
std::string DescribeElement(const TTileElement& element);

}  // namespace pomvale
