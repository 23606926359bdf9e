// edit: edits in command-line order on one grid, saved exactly as the window saves.
#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "cli_fixture.h"
#include "codec/checksum.h"
#include "codec/memory_stream.h"
#include "edits/edits.h"
#include "park/tile_elements.h"
#include "support/demo_park.h"
#include "workflow/park_io.h"

namespace pomvale::test {
namespace {

using GridEdit = std::function<int(TileElementGrid&)>;

// Checks the edit verb by doing the same work twice: once through the tool, and once by calling
// the library's decode, load, edit, store and encode steps directly. The two saves must match byte
// for byte, and the tool's report must carry the counts that the library edits returned. Further
// tests look into the saved grid for the effect of order and repetition, and cover saving over the
// input, keeping the variant and naming fence types. Expected bytes thus follow the library, so
// these tests judge the tool's parsing, order and saving, not the edits themselves.
struct LibraryEdit {
  Bytes save;
  std::vector<int> counts;
};

// What the library's own open, edits, store and save make of `input`, saved under `target`.
LibraryEdit EditWithLibrary(const Bytes& input, const std::vector<GridEdit>& edits,
                            const std::string& target) {
  const std::optional<SaveVariant> variant = ValidateSave(std::span<const std::uint8_t>(input));
  // EXPECT, not ASSERT, because ASSERT needs a function returning void. The run therefore goes on
  // after a failure, and value_or below keeps an empty variant from being read.
  EXPECT_TRUE(variant.has_value());
  MemoryStream image(Decoded(input));
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  EXPECT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
  LibraryEdit result;
  // The edits share one grid, so each works on what the one before it left, and the counts keep
  // the order of the edits.
  for (const GridEdit& edit : edits) result.counts.push_back(edit(*grid));
  // Stored into the image it was loaded from, so what the grid does not hold still comes from the
  // input.
  StoreTileElements(image, *grid);
  // The target's name is an input to the encoding: the variant tests below show that its extension
  // can change the result.
  result.save = EncodeImage(image.Buffer(), variant.value_or(SaveVariant::kBase), target);
  return result;
}

std::string Reports(const std::vector<std::string>& labels, const std::vector<int>& counts) {
  std::string text;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Only a count of 1 takes the singular: "roads: 1 element changed", but "roads: 0 elements
    // changed". There must be a count for every label.
    text += labels[i] + ": " + std::to_string(counts[i]) +
            (counts[i] == 1 ? " element changed\n" : " elements changed\n");
  }
  return text;
}

// The edits and labels run in parallel, one of each per edit option and in the order of the
// arguments. A missing or swapped entry makes the report or the save differ.
struct EditCase {
  std::string name;
  std::vector<std::string> arguments;
  std::vector<GridEdit> edits;
  std::vector<std::string> labels;
};

class EditTest : public CliTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, SavesWhatTheLibraryEditsMake) {
  const EditCase& row = GetParam();
  const Bytes input = DemoParkSave(SaveVariant::kExpansion);
  const std::string inputPath = Write("demo.SV4", input);
  const std::string output = PathOf("edited.SV4");
  std::vector<std::string> arguments = {"edit", inputPath, "-o", output};
  arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());

  const CliResult result = RunCli(arguments);

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const LibraryEdit expected = EditWithLibrary(input, row.edits, output);
  // An edit that finds nothing to do would let a tool that ignores the option produce the same
  // save.
  for (const int count : expected.counts) EXPECT_GT(count, 0) << "the demo park has work for it";
  EXPECT_EQ(result.out, Reports(row.labels, expected.counts));
  // Compared as a bool, since a failed EXPECT_EQ would try to print both saves.
  EXPECT_TRUE(ReadBytes(output) == expected.save);
  EXPECT_EQ(ReadBytes(inputPath), input);
}

const GridEdit kRoads = [](TileElementGrid& grid) { return MakeRoads(grid); };
const GridEdit kRepair = [](TileElementGrid& grid) { return RepairVandalism(grid); };
GridEdit Water(int level) {
  // The level is captured by value because the lambda outlives this call, being kept in the test's
  // parameters.
  return [level](TileElementGrid& grid) { return SetWaterTable(grid, level); };
}
GridEdit Fences(int source, int dest) {
  return [source, dest](TileElementGrid& grid) { return ConvertFences(grid, source, dest); };
}
GridEdit Bury(std::uint8_t slot, bool entrance, bool exit) {
  return [=](TileElementGrid& grid) { return MakeRideUnderground(grid, slot, entrance, exit); };
}

