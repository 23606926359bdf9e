// The tool's files: the machine's, with "-" standing for standard input or standard output.
#pragma once

#include <string>

#include "workflow/file_system.h"

namespace pomvale::cli {

// The name that stands for standard input when read and standard output when written.
inline constexpr char kStandardStream[] = "-";

// The machine's file system, except that reading "-" reads standard input to its end (once; a
// second read gets the same bytes, and no more than a save could hold is taken) and replacing
// "-" writes the bytes to standard output.
FileSystem& ToolFileSystem();

// Throws UsageError for the output "-" while standard output is a terminal, which the bytes of
// a save, an image or a picture would only garble.
void CheckOutputStream(const std::string& output);

// Throws UsageError when `output` names the same file as `input`, which a verb that makes
// another kind of file would destroy. "-" is never the same file as "-".
void CheckOutputIsNotInput(const std::string& input, const std::string& output);

}  // namespace pomvale::cli
