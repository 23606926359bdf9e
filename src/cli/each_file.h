// RunOnEachFile: the loop of the verbs that read several saves, with their refusals in line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "workflow/park_io.h"

namespace pomvale::cli {

struct FileVerb {
  // The text for one opened file; `several` when more than one file was given.
  std::function<void(const std::string& path, const OpenedFile& file, bool several)> printText;
  // The JSON for one opened file when it is the only one (printed as it is), and its line among
  // several (printed on one line, and holding "file").
  std::function<nlohmann::ordered_json(const std::string& path, const OpenedFile& file)> json;
  std::function<nlohmann::ordered_json(const std::string& path, const OpenedFile& file)> jsonLine;
  // What the open sums for the verb to show.
  OpenSums sums = OpenSums::kNone;
};

// Opens each file in turn and shows it. A refused file is reported and the others still run:
// on stderr, or with several files and `json` as a line {"file", "error"} among the others.
// Returns kExitFailure when any file was refused, else kExitSuccess.
int RunOnEachFile(const std::vector<std::string>& paths, bool json, const FileVerb& verb);

}  // namespace pomvale::cli
