// The seven edits: one row each with its kind, caption, control and command-line option.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pomvale {

enum class EditKind : std::uint8_t {
  kMakeRoads,
  kSphinxToHouse,
  kMineShaftToHouse,
  kRepairVandalism,
  kConvertFences,
  kWaterTable,
  kMakeUnderground,
};

// The window's seven edit controls.
enum class EditControl : std::uint8_t {
  kMakeRoadsBtn,
  kMakeHouse2Btn,
  kMakeHouse1Btn,
  kRepairVandalismBtn,
  kEditFenceBtn,
  kWaterButton,
  kUndergroundRideBtn,
};

// The order in which an open enables them.
inline constexpr EditControl kAllEditControls[] = {
    EditControl::kMakeRoadsBtn,       EditControl::kMakeHouse2Btn, EditControl::kMakeHouse1Btn,
    EditControl::kRepairVandalismBtn, EditControl::kEditFenceBtn,  EditControl::kWaterButton,
    EditControl::kUndergroundRideBtn,
};

// Whether an edit's control disables itself once used (until the next open), and when.
enum class OneShot : std::uint8_t {
  kNo,
  kAfterTheEdit,
  kBeforeTheEdit,  // already disabled while the edit runs
};

struct EditCatalogueEntry {
  EditKind kind;
  // The caption (or hint) of the control that makes the edit; undo and redo name it by this.
  std::string_view caption;
  OneShot oneShot;
  // The status bar reads "Modifying" while it runs.
  bool showsModifying;
  EditControl control;
  // The command-line option, and the form of its value (empty for a flag).
  std::string_view option;
  std::string_view optionValue;
  // What the edit does, in one line.
  std::string_view summary;
};

// Indexed by EditKind.
inline constexpr std::array<EditCatalogueEntry, 7> kEditCatalogue = {{
    {EditKind::kMakeRoads, "Convert double wide tarmac paths to roads", OneShot::kAfterTheEdit,
     true, EditControl::kMakeRoadsBtn, "--roads", "", "Double-wide tarmac paths become roads"},
    {EditKind::kSphinxToHouse, "Convert Sphinx to house", OneShot::kAfterTheEdit, true,
     EditControl::kMakeHouse1Btn, "--sphinx", "", "The Sphinx becomes a house"},
    {EditKind::kMineShaftToHouse, "Convert mine shaft to house", OneShot::kAfterTheEdit, true,
     EditControl::kMakeHouse2Btn, "--mine-shaft", "", "The mine shaft becomes a house"},
    {EditKind::kRepairVandalism, "Repair Vandalized objects", OneShot::kBeforeTheEdit, true,
     EditControl::kRepairVandalismBtn, "--repair-vandalism", "",
     "Vandalised path objects are repaired"},
    {EditKind::kConvertFences, "Convert Fences", OneShot::kNo, true, EditControl::kEditFenceBtn,
     "--fences", "SRC:DST",
     "Fence type SRC becomes DST: codes 0-63 or fence names, e.g. \"hedge:hedge with gate\""},
    {EditKind::kWaterTable, "Water Table", OneShot::kNo, false, EditControl::kWaterButton,
     "--water", "LEVEL",
     "Water level LEVEL (0-31) on all land below 4 x LEVEL; other land drained"},
    {EditKind::kMakeUnderground, "Make Underground", OneShot::kNo, false,
     EditControl::kUndergroundRideBtn, "--bury", "SLOT[,entrance][,exit]",
     "Raise the land over the ride in slot SLOT (0-254)"},
}};

constexpr const EditCatalogueEntry& CatalogueEntry(EditKind kind) {
  return kEditCatalogue[static_cast<std::size_t>(kind)];
}

constexpr bool CatalogueIsIndexedByKind() {
  for (std::size_t i = 0; i < kEditCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kEditCatalogue[i].kind) != i) return false;
  }
  return true;
}
static_assert(CatalogueIsIndexedByKind());

}  // namespace pomvale