// Some rows differ in more than the edit. Water 5 and 0 are given both ways round to catch
// reordering, --water=31 uses the joined form of an option, and "0,exit,entrance" must be reported
// as "bury 0,entrance,exit", so the report has an order of its own.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditTest,
    ::testing::Values(
        EditCase{"Roads", {"--roads"}, {kRoads}, {"roads"}},
        EditCase{"Sphinx",
                 {"--sphinx"},
                 {[](TileElementGrid& g) { return ConvertLargeScenery(g, true, false); }},
                 {"sphinx"}},
        EditCase{"MineShaft",
                 {"--mine-shaft"},
                 {[](TileElementGrid& g) { return ConvertLargeScenery(g, false, true); }},
                 {"mine shaft"}},
        EditCase{"RepairVandalism", {"--repair-vandalism"}, {kRepair}, {"repair vandalism"}},
        EditCase{"WaterThenDrain",
                 {"--water", "5", "--water", "0"},
                 {Water(5), Water(0)},
                 {"water 5", "water 0"}},
        EditCase{"DrainThenWater",
                 {"--water", "0", "--water", "5"},
                 {Water(0), Water(5)},
                 {"water 0", "water 5"}},
        EditCase{"HighestWaterLevel", {"--water=31"}, {Water(31)}, {"water 31"}},
        EditCase{"BuryWithEntranceAndExit",
                 {"--bury", "0,exit,entrance"},
                 {Bury(0, true, true)},
                 {"bury 0,entrance,exit"}},
        EditCase{"BuryTrackOnly", {"--bury", "0"}, {Bury(0, false, false)}, {"bury 0"}},
        EditCase{"MixedInOrder",
                 {"--water", "6", "--roads", "--bury", "0,entrance", "--fences", "1:17",
                  "--repair-vandalism"},
                 {Water(6), kRoads, Bury(0, true, false), Fences(1, 17), kRepair},
                 {"water 6", "roads", "bury 0,entrance", "fences 1:17", "repair vandalism"}}),
    [](const auto& info) { return info.param.name; });

using EditOrderTest = CliTest;

int SurfacesWithWater(const Bytes& save, int level) {
  MemoryStream image(Decoded(save));
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  EXPECT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
  int count = 0;
  ForEachTile(*grid, [&](int, int, std::span<const TTileElement> elements) {
    for (const TTileElement& element : elements) {
      // The water level is the low five bits of byte 5, which allows 0 to 31. A byte of 0xE5
      // counts as level 5, since the mask drops the upper three bits.
      if (element.Type() == etSurface && (element.bytes[5] & 0x1F) == level) ++count;
    }
  });
  return count;
}

TEST_F(EditOrderTest, TheLastWaterLevelGivenWins) {
  const std::string input = Write("demo.SV4", DemoParkSave());
  const std::string drained = PathOf("drained.SV4");
  const std::string flooded = PathOf("flooded.SV4");

  ASSERT_EQ(RunCli({"edit", input, "-o", drained, "--water", "5", "--water", "0"}).exitStatus, 0);
  ASSERT_EQ(RunCli({"edit", input, "-o", flooded, "--water", "0", "--water", "5"}).exitStatus, 0);

  // A tool that sorted the options or kept just the first would fail at least one of these two
  // checks.
  EXPECT_EQ(SurfacesWithWater(ReadBytes(drained), 5), 0);
  EXPECT_GT(SurfacesWithWater(ReadBytes(flooded), 5), 0);
}

