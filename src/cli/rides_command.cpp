// The rides verb: the ride list as the window shows it, one ride per line with its slot.
#include <CLI/CLI.hpp>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/command.h"
#include "cli/each_file.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/verb_help.h"
#include "park/rides.h"

namespace pomvale::cli {

namespace {

// Lists the rides of each save file, as text lines or as JSON. RunRides gives RunOnEachFile one
// text printer and two JSON builders, and all of them take the rides from FillRideList in its
// order. Names are converted from Windows-1252 to UTF-8 on the way out.
struct RidesOptions {
  std::vector<std::string> files;
  bool json = false;
};

nlohmann::ordered_json RidesJson(const OpenedFile& file) {
  // Made an array explicitly, so a park without rides gives [] and not null.
  nlohmann::ordered_json rides = nlohmann::ordered_json::array();
  for (const RideListEntry& ride : FillRideList(file.image.Bytes())) {
    rides.push_back({{"slot", ride.slot}, {"name", Windows1252ToUtf8(ride.name)}});
  }
  return rides;
}

// The file's name is printed as a heading only when several files are listed, since one file's
// rides need no telling apart.
void PrintRides(const std::string& path, const OpenedFile& file, bool several) {
  if (several) std::cout << "file: " << PrintableText(FileNameWithoutFolder(path)) << '\n';
  for (const RideListEntry& ride : FillRideList(file.image.Bytes())) {
    // The cast makes the slot print as a number even if its type is a character type. Padding to
    // three places lines the names up: slot 7 takes the same width as slot 254.
    std::cout << std::setw(3) << static_cast<int>(ride.slot) << "  "
              << PrintableText(Windows1252ToUtf8(ride.name)) << '\n';
  }
}

// A single file gives the bare array; with several, each array is wrapped in an object that names
// its file.
int RunRides(const RidesOptions& options) {
  return RunOnEachFile(
      options.files, options.json,
      {PrintRides, [](const std::string&, const OpenedFile& file) { return RidesJson(file); },
       [](const std::string& path, const OpenedFile& file) {
         return nlohmann::ordered_json{{"file", path}, {"rides", RidesJson(file)}};
       }});
}

}  // namespace

// The run holds its own share of the options, which keeps them alive until the verb is executed.
Command AddRidesCommand(CLI::App& parent) {
  auto options = std::make_shared<RidesOptions>();
  CLI::App* app =
      parent.add_subcommand("rides", "List the park's rides in list order: slot and name.");
  app->add_option("FILE", options->files, "Save files (- for standard input)")->required();
  app->add_flag("--json", options->json,
                "Print a JSON array of {\"slot\", \"name\"}; with several files one line of "
                "{\"file\", \"rides\"} each (JSON Lines)");
  app->footer(VerbHelpFooter("pomvale-cli rides \"Park 1.SV4\""));
  return {app, [options] { return RunRides(*options); }};
}

}  // namespace pomvale::cli
