// The render verb: a PNG picture of the park map.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/standard_streams.h"
#include "cli/usage_error.h"
#include "cli/verb_help.h"
#include "png/png_writer.h"
#include "render/map_render.h"
#include "render/park_diff.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

// Draws the park map of a save as a PNG picture. The option texts are turned into drawing options
// first, then the save is opened into a session, a second save is compared with it if one was
// named, and the finished picture is written in one go. Wrong values leave as a UsageError, and
// failures to open, encode or write are reported with the failure status.
constexpr int kLargestScale = 16;

// Numbers are held as text so that ParseRenderOptions can check their range and word its own
// errors. An empty string means that the option was not given.
struct RenderOptions {
  std::string file;
  std::string picture;
  std::string scale = "4";
  std::string highlightRide;
  std::string previewWater;
  std::string diffWith;
};

// Checks each text against its range and throws UsageError for the first that fails. Options left
// empty keep the defaults of MapRenderOptions.
MapRenderOptions ParseRenderOptions(const RenderOptions& options) {
  MapRenderOptions render;
  const std::optional<int> scale = ParseNumber(options.scale, 1, kLargestScale);
  // The limits are spelled out in this text and in the option's help, so a change of kLargestScale
  // has to be made there too.
  if (!scale) throw UsageError("--scale: \"" + options.scale + "\" is not from 1 to 16.");
  render.scale = *scale;
  if (!options.highlightRide.empty()) {
    const std::optional<int> slot = ParseNumber(options.highlightRide, 0, kHighestRideSlot);
    if (!slot) {
      throw UsageError("--ride: \"" + options.highlightRide +
                       "\" is not a ride slot from 0 to 254.");
    }
    // The range check above keeps the slot within 0 to 254, so the cast to a byte loses nothing.
    render.highlightRide = static_cast<std::uint8_t>(*slot);
  }
  if (!options.previewWater.empty()) {
    const std::optional<int> level = ParseNumber(options.previewWater, 0, kHighestWaterLevel);
    if (!level) {
      throw UsageError("--water: \"" + options.previewWater + "\" is not a level from 0 to 31.");
    }
    render.previewWaterLevel = *level;
  }
  return render;
}

int RunRender(const RenderOptions& options) {
  CheckOutputIsNotInput(options.file, options.picture);
  // Parsed before any save is opened, so a mistyped number is reported without waiting for a file
  // to load.
  const MapRenderOptions render = ParseRenderOptions(options);
  Session session;
  std::string message;
  if (!OpenPark(options.file, session, message)) return ReportFailure(message);
  MapRenderOptions drawn = render;
  if (!options.diffWith.empty()) {
    // The second save is needed only for the comparison. Its session ends with this block, leaving
    // just the tile flags.
    Session other;
    if (!OpenPark(options.diffWith, other, message)) return ReportFailure(message);
    // One flag per tile, all cleared, so that only the tiles the comparison returns are marked.
    drawn.changedTiles.assign(kTileCount, false);
    for (const TileDifference& tile :
         CompareTileGrids(*other.TileElements, *session.TileElements)) {
      // Flags lie row after row: row 2, column 5 is flag 2 * kMapColumns + 5. The row is widened
      // first so that the product is computed as a size_t.
      drawn.changedTiles[static_cast<std::size_t>(tile.row) * kMapColumns + tile.column] = true;
    }
  }

  std::vector<std::uint8_t> png;
  std::string error;
  // The whole picture is encoded in memory first, so a failure here leaves the output untouched.
  if (!EncodePng(RenderParkMap(*session.TileElements, drawn), png, error)) {
    return ReportFailure("Cannot make a picture of \"" + FileNameWithoutFolder(options.file) +
                         "\": " + error);
  }
  if (!ToolFileSystem().ReplaceFile(options.picture, png)) {
    return ReportFailure(CannotCreateMessage(options.picture, ToolFileSystem().FailureReason()));
  }
  return kExitSuccess;
}

}  // namespace

Command AddRenderCommand(CLI::App& parent) {
  // Shared with the returned run, because the parser fills these options only after this function
  // has returned.
  auto options = std::make_shared<RenderOptions>();
  CLI::App* app = parent.add_subcommand("render", "Write a PNG picture of the park map.");
  app->add_option("FILE", options->file, "Save file")->required();
  app->add_option("-o,--output", options->picture, "PNG file to write")->required();
  app->add_option("--scale", options->scale, "Pixels per tile side, 1-16 (default 4)")
      ->type_name("N");
  app->add_option("--ride", options->highlightRide,
                  "Ride slot whose track, entrance and exit stand out")
      ->type_name("SLOT");
  app->add_option("--water", options->previewWater,
                  "Show the land that a water table at LEVEL (0-31) would flood")
      ->type_name("LEVEL");
  app->footer(VerbHelpFooter("pomvale-cli render \"Park 1.SV4\" -o map.png --scale 8 --ride 3"));
  app->add_option("--diff", options->diffWith,
                  "Ring the tiles whose elements differ from those of the save OTHER")
      ->type_name("OTHER");
  return {app, [options] { return RunRender(*options); }};
}

}  // namespace pomvale::cli
