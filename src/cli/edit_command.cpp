// The edit verb: runs the edits in command-line order on one grid and saves as the window does.
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "cli/command.h"
#include "cli/edit_steps.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/standard_streams.h"
#include "cli/usage_error.h"
#include "cli/verb_help.h"
#include "edits/apply_edit.h"
#include "edits/edit_catalogue.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

struct EditOptions {
  CLI::App* app = nullptr;
  std::string file;
  std::string output;
  bool noBackup = false;
  bool dryRun = false;
  // The values given to each value-taking option; the order of all edits comes from the parse
  // order.
  std::map<EditKind, std::vector<std::string>> values;
  std::map<const CLI::Option*, const EditCatalogueEntry*> edits;
};

// The edits in the order the options were given; throws UsageError for a wrong value.
std::vector<CommandEdit> EditsInOrder(const EditOptions& options) {
  std::vector<CommandEdit> edits;
  std::map<const CLI::Option*, std::size_t> seen;
  for (const CLI::Option* option : options.app->parse_order()) {
    const auto edit = options.edits.find(option);
    if (edit == options.edits.end()) continue;
    const std::vector<std::string>& values = option->results();
    const std::size_t occurrence = seen[option]++;
    edits.push_back(
        MakeCommandEdit(*edit->second, occurrence < values.size() ? values[occurrence] : ""));
  }
  return edits;
}

// Once the save is on disk the edit has succeeded, whatever becomes of its report; exit status 1
// would tell a script that nothing changed.
int ReportSavedEdit(const std::vector<std::string>& reports, std::ostream& out,
                    const std::string& output) {
  for (const std::string& report : reports) out << report << '\n';
  out.flush();
  if (!out) {
    std::cerr << PrintableText("Saved " + output +
                               ", but the counts of changed elements could not be written out.")
              << '\n';
  }
  return kExitSuccess;
}

int RunEdit(const EditOptions& options) {
  if (options.output.empty() && !options.dryRun) {
    throw UsageError("edit: give -o OUT for the edited save, or --dry-run to only count.");
  }
  const std::vector<CommandEdit> edits = EditsInOrder(options);
  if (edits.empty()) {
    throw UsageError("edit: give at least one edit, such as --roads; edit --help lists them.");
  }
  if (!options.dryRun) CheckOutputStream(options.output);

  Session session;
  std::string message;
  if (!OpenPark(options.file, session, message)) return ReportFailure(message);

  std::vector<std::string> reports;
  for (const CommandEdit& edit : edits) {
    reports.push_back(ChangeReport(edit.label, ApplyEdit(*session.TileElements, edit.request)));
  }
  if (options.dryRun) {
    for (const std::string& report : reports) std::cout << report << '\n';
    std::cout.flush();
    // The counts are all that a dry run gives.
    if (!std::cout) return ReportFailure("Cannot write the results to standard output.");
    return kExitSuccess;
  }

  const bool toStandardOutput = options.output == kStandardStream;
  session.keepBackups = !options.noBackup && !toStandardOutput;
  const SaveResult saved = SaveSession(session, ToolFileSystem(), options.output);
  if (!saved.saved) return ReportFailure(saved.message);
  if (!saved.message.empty()) std::cerr << PrintableText(saved.message) << '\n';
  // Reported only once saved, so that no count is printed for work that never reached the disk;
  // beside a save on standard output the counts go to stderr.
  return ReportSavedEdit(reports, toStandardOutput ? std::cerr : std::cout, options.output);
}

CLI::Option* AddEditOption(CLI::App& app, const EditCatalogueEntry& entry,
                           std::vector<std::string>& values) {
  const std::string name(entry.option);
  const std::string help(entry.summary);
  if (entry.optionValue.empty())
    return app.add_flag(name)->description(help)->disable_flag_override();
  return app.add_option(name, values, help)
      ->type_name(std::string(entry.optionValue))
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
  app->add_option("-o,--output", options->output,
                  "Save file to write (may be FILE itself; - for standard output)");
  app->add_flag("--dry-run", options->dryRun, "Print the counts and write nothing");
  app->add_flag("--no-backup", options->noBackup,
                "Replace an existing OUT without keeping it as OUT.bak");
  for (const EditCatalogueEntry& entry : kEditCatalogue) {
    options->edits[AddEditOption(*app, entry, options->values[entry.kind])] = &entry;
  }
  app->footer(
      VerbHelpFooter("pomvale-cli edit \"Park 1.SV4\" -o \"Park 1.SV4\" --roads --water 6"));
  return {app, [options] { return RunEdit(*options); }, true};
}

}  // namespace pomvale::cli
