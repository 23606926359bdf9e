// Edits run with their logs and held to what each one promises; shared by the fuzz targets.
#pragma once

#include <optional>
#include <span>

#include "edits/apply_edit.h"
#include "edits/change_log.h"
#include "park/tile_elements.h"

namespace pomvale::fuzzing {

inline constexpr int kEditKinds = 7;

// Runs the edit through ApplyEdit with a log and returns the log, after checking that its count
// is the log's size, that the log names each changed slot once in walk order with its true old
// and new bytes, within the element type and bytes the edit may change (never byte 1), and that
// the grid afterwards keeps what the edit promises (for most edits: a second run changes nothing).
// `onlyTiles` (row * 128 + column), when given, are the only tiles holding anything an edit acts
// on: the promises are checked on them alone, without a second walk of the whole grid.
ChangeLog RunCheckedEdit(TileElementGrid& grid, const EditRequest& request,
                         std::optional<std::span<const int>> onlyTiles = std::nullopt);

}  // namespace pomvale::fuzzing
