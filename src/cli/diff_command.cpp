// The diff verb: the tiles whose element lists differ between two saves, and a summary by part.
#include <CLI/CLI.hpp>
#include <array>
#include <iostream>
#include <memory>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/verb_help.h"
#include "render/park_diff.h"
#include "render/tile_description.h"

namespace pomvale::cli {

namespace {

// Compares the tile grids of two saves and prints the result as text or as one JSON object.
// RunDiff opens both saves, has the grids compared and counts the differences once in Summarise,
// so that both output forms show the same totals. An element's changed parts travel as a bit mask,
// and a part's bit number is also its index in the summary.
struct DiffOptions {
  std::string first;
  std::string second;
  bool json = false;
};

// The counts in byPart can add up to more than elements, since one element may differ in several
// parts.
struct Summary {
  std::size_t elements = 0;
  std::array<std::size_t, kElementPartCount> byPart{};
};

Summary Summarise(const std::vector<TileDifference>& tiles) {
  Summary summary;
  for (const TileDifference& tile : tiles) {
    for (const ElementDifference& element : tile.elements) {
      ++summary.elements;
      for (int bit = 0; bit < kElementPartCount; ++bit) {
        // With parts 0b101 an element adds one to byPart[0] and one to byPart[2], but only one to
        // the element total.
        if ((element.parts & (1u << bit)) != 0) ++summary.byPart[bit];
      }
    }
  }
  return summary;
}

// An empty optional means that this save has no element in the slot, so an added element reads
// "nothing -> ..." and a removed one "... -> nothing".
std::string Side(const std::optional<TTileElement>& element) {
  return element ? DescribeElement(*element) : "nothing";
}

void PrintText(const std::vector<TileDifference>& tiles, const Summary& summary) {
  for (const TileDifference& tile : tiles) {
    for (const ElementDifference& element : tile.elements) {
      std::cout << "column " << tile.column << ", row " << tile.row << ", slot " << element.slot
                << ": ";
      // Empty for the first part and a comma afterwards, so no comma leads or trails the list.
      const char* separator = "";
      for (const std::string& part : ElementPartNames(element.parts)) {
        std::cout << separator << part;
        separator = ", ";
      }
      std::cout << " (" << Side(element.before) << " -> " << Side(element.after) << ")\n";
    }
  }
  std::cout << tiles.size() << (tiles.size() == 1 ? " tile" : " tiles") << " differ, "
            << summary.elements << (summary.elements == 1 ? " element" : " elements") << '\n';
  for (int bit = 0; bit < kElementPartCount; ++bit) {
    // Parts that did not change are left out, here as in the JSON summary.
    if (summary.byPart[bit] == 0) continue;
    std::cout << "  " << ElementPartName(static_cast<ElementPart>(1u << bit)) << ": "
              << summary.byPart[bit] << '\n';
  }
}

nlohmann::ordered_json ElementJson(const std::optional<TTileElement>& element) {
  // Becomes a JSON null, so "before" and "after" are present in each entry even when one side has
  // no element.
  if (!element) return nullptr;
  return {{"type", element->Type()},
          {"base_height", element->BaseHeight()},
          {"clearance_height", element->ClearanceHeight()},
          {"description", DescribeElement(*element)}};
}

nlohmann::ordered_json DiffJson(const DiffOptions& options,
                                const std::vector<TileDifference>& tiles, const Summary& summary) {
  // Made an object explicitly: a default value would print as null, not {}, when nothing differs.
  // The arrays below are made explicitly for the same reason.
  nlohmann::ordered_json byPart = nlohmann::ordered_json::object();
  for (int bit = 0; bit < kElementPartCount; ++bit) {
    if (summary.byPart[bit] != 0) {
      byPart[ElementPartName(static_cast<ElementPart>(1u << bit))] = summary.byPart[bit];
    }
  }
  nlohmann::ordered_json tileList = nlohmann::ordered_json::array();
  for (const TileDifference& tile : tiles) {
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const ElementDifference& element : tile.elements) {
      elements.push_back({{"slot", element.slot},
                          {"changed", ElementPartNames(element.parts)},
                          {"before", ElementJson(element.before)},
                          {"after", ElementJson(element.after)}});
    }
    tileList.push_back({{"column", tile.column}, {"row", tile.row}, {"elements", elements}});
  }
  // ordered_json keeps the keys in the order written here, which puts the totals ahead of the long
  // tile list.
  return {{"a", options.first},
          {"b", options.second},
          {"tiles_changed", tiles.size()},
          {"elements_changed", summary.elements},
          {"summary", byPart},
          {"tiles", tileList}};
}

int RunDiff(const DiffOptions& options) {
  // Both sessions must stay open through the comparison, which reads their grids through
  // TileElements.
  Session first;
  Session second;
  std::string message;
  // A failure here ends the verb before the second save is opened, so only the first problem is
  // reported.
  if (!OpenPark(options.first, first, message)) return ReportFailure(message);
  if (!OpenPark(options.second, second, message)) return ReportFailure(message);
  const std::vector<TileDifference> tiles =
      CompareTileGrids(*first.TileElements, *second.TileElements);
  const Summary summary = Summarise(tiles);
  if (options.json) {
    PrintJson(DiffJson(options, tiles, summary));
  } else {
    PrintText(tiles, summary);
  }
  // Success means that the comparison ran; saves that differ do not change the status.
  return kExitSuccess;
}

}  // namespace

// Binds the arguments to shared options that the returned lambda co-owns, because parsing and
// running both happen after this call.
Command AddDiffCommand(CLI::App& parent) {
  auto options = std::make_shared<DiffOptions>();
  CLI::App* app = parent.add_subcommand(
      "diff", "List the tiles whose elements differ between two saves, by kind of change.");
  app->add_option("A", options->first, "First save file")->required();
  app->add_option("B", options->second, "Second save file")->required();
  app->add_flag("--json", options->json, "Print one JSON object");
  app->footer(VerbHelpFooter("pomvale-cli diff \"Park 1.SV4.bak\" \"Park 1.SV4\""));
  return {app, [options] { return RunDiff(*options); }};
}

}  // namespace pomvale::cli
