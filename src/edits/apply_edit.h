// ApplyEdit: runs any edit of the catalogue from its kind and its values.
#pragma once

#include <cstdint>

#include "edits/change_log.h"
#include "edits/edit_catalogue.h"
#include "park/tile_elements.h"

namespace pomvale {

// One edit and its values; each kind reads only its own fields.
struct EditRequest {
  EditKind kind = EditKind::kMakeRoads;
  // kConvertFences: the fence-type codes to replace and to write.
  std::int32_t fenceSource = 0;
  std::int32_t fenceDest = 0;
  // kWaterTable.
  std::int32_t waterLevel = 0;
  // kMakeUnderground.
  std::uint8_t rideSlot = 0;
  bool includeEntrance = false;
  bool includeExit = false;
};

// Runs the edit on the grid as the edit functions of edits.h do, and returns how many elements
// it changed; `log`, when given, receives the changes.
int ApplyEdit(TileElementGrid& grid, const EditRequest& request, ChangeLog* log = nullptr);

}  // namespace pomvale
