// Hover text for one tile: each element's kind and the few fields a player cares about.
#include "render/tile_description.h"

#include "edits/element_codes.h"
#include "edits/fence_types.h"
#include "edits/water_table.h"

namespace pomvale {

namespace {

// Turns a raw tile element into one line of plain text, in two steps. FactsOf works out the
// element's kind and reads the bytes that this kind uses; Describe then puts those facts into
// words without going back to the bytes. DescribeTile does this for each element of a tile and
// DescribeElement for a single one. Nothing is kept between calls.
std::string Describe(const TTileElement& element) {
  const ElementFacts e = FactsOf(element);
  const std::string height = ", height " + std::to_string(e.height);
  const std::string ride = " of ride " + std::to_string(e.rideSlot);
  switch (e.kind) {
    case ElementKind::kSurface:
      // Level 0 means no water, so the text then ends after the height.
      return "surface" + height + (e.water ? ", water " + std::to_string(e.water) : std::string());
    case ElementKind::kRoad:
      return "road" + height;
    case ElementKind::kTarmacPath:
      return "tarmac path" + height + (e.vandalised ? ", vandalised" : "");
    case ElementKind::kOtherPath:
      return "path type " + std::to_string(e.code) + height + (e.vandalised ? ", vandalised" : "");
    case ElementKind::kTrack:
      return "track" + ride + height;
    case ElementKind::kRideEntrance:
      return "entrance" + ride + height;
    case ElementKind::kRideExit:
      return "exit" + ride + height;
    case ElementKind::kOtherEntrance:
      return "entrance element" + height;
    case ElementKind::kFence: {
      std::string text = "fence:";
      // A space goes before the first name and a comma before each later one, as in "fence: hedge,
      // hedge with gate".
      const char* separator = " ";
      for (const int code : e.fences) {
        text += separator + FenceTypeName(code);
        separator = ", ";
      }
      return text;
    }
    case ElementKind::kSphinx:
      return "Sphinx" + height;
    case ElementKind::kMineShaft:
      return "mine shaft" + height;
    case ElementKind::kOtherScenery:
      return "large scenery " + std::to_string(e.code) + height;
    case ElementKind::kOther:
      // The switch has no default label, so that a compiler can warn when a new ElementKind is not
      // handled here.
      break;
  }
  return "element type " + std::to_string(e.code) + height;
}

}  // namespace

ElementFacts FactsOf(const TTileElement& e) {
  ElementFacts facts;
  facts.height = e.BaseHeight();
  // Read for every element, though Describe prints it only for tracks, ride entrances and ride
  // exits.
  facts.rideSlot = e.bytes[7];
  switch (e.Type()) {
    case etSurface:
      facts.kind = ElementKind::kSurface;
      facts.water = WaterLevelOf(e);
      break;
    case etPath:
      facts.code = e.bytes[4];
      facts.kind = facts.code == kRoad         ? ElementKind::kRoad
                   : facts.code == kTarmacPath ? ElementKind::kTarmacPath
                                               : ElementKind::kOtherPath;
      // Only the bits under the mask hold the object's code, so the others are cleared before the
      // comparison. A road is not reported as vandalised, whatever this byte holds.
      facts.vandalised = facts.kind != ElementKind::kRoad &&
                         (e.bytes[5] & kObjectCodeMask) >= kFirstVandalisedCode;
      break;
    case etTrack:
      facts.kind = ElementKind::kTrack;
      break;
    case etEntrance:
      // Any value other than the two ride kinds ends up as kOtherEntrance, which is described
      // without a ride.
      facts.kind = e.bytes[4] == kRideEntranceKind ? ElementKind::kRideEntrance
                   : e.bytes[4] == kRideExitKind   ? ElementKind::kRideExit
                                                   : ElementKind::kOtherEntrance;
      break;
    case etFence:
      facts.kind = ElementKind::kFence;
      facts.fences = FenceTypesOf(e);
      break;
    case etLargeScenery:
      facts.code = e.bytes[4];
      facts.kind = facts.code == kSphinx      ? ElementKind::kSphinx
                   : facts.code == kMineShaft ? ElementKind::kMineShaft
                                              : ElementKind::kOtherScenery;
      break;
    default:
      facts.kind = ElementKind::kOther;
      // The type number becomes the code, so that Describe can still tell unknown elements apart.
      facts.code = e.Type();
      break;
  }
  return facts;
}

std::vector<std::string> DescribeTile(const Tile& tile) {
  std::vector<std::string> lines;
  for (const TTileElement& e : TileElementsOf(tile)) lines.push_back(Describe(e));
  return lines;
}

std::string DescribeElement(const TTileElement& element) {
  return Describe(element);
}

}  // namespace pomvale
