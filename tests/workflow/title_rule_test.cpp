// The file-name rules behind the caption, the messages and the trailer of a saved file.
#include <gtest/gtest.h>

#include "workflow/file_names.h"

namespace pomvale {
namespace {

// One path with both names derived from it: the file name keeps its extension, the caption drops
// it.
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

// Backslash, slash and colon all end a folder part, so "a\b/c:d.sv4" leaves "d.sv4". The caption
// then drops everything from the last dot: "my.park.SV4" becomes "my.park", and ".SV4" leaves
// nothing after the dash. The dot in "/saves.old/park" belongs to the folder and cuts nothing.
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

// The variant matters when the extension is not that of a track design, so several paths appear
// with both variants.
struct TrailerCase {
  const char* path;
  SaveVariant variant;
  TrailerRule expected;
};

class TrailerRuleOfTarget : public ::testing::TestWithParam<TrailerCase> {};

// Only the three characters after the last dot count, upper-cased, and only when no folder
// separator follows that dot.
TEST_P(TrailerRuleOfTarget, TrackDesignExtensionOrTheVariantsAddend) {
  const TrailerCase& row = GetParam();
  EXPECT_EQ(TrailerRuleFor(row.path, row.variant), row.expected);
}

// Short names that keep the table below readable.
constexpr SaveVariant kBase = SaveVariant::kBase;
constexpr SaveVariant kExp = SaveVariant::kExpansion;
constexpr TrailerRule kTd4 = TrailerRule::kTrackDesign;

// "park.TD4X" counts as a track design because its first three characters after the dot are TD4,
// while "park.XTD4" yields XTD and "park.TD" is too short. In "park.TD4.SV4" the last dot decides,
// so the variant's rule applies. "C:.td4:park" shows that a colon after the dot also makes it part
// of a folder, and an empty path falls back to the variant.
INSTANTIATE_TEST_SUITE_P(
    Targets, TrailerRuleOfTarget,
    ::testing::Values(TrailerCase{"C:\\Games\\park.SV4", kBase, TrailerRule::kBase},
                      TrailerCase{"C:\\Games\\park.SV4", kExp, TrailerRule::kExpansion},
                      TrailerCase{"C:\\Games\\park.TD4", kBase, kTd4},
                      TrailerCase{"C:\\Games\\park.TD4", kExp, kTd4},
                      TrailerCase{"park.td4", kExp, kTd4}, TrailerCase{"park.Td4", kExp, kTd4},
                      TrailerCase{"park.TD4X", kExp, kTd4},
                      TrailerCase{"park.td4.bak.td4", kExp, kTd4}, TrailerCase{".td4", kExp, kTd4},
                      TrailerCase{"/home/player/saves.SV4/park.td4", kExp, kTd4},
                      TrailerCase{"park.TD", kExp, TrailerRule::kExpansion},
                      TrailerCase{"park.T", kExp, TrailerRule::kExpansion},
                      TrailerCase{"park.XTD4", kExp, TrailerRule::kExpansion},
                      TrailerCase{"park.TD4.SV4", kExp, TrailerRule::kExpansion},
                      TrailerCase{"park.", kExp, TrailerRule::kExpansion},
                      TrailerCase{"park", kExp, TrailerRule::kExpansion},
                      TrailerCase{"", kExp, TrailerRule::kExpansion},
                      TrailerCase{"C:\\saves.td4\\park", kExp, TrailerRule::kExpansion},
                      TrailerCase{"/home/player/saves.td4/park", kExp, TrailerRule::kExpansion},
                      TrailerCase{"C:.td4:park", kExp, TrailerRule::kExpansion},
                      TrailerCase{"C:\\saves.td4\\park", kBase, TrailerRule::kBase}));

}  // namespace
}  // namespace pomvale
