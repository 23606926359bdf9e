// The rides verb: the ride list as the window shows it, one ride per line with its slot.
#include <CLI/CLI.hpp>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/verb_help.h"
#include "park/rides.h"

namespace pomvale::cli {

namespace {

struct RidesOptions {
  std::string file;
  bool json = false;
};

int RunRides(const RidesOptions& options) {
  std::string message;
  const std::optional<OpenedFile> file = OpenParkImage(options.file, message);
  if (!file) return ReportFailure(message);
  const std::vector<RideListEntry> rideList = FillRideList(file->image.Bytes());

  if (options.json) {
    nlohmann::ordered_json rides = nlohmann::ordered_json::array();
    for (const RideListEntry& ride : rideList) {
      rides.push_back({{"slot", ride.slot}, {"name", Windows1252ToUtf8(ride.name)}});
    }
    PrintJson(rides);
  } else {
    for (const RideListEntry& ride : rideList) {
      std::cout << std::setw(3) << static_cast<int>(ride.slot) << "  "
                << PrintableText(Windows1252ToUtf8(ride.name)) << '\n';
    }
  }
  return kExitSuccess;
}

}  // namespace

Command AddRidesCommand(CLI::App& parent) {
  auto options = std::make_shared<RidesOptions>();
  CLI::App* app =
      parent.add_subcommand("rides", "List the park's rides in list order: slot and name.");
  app->add_option("FILE", options->file, "Save file")->required();
  app->add_flag("--json", options->json, "Print a JSON array of {\"slot\", \"name\"}");
  app->footer(VerbHelpFooter("pomvale-cli rides \"Park 1.SV4\""));
  return {app, [options] { return RunRides(*options); }};
}

}  // namespace pomvale::cli
