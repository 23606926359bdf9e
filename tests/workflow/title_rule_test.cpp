// The file-name rules behind the caption and the messages.
#include <gtest/gtest.h>

#include "workflow/park_io.h"

namespace pomvale {
namespace {

struct TitleCase {
  const char* path;
  const char* withoutFolder;
  const char* caption;
};

class TitleRule : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleRule, StripsFolderAndExtension) {
  const TitleCase& row = GetParam();
  EXPECT_EQ(FileNameWithoutFolder(row.path), row.withoutFolder);
  EXPECT_EQ(CaptionFor("Pomvale", row.path), row.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TitleRule,
    ::testing::Values(TitleCase{"C:\\Saves\\Park 1.SV4", "Park 1.SV4", "Pomvale - Park 1"},
                      TitleCase{"my.park.SV4", "my.park.SV4", "Pomvale - my.park"},
                      TitleCase{"/home/ann/saves/park", "park", "Pomvale - park"},
                      TitleCase{"/home/ann/park.", "park.", "Pomvale - park"},
                      TitleCase{"D:park.SV4", "park.SV4", "Pomvale - park"},
                      TitleCase{"/saves.old/park", "park", "Pomvale - park"},
                      TitleCase{"a\\b/c:d.sv4", "d.sv4", "Pomvale - d"},
                      TitleCase{"/saves/.SV4", ".SV4", "Pomvale - "},
                      TitleCase{"/saves/", "", "Pomvale - "}));

}  // namespace
}  // namespace pomvale
