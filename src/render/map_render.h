// RenderParkMap: a top-down picture of the park map in an RGB buffer, one square cell per tile.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "park/tile_elements.h"

namespace pomvale {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The palette. Hues follow a palette that stays distinct under the common kinds of colour
// blindness, and the two kinds of water also differ in pattern, so nothing relies on hue alone.
namespace map_colours {
inline constexpr Rgb kWater{0, 114, 178};
inline constexpr Rgb kFloodPreview{86, 180, 233};
inline constexpr Rgb kFloodPreviewStripe{255, 255, 255};
inline constexpr Rgb kPath{222, 222, 222};
inline constexpr Rgb kRoad{64, 64, 64};
inline constexpr Rgb kLargeScenery{230, 159, 0};
inline constexpr Rgb kTrack{213, 94, 0};
inline constexpr Rgb kDimTrack{150, 120, 100};
inline constexpr Rgb kEntrance{0, 158, 115};
inline constexpr Rgb kExit{240, 228, 66};
inline constexpr Rgb kFence{204, 121, 167};
inline constexpr Rgb kHighlightBorder{0, 0, 0};
inline constexpr Rgb kChangedBorder{255, 0, 255};
}  // namespace map_colours

// Land colour for a surface base height: dark at the bottom, light at the top.
Rgb LandColour(std::uint8_t baseHeight);

struct MapRenderOptions {
  int scale = 4;                              // pixels per tile side, 1 to 16
  std::optional<std::uint8_t> highlightRide;  // ride slot whose pieces stand out; others dim
  std::optional<int> previewWaterLevel;       // tiles a water table at this level would flood
  // Tiles ringed as changed, indexed row * kMapColumns + column; empty rings none.
  std::vector<bool> changedTiles;
};

struct MapPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom

  Rgb At(int x, int y) const;
};

// Column runs left to right, row top to bottom. Scales outside 1 to 16 are clamped.
MapPicture RenderParkMap(const TileElementGrid& grid, const MapRenderOptions& options);

}  // namespace pomvale
