// CliTest: a scratch folder per test, file helpers, and what the library itself makes of a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/save_variant.h"
#include "support/cli_runner.h"
#include "support/park_builder.h"
#include "support/temp_folder.h"

namespace pomvale::test {

using Bytes = std::vector<std::uint8_t>;

class CliTest : public ::testing::Test {
 public:
  std::string PathOf(const std::string& name) const;
  // Writes `bytes` to `name` in the scratch folder and returns its path.
  std::string Write(const std::string& name, const Bytes& bytes) const;
  // The names in the scratch folder, sorted.
  std::vector<std::string> FolderEntries() const;

  TempFolder folder_;
};

Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

// The image as a save of `variant` carries it: an expansion image with its inner checksum field
// refreshed, a base image unchanged.
Bytes AsSaved(Bytes image, SaveVariant variant);

// The image that the library's decoder makes of a save file.
Bytes Decoded(const Bytes& save);

// Whether `err` is the one line that `message` (as this build words it) is on stderr. Another
// build of the tool, such as the Windows one, words the system's reason after the last ": " its
// own way; for it the line must match up to there and give a reason of its own.
::testing::AssertionResult IsFailureLine(const std::string& err, const std::string& message);

// The sentence that the shared open path gives for `path`, or "" when the file opens.
std::string OpenMessage(const std::string& path);

// A small park with a few rides, custom names in Windows-1252 among them, and varied tiles.
ParkBuilder SamplePark();

}  // namespace pomvale::test
