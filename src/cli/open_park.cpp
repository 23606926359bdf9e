// The open path of the command-line tool: the window's open, through the same two functions.
#include "cli/open_park.h"
#include "cli/standard_streams.h"

#include <utility>

#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

// Opens save files through ToolFileSystem, so the path "-" reads standard input. One function
// moves the opened file into a Session and returns only the facts about the file; the other hands
// the opened file itself to the caller. In both, an empty result goes with a message taken from
// the open.
std::optional<SaveFileFacts> OpenPark(const std::string& path, Session& session,
                                      std::string& message) {
  OpenResult opened = OpenSaveFile(ToolFileSystem(), path, session.Progress);
  if (!opened.file) {
    message = std::move(opened.message);
    return std::nullopt;
  }
  // Copied out before the move below, after which the contents of the opened file can no longer be
  // relied on.
  SaveFileFacts facts;
  facts.fileSize = opened.file->fileSize;
  facts.trailer = opened.file->trailer;
  facts.outerChecksum = opened.file->outerChecksum;
  InstallOpenedFile(session, std::move(*opened.file));
  return facts;
}

std::optional<OpenedFile> OpenParkImage(const std::string& path, std::string& message,
                                        OpenSums sums) {
  // The open needs somewhere to write its progress; with no session to hold it, a local takes it
  // and is dropped.
  float progress = 0.0f;
  OpenResult opened = OpenSaveFile(ToolFileSystem(), path, progress, {}, sums);
  if (!opened.file) message = std::move(opened.message);
  return std::move(opened.file);
}

}  // namespace pomvale::cli
