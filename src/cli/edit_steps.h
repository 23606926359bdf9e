// EditStep: one edit that the edit verb was asked for, ready to run on the grid.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "park/tile_elements.h"

namespace pomvale::cli {

struct EditStep {
  // How the edit is named in the report, e.g. "roads" or "water 5".
  std::string label;
  // Runs the edit and returns how many elements it changed.
  std::function<int(TileElementGrid&)> apply;
};

EditStep RoadsStep();
EditStep SphinxStep();
EditStep MineShaftStep();
EditStep RepairVandalismStep();
// These parse their option's value and throw UsageError when it is wrong.
EditStep FencesStep(std::string_view value);
EditStep WaterStep(std::string_view value);
EditStep BuryStep(std::string_view value);

// "<label>: <n> elements changed" (or "1 element changed").
std::string ChangeReport(const std::string& label, int changed);

}  // namespace pomvale::cli
