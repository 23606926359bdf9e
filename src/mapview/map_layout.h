// Where the map picture sits inside its canvas, and which tile lies under a point.
#pragma once

#include <optional>

namespace pomvale {

inline constexpr int kDefaultMapScale = 4;
inline constexpr int kLargestMapScale = 16;

// A tile by its place on the map: column runs left to right (x), row top to bottom (y).
struct TileCoord {
  int column = 0;
  int row = 0;
  friend bool operator==(const TileCoord&, const TileCoord&) = default;
};

// A square map picture of `scale` pixels per tile side, with its top-left corner at (left, top).
struct MapLayout {
  int scale = kDefaultMapScale;
  int left = 0;
  int top = 0;
};

// The largest whole number of pixels per tile (1 to 16) at which the whole map fits in a
// `width` x `height` area; 1 when not even that fits.
int FittingScale(int width, int height);

// The map at `scale`, centred in a `width` x `height` area (a picture larger than the area starts
// at its top-left corner, so its top-left tiles stay visible).
MapLayout CentredLayout(int width, int height, int scale);

// The tile under point (x, y) of the area, or nothing when the point lies outside the map.
std::optional<TileCoord> TileAtPoint(const MapLayout& layout, int x, int y);

}  // namespace pomvale
