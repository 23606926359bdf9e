// Comparing two tile grids, and naming the parts of an element that changed.
#include "render/park_diff.h"

#include <algorithm>
#include <array>

namespace pomvale {

namespace {

// Compares two tile grids slot by slot and reports, for each tile that differs, which parts of its
// elements changed. CompareTileGrids pairs the elements, and ChangedParts turns the differing bits
// of a pair into a mask of parts, using per-type bit tables. The name functions translate that
// mask into words: the name at index n belongs to bit n, so this list must keep the order of the
// part bits.
constexpr std::array<const char*, kElementPartCount> kPartNames = {
    "type",        "height", "water level", "path type", "path object", "scenery type",
    "fence types", "ride",   "other bytes", "added",     "removed"};

// Which bits of each byte a part covers, for one element type.
struct PartBits {
  ElementPart part;
  std::array<std::uint8_t, 8> bits;
};

// Kept apart from the typed fields because it applies to every element type, even when the type
// itself changed.
constexpr PartBits kHeightBits{kPartHeight, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0}};

// The fields that the map's edits and its hover text know, by element type.
std::vector<PartBits> FieldsOf(std::uint8_t type) {
  switch (type) {
    case etSurface:
      return {{kPartWaterLevel, {0, 0, 0, 0, 0, 0x1F, 0, 0}}};
    case etPath:
      return {{kPartPathType, {0, 0, 0, 0, 0xFF, 0, 0, 0}},
              {kPartPathObject, {0, 0, 0, 0, 0, 0x0F, 0, 0}}};
    case etFence:
      return {{kPartFenceTypes, {0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF}}};
    case etLargeScenery:
      return {{kPartSceneryType, {0, 0, 0, 0, 0xFF, 0, 0, 0}}};
    case etTrack:
    case etEntrance:
      return {{kPartRide, {0, 0, 0, 0, 0, 0, 0, 0xFF}}};
    default:
      return {};
  }
}

}  // namespace

// Expects a single part; a mask of several parts matches no bit and gets the fallback name.
const char* ElementPartName(ElementPart part) {
  for (int bit = 0; bit < kElementPartCount; ++bit) {
    if (part == (1u << bit)) return kPartNames[bit];
  }
  return "other bytes";
}

std::vector<std::string> ElementPartNames(unsigned parts) {
  std::vector<std::string> names;
  for (int bit = 0; bit < kElementPartCount; ++bit) {
    if ((parts & (1u << bit)) != 0) names.emplace_back(kPartNames[bit]);
  }
  return names;
}

// Each differing bit is claimed once and then cleared, so whatever is left at the end counts as
// other bytes. For a path whose byte 5 goes from 0x23 to 0x15, the difference is 0x36: 0x06 falls
// under the path object and 0x30 remains as other bytes. Two elements that differ only in the
// last-element flag give 0.
unsigned ChangedParts(const TTileElement& before, const TTileElement& after) {
  std::array<std::uint8_t, 8> differing{};
  for (int i = 0; i < 8; ++i) differing[i] = before.bytes[i] ^ after.bytes[i];
  // The flag follows the list's length, which the slots past it already show.
  differing[1] &= static_cast<std::uint8_t>(~kLastElementFlag);

  unsigned parts = 0;
  if ((differing[0] & kElementTypeMask) != 0) {
    parts |= kPartType;
    differing[0] &= static_cast<std::uint8_t>(~kElementTypeMask);
  }
  std::vector<PartBits> fields = {kHeightBits};
  // Fields are read by type, so they are named only where the type stayed the same.
  if ((parts & kPartType) == 0) {
    const std::vector<PartBits> typed = FieldsOf(before.Type());
    fields.insert(fields.end(), typed.begin(), typed.end());
  }
  for (const PartBits& field : fields) {
    bool touched = false;
    // Runs through all eight bytes even after a hit, since a field's bits left uncleared would
    // also be reported as other bytes.
    for (int i = 0; i < 8; ++i) {
      touched = touched || (differing[i] & field.bits[i]) != 0;
      differing[i] &= static_cast<std::uint8_t>(~field.bits[i]);
    }
    if (touched) parts |= field.part;
  }
  if (std::any_of(differing.begin(), differing.end(), [](std::uint8_t b) { return b != 0; })) {
    parts |= kPartOtherBytes;
  }
  return parts;
}

std::vector<TileDifference> CompareTileGrids(const TileElementGrid& before,
                                             const TileElementGrid& after) {
  std::vector<TileDifference> tiles;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const std::span<const TTileElement> a = TileElementsOf(before[row][column]);
      const std::span<const TTileElement> b = TileElementsOf(after[row][column]);
      TileDifference tile{column, row, {}};
      const std::size_t slots = std::max(a.size(), b.size());
      // Elements are paired by slot, not by content. Inserting X into the list A, B to make A, X,
      // B compares B with X in slot 1 and reports slot 2 as added.
      for (std::size_t slot = 0; slot < slots; ++slot) {
        ElementDifference element;
        element.slot = static_cast<int>(slot);
        if (slot < a.size()) element.before = a[slot];
        if (slot < b.size()) element.after = b[slot];
        if (!element.before) {
          element.parts = kPartAdded;
        } else if (!element.after) {
          element.parts = kPartRemoved;
        } else {
          element.parts = ChangedParts(*element.before, *element.after);
        }
        if (element.parts != 0) tile.elements.push_back(element);
      }
      if (!tile.elements.empty()) tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

}  // namespace pomvale
