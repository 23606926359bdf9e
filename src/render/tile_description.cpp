// Hover text for one tile: each element's kind and the few fields a player cares about.
#include "render/tile_description.h"

#include "edits/fence_types.h"
#include "edits/water_table.h"

namespace pomvale {

namespace {

std::string Describe(const TTileElement& e) {
  const std::string height = ", height " + std::to_string(e.BaseHeight());
  switch (e.Type()) {
    case etSurface: {
      const int water = WaterLevelOf(e);
      return "surface" + height + (water ? ", water " + std::to_string(water) : std::string());
    }
    case etPath:
      if (e.bytes[4] == 64) return "road" + height;
      return (e.bytes[4] == 16 ? std::string("tarmac path")
                               : "path type " + std::to_string(e.bytes[4])) +
             height + ((e.bytes[5] & 0x0F) >= 8 ? ", vandalised" : "");
    case etTrack:
      return "track of ride " + std::to_string(e.bytes[7]) + height;
    case etEntrance:
      if (e.bytes[4] <= 1) {
        return std::string(e.bytes[4] == 0 ? "entrance" : "exit") + " of ride " +
               std::to_string(e.bytes[7]) + height;
      }
      return "entrance element" + height;
    case etFence: {
      std::string text = "fence:";
      const char* separator = " ";
      for (const int code : FenceTypesOf(e)) {
        text += separator + FenceTypeName(code);
        separator = ", ";
      }
      return text;
    }
    case etLargeScenery:
      switch (e.bytes[4]) {
        case 2:
          return "Sphinx" + height;
        case 9:
          return "mine shaft" + height;
        default:
          return "large scenery " + std::to_string(e.bytes[4]) + height;
      }
    default:
      return "element type " + std::to_string(e.Type()) + height;
  }
}

}  // namespace

std::vector<std::string> DescribeTile(const Tile& tile) {
  std::vector<std::string> lines;
  for (const TTileElement& e : TileElementsOf(tile)) lines.push_back(Describe(e));
  return lines;
}

}  // namespace pomvale
