// The edits of the edit verb, each bound to the values given on the command line.
#include "cli/edit_steps.h"

#include "cli/arguments.h"
#include "edits/edits.h"

namespace pomvale::cli {

EditStep RoadsStep() {
  return {"roads", [](TileElementGrid& grid) { return MakeRoads(grid); }};
}

EditStep SphinxStep() {
  return {"sphinx", [](TileElementGrid& grid) { return ConvertLargeScenery(grid, true, false); }};
}

EditStep MineShaftStep() {
  return {"mine shaft",
          [](TileElementGrid& grid) { return ConvertLargeScenery(grid, false, true); }};
}

EditStep RepairVandalismStep() {
  return {"repair vandalism", [](TileElementGrid& grid) { return RepairVandalism(grid); }};
}

EditStep FencesStep(std::string_view value) {
  const FenceConversion fences = ParseFenceConversion(value);
  return {"fences " + std::to_string(fences.sourceType) + ":" + std::to_string(fences.destType),
          [fences](TileElementGrid& grid) {
            return ConvertFences(grid, fences.sourceType, fences.destType);
          }};
}

EditStep WaterStep(std::string_view value) {
  const int level = ParseWaterLevel(value);
  return {"water " + std::to_string(level),
          [level](TileElementGrid& grid) { return SetWaterTable(grid, level); }};
}

EditStep BuryStep(std::string_view value) {
  const Burial burial = ParseBurial(value);
  std::string label = "bury " + std::to_string(burial.rideSlot);
  if (burial.includeEntrance) label += ",entrance";
  if (burial.includeExit) label += ",exit";
  return {label, [burial](TileElementGrid& grid) {
            return MakeRideUnderground(grid, burial.rideSlot, burial.includeEntrance,
                                       burial.includeExit);
          }};
}

std::string ChangeReport(const std::string& label, int changed) {
  return label + ": " + std::to_string(changed) + (changed == 1 ? " element" : " elements") +
         " changed";
}

}  // namespace pomvale::cli
