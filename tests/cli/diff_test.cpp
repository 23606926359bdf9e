// diff shows what an edit did, across variants too; render --diff rings the tiles it changed.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "support/demo_park.h"

namespace pomvale::test {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

using DiffTest = CliTest;

// Makes an edited copy of a demo park with the tool itself, then asks diff and render what changed
// between the two files. The edit's own report, the JSON and the plain text must agree on one
// count, so none of them is checked against a fixed number. Other tests cover parks that are
// alike, a side that cannot be opened, and the rings drawn on a rendered map.
TEST_F(DiffTest, ShowsEveryElementTheEditChangedAndNothingElse) {
  const std::string before = Write("before.SV4", DemoParkSave(SaveVariant::kExpansion));
  const std::string after = PathOf("after.SV4");
  const CliResult edit = RunCli({"edit", before, "-o", after, "--roads"});
  ASSERT_EQ(edit.exitStatus, 0) << edit.err;

  const CliResult text = RunCli({"diff", before, after});
  const CliResult json = RunCli({"diff", before, after, "--json"});

  ASSERT_EQ(text.exitStatus, 0) << text.err;
  const Json result = Json::parse(json.out);
  const int changed = result["elements_changed"];
  EXPECT_EQ(edit.out, "roads: " + std::to_string(changed) + " elements changed\n");
  // A single summary key shows that the roads edit touched nothing but path types.
  EXPECT_EQ(result["summary"], (Json{{"path type", changed}}));
  const Json& first = result["tiles"][0]["elements"][0];
  EXPECT_EQ(first["changed"], Json::array({"path type"}));
  EXPECT_EQ(first["after"]["description"].get<std::string>().substr(0, 4), "road");
  EXPECT_THAT(text.out, HasSubstr("  path type: " + std::to_string(changed) + "\n"));
}

// The map is compared, not the bytes, so the same park saved for the other game is alike.
TEST_F(DiffTest, SameParkOfTheOtherVariantHasNoDifference) {
  const std::string base = Write("base.SV4", DemoParkSave(SaveVariant::kBase));
  const std::string expansion = Write("exp.SV4", DemoParkSave(SaveVariant::kExpansion));

  const CliResult result = RunCli({"diff", base, expansion});

  // Status 0 here and in the test above: finding differences does not alter the exit status.
  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "0 tiles differ, 0 elements\n");
}

TEST_F(DiffTest, RefusedSideIsNamed) {
  const std::string park = Write("park.SV4", DemoParkSave());
  // Parentheses matter: sixty bytes of 0x41, where braces would make a vector of two.
  const std::string bad = Write("bad.SV4", Bytes(60, 0x41));

  const CliResult result = RunCli({"diff", park, bad});

  EXPECT_EQ(result.exitStatus, 1);
  // The good park comes first on the command line, so the message must be about the second file.
  EXPECT_TRUE(IsFailureLine(result.err, OpenMessage(bad)));
}

TEST_F(DiffTest, RenderRingsOnlyTheChangedTiles) {
  const std::string before = Write("before.SV4", DemoParkSave());
  const std::string after = PathOf("after.SV4");
  ASSERT_EQ(RunCli({"edit", before, "-o", after, "--roads"}).exitStatus, 0);
  const Json tiles = Json::parse(RunCli({"diff", before, after, "--json"}).out)["tiles"];

  const CliResult ringed = RunCli({"render", after, "-o", PathOf("ringed.png"), "--diff", before});
  const CliResult plain = RunCli({"render", after, "-o", PathOf("plain.png")});

  ASSERT_EQ(ringed.exitStatus, 0) << ringed.err;
  ASSERT_EQ(plain.exitStatus, 0) << plain.err;
  // Compared as a bool so that a failure does not print two whole images.
  EXPECT_FALSE(ReadBytes(PathOf("ringed.png")) == ReadBytes(PathOf("plain.png")));
  const CliResult same = RunCli({"render", after, "-o", PathOf("same.png"), "--diff", after});
  // Equality of the bytes also requires that rendering the same map twice gives the same file.
  EXPECT_TRUE(ReadBytes(PathOf("same.png")) == ReadBytes(PathOf("plain.png")))
      << "no tile differs from itself, so nothing is ringed";
  // With no changed tiles, the ringed image would have had nothing to show, and the fault would
  // lie with the edit.
  EXPECT_GT(tiles.size(), 0u);
}

}  // namespace
}  // namespace pomvale::test
