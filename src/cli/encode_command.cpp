// The encode verb: packs an image into a save file, sealed for the target name and variant.
#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

struct EncodeOptions {
  std::string image;
  std::string file;
  SaveVariant variant = SaveVariant::kBase;
};

int RunEncode(const EncodeOptions& options) {
  std::vector<std::uint8_t> image;
  if (!LocalFileSystem().ReadWholeFile(options.image, image)) {
    return ReportFailure(CannotOpenMessage(options.image));
  }
  float progress = 0.0f;
  std::string message;
  if (!WriteSaveFile(LocalFileSystem(), options.file, image, options.variant, progress, {},
                     message)) {
    return ReportFailure(message);
  }
  return kExitSuccess;
}

}  // namespace

Command AddEncodeCommand(CLI::App& parent) {
  auto options = std::make_shared<EncodeOptions>();
  CLI::App* app = parent.add_subcommand(
      "encode", "Pack an image into a save file (a .TD4 name gets the TD4 trailer).");
  app->add_option("IMAGE", options->image, "Image file")->required();
  app->add_option("-o,--output", options->file, "Save file to write")->required();
  const std::map<std::string, SaveVariant> variants = {{"base", SaveVariant::kBase},
                                                       {"expansion", SaveVariant::kExpansion}};
  app->add_option("--variant", options->variant, "base (the default) or expansion")
      ->transform(CLI::CheckedTransformer(variants, CLI::ignore_case));
  return {app, [options] { return RunEncode(*options); }};
}

}  // namespace pomvale::cli