// A repeated option runs again: object code 15 becomes 8, then 1.
TEST_F(EditOrderTest, RepeatedRepairRepairsFurther) {
  const std::string input = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  const std::string output = PathOf("repaired.SV4");

  const CliResult result =
      RunCli({"edit", input, "-o", output, "--repair-vandalism", "--repair-vandalism"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // The first run changes the paths at (0, 0) and (9, 5). The second finds work at (9, 5) alone,
  // hence the singular.
  EXPECT_EQ(result.out,
            "repair vandalism: 2 elements changed\n"
            "repair vandalism: 1 element changed\n");
  MemoryStream image(Decoded(ReadBytes(output)));
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  EXPECT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
  // Index 1 is the path, as the surface comes first on the tile. 0x0A became 0x03 in the first run
  // and was left alone by the second.
  EXPECT_EQ((*grid)[0][0][1].bytes[5], 0x03);
  // The object code is the low half of the byte, so 0x5F goes to 0x58 and then 0x51 while the
  // upper 5 stays.
  EXPECT_EQ((*grid)[9][5][1].bytes[5], 0x51);
}

using EditSaveTest = CliTest;

TEST_F(EditSaveTest, OutputMayBeTheInputItself) {
  const Bytes input = DemoParkSave(SaveVariant::kBase);
  const std::string path = Write("demo.SV4", input);

  const CliResult result = RunCli({"edit", path, "-o", path, "--roads"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // The input must be read in full before the target is replaced, or this comparison with an edit
  // of the original bytes would fail.
  EXPECT_TRUE(ReadBytes(path) == EditWithLibrary(input, {kRoads}, path).save);
  EXPECT_TRUE(ReadBytes(path + ".bak") == input);
  // An exact listing, so a temporary file left behind by the save would show.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"demo.SV4", "demo.SV4.bak"}));
}

struct VariantCase {
  std::string name;
  SaveVariant input;
  std::string target;
  std::optional<SaveVariant> reopened;  // nothing: the target's trailer is refused on opening
};

class EditVariantTest : public CliTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(EditVariantTest, KeepsTheInputVariantUnderTheTargetsExtensionRule) {
  const VariantCase& row = GetParam();
  const std::string input = Write("park.SV4", SamplePark().BuildSave(row.input));
  const std::string output = PathOf(row.target);

  const CliResult result = RunCli({"edit", input, "-o", output, "--sphinx"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const Bytes save = ReadBytes(output);
  // Both sides are optionals, so a row with nothing expects the library to refuse the file, even
  // though the tool saved it with status 0.
  EXPECT_EQ(ValidateSave(std::span<const std::uint8_t>(save)), row.reopened);
}

// The last two rows differ only in the target's extension, so the refusal can be put down to that
// alone.
INSTANTIATE_TEST_SUITE_P(
    Targets, EditVariantTest,
    ::testing::Values(VariantCase{"Base", SaveVariant::kBase, "out.SV4", SaveVariant::kBase},
                      VariantCase{"Expansion", SaveVariant::kExpansion, "out.SV4",
                                  SaveVariant::kExpansion},
                      VariantCase{"Td4Target", SaveVariant::kExpansion, "out.Td4", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Every fence type 0 to 63 stands somewhere, so a name that maps to a wrong code shows.
ParkBuilder AllFenceTypesPark() {
  ParkBuilder park;
  for (int type = 0; type < 64; ++type) {
    // The remainders wrap the numbers back into 0 to 63: type 50 gives 50, 2, 50, 51 and type 63
    // gives 63, 15, 63, 0. Each type turns up four times over the 64 tiles, so every source code
    // has something to convert.
    park.SetTile(1, type, {Surface(14, 14), Fence(type, (type + 16) % 64, type, (type + 1) % 64)});
  }
  return park;
}

struct FenceCase {
  std::string value;
  int source;
  int dest;
};

class FenceNamesTest : public CliTest, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(FenceNamesTest, NamesAndCodesPickTheFenceTypes) {
  const FenceCase& row = GetParam();
  const Bytes input = AllFenceTypesPark().BuildSave(SaveVariant::kBase);
  const std::string output = PathOf("fenced.SV4");

  const CliResult result =
      RunCli({"edit", Write("park.SV4", input), "-o", output, "--fences", row.value});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const LibraryEdit expected = EditWithLibrary(input, {Fences(row.source, row.dest)}, output);
  // The report gives codes even when names were typed: "hedge:hedge with gate" is reported as
  // "fences 1:17".
  EXPECT_EQ(result.out,
            Reports({"fences " + std::to_string(row.source) + ":" + std::to_string(row.dest)},
                    expected.counts));
  EXPECT_TRUE(ReadBytes(output) == expected.save);
}

// Names match whatever their case and may be mixed with codes, as in "barb wire fence:40". Several
// names contain another one, such as "railing" (5) in "white railing" (2) and "hedge" (1) in
// "conifer hedge" (8), so a lookup that settled for part of a name could pick the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Values, FenceNamesTest,
    ::testing::Values(FenceCase{"hedge:hedge with gate", 1, 17},
                      FenceCase{"HEDGE:Hedge With Gate", 1, 17},
                      FenceCase{"mesh fence:mesh fence with gate", 0, 16},
                      FenceCase{"conifer hedge:conifer hedge with gate", 8, 24},
                      FenceCase{"white railing:stone wall with gate", 2, 23},
                      FenceCase{"wood panel fence:barb wire fence with gate", 3, 20},
                      FenceCase{"railing:brick wall", 5, 6},
                      FenceCase{"brick wall with gate:stone wall", 22, 7}, FenceCase{"3:19", 3, 19},
                      FenceCase{"63:0", 63, 0}, FenceCase{"barb wire fence:40", 4, 40}));

}  // namespace
}  // namespace pomvale::test
