// ApplyEdit: the one place that says which edit function, with which flags, each kind runs.
#include "edits/apply_edit.h"

#include "edits/edits.h"

namespace pomvale {

int ApplyEdit(TileElementGrid& grid, const EditRequest& request, ChangeLog* log) {
  // The request's values are passed on unchecked, so handling of out-of-range levels or fence
  // codes rests with the edit functions.
  switch (request.kind) {
    case EditKind::kMakeRoads:
      return MakeRoads(grid, log);
    case EditKind::kSphinxToHouse:
      // The flags are convertSphinx, then convertMineShaft; swapping them would convert the other
      // scenery.
      return ConvertLargeScenery(grid, true, false, log);
    case EditKind::kMineShaftToHouse:
      return ConvertLargeScenery(grid, false, true, log);
    case EditKind::kRepairVandalism:
      return RepairVandalism(grid, log);
    case EditKind::kConvertFences:
      return ConvertFences(grid, request.fenceSource, request.fenceDest, log);
    case EditKind::kWaterTable:
      return SetWaterTable(grid, request.waterLevel, log);
    case EditKind::kMakeUnderground:
      return MakeRideUnderground(grid, request.rideSlot, request.includeEntrance,
                                 request.includeExit, log);
  }
  // Reached only when `kind` holds none of the enumerators, as each case returns; grid and log
  // stay untouched.
  return 0;
}

}  // namespace pomvale
