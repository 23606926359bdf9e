// Roads, houses, vandalism repair and the water table: edits of single bytes of one element type.
#include "edits/edits.h"
#include "edits/element_codes.h"
#include "edits/element_walk.h"
#include "edits/water_table.h"

namespace pomvale {
namespace {

// High nibbles of byte 6 with exactly two cyclically neighbouring bits set: 3, 6, 9 and 12.
constexpr std::uint16_t kRoadNibbles = (1u << 3) | (1u << 6) | (1u << 9) | (1u << 12);

constexpr std::uint8_t kSphinxHouse = 3;
constexpr std::uint8_t kMineShaftHouse = 1;

constexpr std::uint8_t kVandalisedCodeShift = 7;

}  // namespace

int MakeRoads(TileElementGrid& grid, ChangeLog* log) {
  return EditElementsOfType(grid, etPath, log, [](TTileElement& element) {
    const unsigned nibble = element.bytes[6] >> 4;
    if (element.bytes[4] == kTarmacPath && ((kRoadNibbles >> nibble) & 1u) != 0) {
      element.bytes[4] = kRoad;
    }
  });
}

int ConvertLargeScenery(TileElementGrid& grid, bool convertSphinx, bool convertMineShaft,
                        ChangeLog* log) {
  if (!convertSphinx && !convertMineShaft) return 0;
  return EditElementsOfType(grid, etLargeScenery, log, [&](TTileElement& element) {
    if (convertSphinx && element.bytes[4] == kSphinx) element.bytes[4] = kSphinxHouse;
    if (convertMineShaft && element.bytes[4] == kMineShaft) element.bytes[4] = kMineShaftHouse;
  });
}

int RepairVandalism(TileElementGrid& grid, ChangeLog* log) {
  return EditElementsOfType(grid, etPath, log, [](TTileElement& element) {
    const std::uint8_t code = element.bytes[5] & kObjectCodeMask;
    if (code >= kFirstVandalisedCode) {
      element.bytes[5] = static_cast<std::uint8_t>((element.bytes[5] & ~kObjectCodeMask) |
                                                   (code - kVandalisedCodeShift));
    }
  });
}

int SetWaterTable(TileElementGrid& grid, std::int32_t level, ChangeLog* log) {
  // The held level keeps the other surface bits out of reach.
  const auto waterBits = static_cast<std::uint8_t>(HeldWaterLevel(level));
  return EditElementsOfType(grid, etSurface, log, [&](TTileElement& element) {
    std::uint8_t byte5 = element.bytes[5] & ~kWaterLevelMask;
    if (WaterTableFloods(element, level)) byte5 |= waterBits;
    element.bytes[5] = byte5;
  });
}

}  // namespace pomvale
