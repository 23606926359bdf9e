// The checks that every edit's log and result must pass, whichever fuzz target runs it.
#include "edit_checks.h"

#include <optional>
#include <span>
#include <utility>

#include "history/edit_history.h"
#include "park/tile_element.h"
#include "require.h"

namespace pomvale::fuzzing {
namespace {

// Which bytes of which element type an edit may change (bit b for byte b).
struct EditScope {
  std::uint8_t type;
  std::uint8_t bytes;
};

// Holds the log against the grid as the edit left it, so it must run before anything else touches
// the grid. Without a scope, an entry may be of any type and change any byte but byte 1.
void RequireLogFits(TileElementGrid& grid, const ChangeLog& log, int count,
                    std::optional<EditScope> scope) {
  POMVALE_REQUIRE(static_cast<std::size_t>(count) == log.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    const ElementChange& change = log[i];
    // Strictly rising indices prove walk order and rule out duplicates in one comparison.
    POMVALE_REQUIRE(i == 0 || log[i - 1].index < change.index);
    POMVALE_REQUIRE(change.before != change.after);
    // Byte 1 carries the last-element flag, so a change there could move the end of a tile's list.
    POMVALE_REQUIRE(change.before.bytes[1] == change.after.bytes[1]);
    POMVALE_REQUIRE(ElementAt(grid, change.index) == change.after);
    if (!scope) continue;
    POMVALE_REQUIRE(change.before.Type() == scope->type);
    for (int b = 0; b < 8; ++b) {
      // With 0xE0, bytes 5 to 7 may differ and bytes 0 to 4 must match.
      if ((scope->bytes >> b & 1) == 0)
        POMVALE_REQUIRE(change.before.bytes[b] == change.after.bytes[b]);
    }
  }
}

}  // namespace

ChangeLog RunCheckedEdit(TileElementGrid& grid, const EditRequest& request,
                         std::optional<std::span<const int>> onlyTiles) {
  const auto forEachElement = [&](auto&& check) {
    const auto visit = [&](const Tile& tile) {
      for (const TTileElement& element : TileElementsOf(tile)) check(element);
    };
    if (!onlyTiles) {
      ForEachTile(std::as_const(grid), [&](int row, int column, std::span<const TTileElement>) {
        visit(grid[row][column]);
      });
      return;
    }
    // Index 300 is row 2, column 44.
    for (const int index : *onlyTiles) visit(grid[index / kMapColumns][index % kMapColumns]);
  };
  // A second run must change nothing; on a sparse grid the promise checks say as much.
  const auto changesNothing = [&] {
    // Run without a log, so the one returned still describes the first run alone.
    if (!onlyTiles) POMVALE_REQUIRE(ApplyEdit(grid, request) == 0);
  };
  const auto noLargeScenery = [&](std::uint8_t code) {
    forEachElement([&](const TTileElement& element) {
      POMVALE_REQUIRE(element.Type() != etLargeScenery || element.bytes[4] != code);
    });
  };

  ChangeLog log;
  const int count = ApplyEdit(grid, request, &log);
  switch (request.kind) {
    case EditKind::kMakeRoads:
      RequireLogFits(grid, log, count, EditScope{etPath, 1 << 4});
      changesNothing();
      forEachElement([](const TTileElement& element) {
        if (element.Type() != etPath || element.bytes[4] != 16) return;
        const int nibble = element.bytes[6] >> 4;
        // These are the nibbles with just two neighbouring bits set, counting the top and bottom
        // bits as neighbours: 0x30 in byte 6 gives 3 and fails, while 0x50 gives 5 and passes.
        POMVALE_REQUIRE(nibble != 3 && nibble != 6 && nibble != 9 && nibble != 12);
      });
      break;
    case EditKind::kSphinxToHouse:
      RequireLogFits(grid, log, count, EditScope{etLargeScenery, 1 << 4});
      changesNothing();
      noLargeScenery(2);
      break;
    case EditKind::kMineShaftToHouse:
      RequireLogFits(grid, log, count, EditScope{etLargeScenery, 1 << 4});
      changesNothing();
      noLargeScenery(9);
      break;
    case EditKind::kRepairVandalism:
      RequireLogFits(grid, log, count, EditScope{etPath, 1 << 5});
      for (const ElementChange& change : log) {
        // Only the low four bits of byte 5 may change.
        POMVALE_REQUIRE((change.before.bytes[5] & 0xF0) == (change.after.bytes[5] & 0xF0));
      }
      break;
    case EditKind::kWaterTable:
      RequireLogFits(grid, log, count, EditScope{etSurface, 1 << 5});
      for (const ElementChange& change : log) {
        POMVALE_REQUIRE((change.before.bytes[5] & 0xE0) == (change.after.bytes[5] & 0xE0));
      }
      // The level is kept in the low five bits of byte 5, which hold at most 31; for higher levels
      // only the log is checked.
      if (request.waterLevel <= 31) {
        changesNothing();
        forEachElement([&](const TTileElement& element) {
          if (element.Type() != etSurface) return;
          // At level 5 the limit is 20: a surface whose byte 2 is 19 must hold 5, one with 20 must
          // hold 0. A level of zero or less floods nothing.
          const bool flooded = static_cast<std::int32_t>(element.bytes[2]) < request.waterLevel * 4;
          POMVALE_REQUIRE((element.bytes[5] & 0x1F) == (flooded ? request.waterLevel : 0));
        });
      }
      break;
    case EditKind::kConvertFences:
      RequireLogFits(grid, log, count, EditScope{etFence, 0xE0});
      changesNothing();
      break;
    case EditKind::kMakeUnderground:
      // No type or byte mask applies here and no second run is made; the entries must still be in
      // order, leave byte 1 alone and match the grid.
      RequireLogFits(grid, log, count, std::nullopt);
      break;
  }
  return log;
}

}  // namespace pomvale::fuzzing
