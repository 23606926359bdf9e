// The edit verb: runs the edits in command-line order on one grid and saves as the window does.
#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "cli/command.h"
#include "cli/edit_steps.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/verb_help.h"
#include "park/tile_elements.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

// Makes the step for one occurrence of an option from its value (flags have none).
using StepFactory = std::function<EditStep(const std::string& value)>;

struct EditOptions {
  CLI::App* app = nullptr;
  std::string file;
  std::string output;
  // The value-taking options fill these; the order of all edits comes from the parse order.
  std::vector<std::string> fences;
  std::vector<std::string> water;
  std::vector<std::string> bury;
  std::map<const CLI::Option*, StepFactory> edits;
};

// The edits in the order the options were given; throws UsageError for a wrong value.
std::vector<EditStep> StepsInOrder(const EditOptions& options) {
  std::vector<EditStep> steps;
  std::map<const CLI::Option*, std::size_t> seen;
  for (const CLI::Option* option : options.app->parse_order()) {
    const auto edit = options.edits.find(option);
    if (edit == options.edits.end()) continue;
    const std::vector<std::string>& values = option->results();
    const std::size_t occurrence = seen[option]++;
    steps.push_back(edit->second(occurrence < values.size() ? values[occurrence] : ""));
  }
  return steps;
}

int RunEdit(const EditOptions& options) {
  const std::vector<EditStep> steps = StepsInOrder(options);

  Session session;
  std::string message;
  if (!OpenPark(options.file, session, message)) return ReportFailure(message);

  std::vector<std::string> reports;
  for (const EditStep& step : steps) {
    reports.push_back(ChangeReport(step.label, step.apply(*session.TileElements)));
  }

  StoreTileElements(session.SaveData, *session.TileElements);
  if (!WriteSaveFile(LocalFileSystem(), options.output, session.SaveData.Bytes(),
                     session.SaveVariant, session.Progress, {}, message)) {
    return ReportFailure(message);
  }
  // Reported only once saved, so that no count is printed for work that never reached the disk.
  for (const std::string& report : reports) std::cout << report << '\n';
  return kExitSuccess;
}

CLI::Option* AddFlagEdit(CLI::App& app, const std::string& name, const std::string& help) {
  return app.add_flag(name)->description(help)->disable_flag_override();
}

// A flag's step takes no value.
StepFactory WithoutValue(EditStep (*makeStep)()) {
  return [makeStep](const std::string&) { return makeStep(); };
}

CLI::Option* AddValueEdit(CLI::App& app, const std::string& name, std::vector<std::string>& values,
                          const std::string& typeName, const std::string& help) {
  return app.add_option(name, values, help)
      ->type_name(typeName)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

}  // namespace

Command AddEditCommand(CLI::App& parent) {
  auto options = std::make_shared<EditOptions>();
  CLI::App* app = parent.add_subcommand(
      "edit",
      "Apply edits in the order given (options may repeat) and save with the input's variant.");
  options->app = app;
  app->add_option("FILE", options->file, "Save file")->required();
  app->add_option("-o,--output", options->output, "Save file to write (may be FILE itself)")
      ->required();

  auto& edits = options->edits;
  edits[AddFlagEdit(*app, "--roads", "Double-wide tarmac paths become roads")] =
      WithoutValue(RoadsStep);
  edits[AddFlagEdit(*app, "--sphinx", "The Sphinx becomes a house")] = WithoutValue(SphinxStep);
  edits[AddFlagEdit(*app, "--mine-shaft", "The mine shaft becomes a house")] =
      WithoutValue(MineShaftStep);
  edits[AddFlagEdit(*app, "--repair-vandalism", "Vandalised path objects are repaired")] =
      WithoutValue(RepairVandalismStep);
  edits[AddValueEdit(*app, "--fences", options->fences, "SRC:DST",
                     "Fence type SRC becomes DST: codes 0-63 or fence names, e.g. "
                     "\"hedge:hedge with gate\"")] = FencesStep;
  edits[AddValueEdit(*app, "--water", options->water, "LEVEL",
                     "Water level LEVEL (0-31) on all land below 4 x LEVEL; other land drained")] =
      WaterStep;
  edits[AddValueEdit(*app, "--bury", options->bury, "SLOT[,entrance][,exit]",
                     "Raise the land over the ride in slot SLOT (0-254)")] = BuryStep;

  app->footer(
      VerbHelpFooter("pomvale-cli edit \"Park 1.SV4\" -o \"Park 1.SV4\" --roads --water 6"));
  return {app, [options] { return RunEdit(*options); }};
}

}  // namespace pomvale::cli
