// The decode verb: writes a save file's decoded image, byte for byte.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/standard_streams.h"
#include "cli/verb_help.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

// Opens a save and writes its decoded image to a second path, ending with a failure message if
// either step fails.
struct DecodeOptions {
  std::string file;
  std::string image;
};

int RunDecode(const DecodeOptions& options) {
  // Comes before the open and the write, so the two paths are checked while both files are
  // untouched.
  CheckOutputIsNotInput(options.file, options.image);
  std::string message;
  const std::optional<OpenedFile> file = OpenParkImage(options.file, message);
  if (!file) return ReportFailure(message);
  if (!ToolFileSystem().ReplaceFile(options.image, file->image.Bytes())) {
    return ReportFailure(CannotCreateMessage(options.image, ToolFileSystem().FailureReason()));
  }
  return kExitSuccess;
}

}  // namespace

// The parser fills the options only after this function has returned. The lambda's shared pointer
// keeps them alive until then, so the Command must outlive the parse.
Command AddDecodeCommand(CLI::App& parent) {
  auto options = std::make_shared<DecodeOptions>();
  CLI::App* app = parent.add_subcommand("decode", "Write a save file's decoded image.");
  app->add_option("FILE", options->file, "Save file")->required();
  app->add_option("-o,--output", options->image, "Image file to write")->required();
  app->footer(VerbHelpFooter("pomvale-cli decode \"Park 1.SV4\" -o park.img"));
  return {app, [options] { return RunDecode(*options); }};
}

}  // namespace pomvale::cli
