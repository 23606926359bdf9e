// The encode verb: packs an image into a save file, sealed for the target name and variant.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/standard_streams.h"
#include "cli/variant_names.h"
#include "cli/verb_help.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

// Packs an image file into a save file for the chosen variant. The parser fills one shared options
// object, and the run then checks the two names, reads the image and writes the save, stopping at
// the first step that fails. A clash of names leaves the run as a UsageError, while a failed read
// or write is reported on stderr and becomes the failure status.
struct EncodeOptions {
  std::string image;
  std::string file;
  SaveVariant variant = SaveVariant::kBase;
  bool noBackup = false;
};

int RunEncode(const EncodeOptions& options) {
  // Comes before the read so that a wrong output name is refused before any file is touched.
  CheckOutputIsNotInput(options.image, options.file);
  const ImageResult image = ReadImageFile(ToolFileSystem(), options.image);
  if (!image.image) return ReportFailure(image.message);
  float progress = 0.0f;
  // Standard output has no earlier file to keep, so "-" discards as if --no-backup had been given.
  const bool toStandardOutput = options.file == kStandardStream;
  const SaveResult written = WriteSaveFile(
      ToolFileSystem(), options.file, *image.image, options.variant,
      options.noBackup || toStandardOutput ? ReplacedFile::kDiscard : ReplacedFile::kKeepAsBackup,
      progress);
  if (!written.saved) return ReportFailure(written.message);
  // A save that succeeded may still carry a message. It goes to stderr because stdout may be
  // carrying the save's bytes.
  if (!written.message.empty()) std::cerr << PrintableText(written.message) << '\n';
  return kExitSuccess;
}

// Turns the name given to --variant into the number that the parser stores as a SaveVariant.
std::string VariantNumberFromName(std::string& value) {
  // Only the typed value is lowered, so "Expansion" is accepted as long as the table's own names
  // are in lower case.
  for (const VariantName& entry : kVariantNames) {
    if (CLI::detail::to_lower(value) == entry.name) {
      value = std::to_string(static_cast<int>(entry.variant));
      // To the parser an empty result means the value was accepted, and any other text is the
      // error to show.
      return {};
    }
  }
  return "\"" + value + "\" is neither base nor expansion";
}

}  // namespace

// The options live on the heap under shared ownership because the parser writes into them, and the
// returned run reads them, after this function has ended.
Command AddEncodeCommand(CLI::App& parent) {
  auto options = std::make_shared<EncodeOptions>();
  CLI::App* app = parent.add_subcommand(
      "encode", "Pack an image into a save file (a .TD4 name gets the TD4 trailer).");
  app->add_option("IMAGE", options->image, "Image file")->required();
  app->add_option("-o,--output", options->file, "Save file to write")->required();
  app->add_option("--variant", options->variant, "base (the default) or expansion")
      ->type_name("base|expansion")
      ->transform(CLI::Validator(VariantNumberFromName, ""));
  app->add_flag("--no-backup", options->noBackup,
                "Replace an existing FILE without keeping it as FILE.bak");
  app->footer(VerbHelpFooter("pomvale-cli encode park.img -o \"Park 1.SV4\" --variant expansion"));
  return {app, [options] { return RunEncode(*options); }};
}

}  // namespace pomvale::cli
