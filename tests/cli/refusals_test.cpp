// Refused, damaged and unreadable inputs, outputs that cannot be written, and usage errors.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "cli_fixture.h"
#include "park/rides.h"
#include "workflow/park_io.h"

namespace pomvale::test {
namespace {

using ::testing::HasSubstr;

// Four bytes that no verb would write, so an overwritten or truncated output is noticed at once.
const Bytes kExistingOutput = {'k', 'e', 'e', 'p'};

// Applies the damage to the unpacked image and packs it afterwards. The trailer is computed over
// the damaged data and is therefore correct, so a refusal has to come from the checks on the
// image's contents and not from the outer checksum.
Bytes DamagedImageSave(const std::function<void(Bytes&)>& damage) {
  Bytes image = SamplePark().BuildImage();
  damage(image);
  return EncodeImage(image, SaveVariant::kExpansion);
}

// Inputs are made by a function, not listed as paths, because the scratch folder belongs to the
// running test and does not exist yet when the table is built.
struct RefusedCase {
  std::string name;
  // Makes the input in the scratch folder and returns its path.
  std::function<std::string(const CliTest&)> makeInput;
};

class RefusedInputTest : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every verb that reads a save gives the open path's own sentence, exits 1, and leaves an existing
// output as it was and creates no new one.
TEST_P(RefusedInputTest, EveryVerbFailsWithTheOpenMessageAndWritesNothing) {
  const std::string input = GetParam().makeInput(*this);
  const std::string message = OpenMessage(input);
  // An empty message means that the input opened. The row would then test nothing, so it stops
  // here before running any command.
  ASSERT_NE(message, "");
  const std::string existing = Write("existing.out", kExistingOutput);
  const std::string fresh = PathOf("fresh.out");
  // The verbs with an output meet both an existing file and a name not yet taken, so truncating
  // and creating are both caught. The edit onto its own input belongs here because edit accepts
  // that, whereas decode and render treat it as a usage error with status 2.
  const std::vector<std::vector<std::string>> commands = {
      {"info", input},
      {"info", input, "--json"},
      {"rides", input, "--json"},
      {"decode", input, "-o", existing},
      {"decode", input, "-o", fresh},
      {"edit", input, "-o", existing, "--roads"},
      {"edit", input, "-o", fresh, "--sphinx"},
      {"edit", input, "-o", input, "--water", "3"},
      {"render", input, "-o", fresh},
  };
  // Taken after the input and existing.out are in place, so both are part of the listing that must
  // stay the same.
  const std::vector<std::string> entriesBefore = FolderEntries();
  // The missing path and the folder have no bytes to compare; for them the folder listing is the
  // check that remains.
  const bool inputIsFile = std::filesystem::is_regular_file(input);
  const Bytes inputBefore = inputIsFile ? ReadBytes(input) : Bytes();

  for (const std::vector<std::string>& command : commands) {
    // The verb and its last argument identify the command in a failure message, since the rows run
    // in one loop.
    SCOPED_TRACE(command.front() + " " + command.back());
    const CliResult result = RunCli(command);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(IsFailureLine(result.err, message));
    EXPECT_EQ(result.out, "");
    // Checked after each command, not once at the end, so that a failure points to the command
    // that did the harm.
    EXPECT_EQ(ReadBytes(existing), kExistingOutput);
    EXPECT_EQ(FolderEntries(), entriesBefore);
    if (inputIsFile) {
      EXPECT_EQ(ReadBytes(input), inputBefore);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedInputTest,
    ::testing::Values(
        RefusedCase{"FiftyBytes",
                    [](const CliTest& t) { return t.Write("short.SV4", Bytes(50, 0x11)); }},
        RefusedCase{"BadTrailer",
                    [](const CliTest& t) {
                      Bytes save = SamplePark().BuildSave(SaveVariant::kBase);
                      // Flips bit 24 of the stored trailer, because the last byte is the highest.
                      // The two addends differ by just 1845, so a base trailer altered this much
                      // cannot turn into a valid expansion one.
                      save.back() ^= 0x01;
                      return t.Write("trailer.SV4", save);
                    }},
        RefusedCase{"Td4Trailer",
                    [](const CliTest& t) {
                      // The extension passed to BuildSave selects the trailer with the base addend
                      // taken away, but the file itself is named .SV4. The refusal must therefore
                      // come from the trailer and not from the name.
                      return t.Write("track.SV4",
                                     SamplePark().BuildSave(SaveVariant::kBase, "track.TD4"));
                    }},
        RefusedCase{"MapCutShort",
                    [](const CliTest& t) {
                      return t.Write("cut.SV4", DamagedImageSave([](Bytes& image) {
                                       // Leaves 72016 bytes of image, packed and sealed correctly
                                       // by DamagedImageSave.
                                       image.resize(16 + 8 * 9000);
                                     }));
                    }},
        RefusedCase{"TileOf65Elements",
                    [](const CliTest& t) {
                      ParkBuilder park = SamplePark();
                      // Only this tile differs from the sample park, and BuildSave computes the
                      // checksums with it in place, so the count of elements on the tile is the
                      // reason for the refusal.
                      park.SetTile(40, 77, std::vector<TTileElement>(65, Surface(4, 4)));
                      return t.Write("crowded.SV4", park.BuildSave(SaveVariant::kBase));
                    }},
        RefusedCase{"RideTablesMissing",
                    [](const CliTest& t) {
                      return t.Write("tables.SV4", DamagedImageSave([](Bytes& image) {
                                       // One byte short of the end of the tables, the smallest cut
                                       // that leaves them incomplete. It would catch a bounds
                                       // check that is off by one.
                                       image.resize(kRideTableEnd - 1);
                                     }));
                    }},
        RefusedCase{"Missing", [](const CliTest& t) { return t.PathOf("nowhere.SV4"); }},
        RefusedCase{"Folder",
                    [](const CliTest& t) {
                      const std::string path = t.PathOf("folder.SV4");
                      // The path exists but cannot be read as a file, a different failure from the
                      // missing path above.
                      std::filesystem::create_directory(path);
                      return path;
                    }}),
    [](const auto& info) { return info.param.name; });

struct UnwritableCase {
  std::string name;
  // Makes the output path in the scratch folder; whatever is there must stay unchanged.
  std::function<std::string(const CliTest&)> makeOutput;
  // The system's reason that the message gives.
  std::string reason;
};

class UnwritableOutputTest : public CliTest,
                             public ::testing::WithParamInterface<UnwritableCase> {};

// The inputs are good and the arguments valid, so a failure has to come from the output. Encode is
// given the unpacked image, the other verbs the save.
TEST_P(UnwritableOutputTest, EveryWritingVerbFailsAndLeavesTheFolderAsItWas) {
  const std::string save = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kExpansion));
  const std::string image = Write("park.img", SamplePark().BuildImage());
  // Runs before the folder is listed, because two of the rows create something at the output path.
  const std::string output = GetParam().makeOutput(*this);
  const std::vector<std::vector<std::string>> commands = {
      {"decode", save, "-o", output},
      {"encode", image, "-o", output},
      {"edit", save, "-o", output, "--roads"},
      {"render", save, "-o", output},
  };
  const std::vector<std::string> entriesBefore = FolderEntries();
  // True for the read-only file alone; the other rows have a folder or nothing at that path.
  const bool existed = std::filesystem::is_regular_file(output);
  const Bytes outputBefore = existed ? ReadBytes(output) : Bytes();

  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    const CliResult result = RunCli(command);
    EXPECT_EQ(result.exitStatus, 1);
    // The message must carry the operating system's reason, so the verbs cannot get by with a
    // general "cannot write".
    EXPECT_TRUE(IsFailureLine(result.err, CannotCreateMessage(output, GetParam().reason)));
    // Edit normally prints its counts to stdout. They must not appear for a save that was not
    // written.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(FolderEntries(), entriesBefore);
    if (existed) {
      EXPECT_EQ(ReadBytes(output), outputBefore);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, UnwritableOutputTest,
                         ::testing::Values(UnwritableCase{"MissingFolder",
                                                          [](const CliTest& t) {
                                                            // PathOf just forms the path, so the parent folder
                                                            // stays missing. The unchanged listing also shows
                                                            // that the program does not create it.
                                                            return t.PathOf(
                                                                "no such folder/out.SV4");
                                                          },
                                                          "No such file or directory"},
                                           UnwritableCase{"Folder",
                                                          [](const CliTest& t) {
                                                            const std::string path =
                                                                t.PathOf("taken.SV4");
                                                            // Puts a folder where the output file should go.
                                                            std::filesystem::create_directory(path);
                                                            return path;
                                                          },
                                                          "Is a directory"},
                                           UnwritableCase{"ReadOnlyFile",
                                                          [](const CliTest& t) {
                                                            const std::string path = t.Write(
                                                                "locked.SV4", kExistingOutput);
                                                            // Mode 0444 takes write permission from the owner as
                                                            // well but leaves the file readable, so its bytes
                                                            // can be compared afterwards. File modes do not bind
                                                            // root, which matters when the suite runs as that
                                                            // user.
                                                            chmod(path.c_str(), 0444);
                                                            return path;
                                                          },
                                                          "Permission denied"}),
                         [](const auto& info) { return info.param.name; });

// The explanation is matched as a substring, so it should hold the part that helps the user, such
// as the bad value in its quotes, and not the full sentence.
struct UsageCase {
  std::string name;
  // "IN" stands for a save that opens, "MISSING" for one that does not exist, "OUT" for the output.
  std::vector<std::string> arguments;
  // Part of the explanation on stderr.
  std::string explanation;
};

class UsageErrorTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, ExitsWithTwoBeforeTouchingAnyFile) {
  const std::string input = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  const std::string output = PathOf("out.SV4");
  std::vector<std::string> arguments;
  // Placeholders are swapped for real paths here because the scratch folder is unknown when the
  // table is built. An argument is replaced only when it equals the placeholder entirely; others
  // pass through as written.
  for (const std::string& argument : GetParam().arguments) {
    if (argument == "IN") {
      arguments.push_back(input);
    } else if (argument == "MISSING") {
      arguments.push_back(PathOf("missing.SV4"));
    } else if (argument == "OUT") {
      arguments.push_back(output);
    } else {
      arguments.push_back(argument);
    }
  }

  const CliResult result = RunCli(arguments);

  // Status 2 marks a command line that is wrong in itself, as against 1 for a file that could not
  // be read or written.
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_THAT(result.err, HasSubstr(GetParam().explanation));
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(output));
  // The save is built a second time for the comparison, which relies on the builder giving the
  // same bytes for the same park.
  EXPECT_EQ(ReadBytes(input), SamplePark().BuildSave(SaveVariant::kBase));
}

// Bad values are quoted in the message: "3," splits into 3 and an empty word, so the text to find
// is a pair of quotes with nothing between. WaterNegative uses the = form so that -1 is not taken
// for an option. BadValueBeatsMissingInput is wrong in two ways, and status 2 instead of 1 shows
// that values are checked before the input is opened. The rows writing onto IN depend on the
// test's final comparison, which proves that the input survived.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    ::testing::Values(
        UsageCase{"NoVerb", {}, "Usage: pomvale-cli VERB"},
        UsageCase{"UnknownVerb", {"inspect", "IN"}, "inspect"},
        UsageCase{"UnknownOption", {"info", "IN", "--verbose"}, "--verbose"},
        UsageCase{"MissingFile", {"rides"}, "FILE"},
        UsageCase{"MissingOutput", {"decode", "IN"}, "-o"},
        UsageCase{"FlagWithValue", {"edit", "IN", "-o", "OUT", "--roads=false"}, "roads"},
        UsageCase{"ExtraArgument", {"edit", "IN", "-o", "OUT", "--roads", "more"}, "more"},
        UsageCase{"UnknownVariant", {"encode", "IN", "-o", "OUT", "--variant", "deluxe"}, "deluxe"},
        UsageCase{"WaterAboveRange", {"edit", "IN", "-o", "OUT", "--water", "32"}, "\"32\""},
        UsageCase{"WaterNegative", {"edit", "IN", "-o", "OUT", "--water=-1"}, "\"-1\""},
        UsageCase{"WaterNotANumber", {"edit", "IN", "-o", "OUT", "--water", "5x"}, "\"5x\""},
        UsageCase{"WaterWithoutLevel", {"edit", "IN", "-o", "OUT", "--water"}, "--water"},
        UsageCase{
            "FencesWithoutColon", {"edit", "IN", "-o", "OUT", "--fences", "hedge"}, "SOURCE:DEST"},
        UsageCase{"FencesUnknownName",
                  {"edit", "IN", "-o", "OUT", "--fences", "hedge:picket fence"},
                  "\"picket fence\""},
        UsageCase{"FenceCodeAboveRange", {"edit", "IN", "-o", "OUT", "--fences", "64:1"}, "\"64\""},
        UsageCase{
            "FencesThreeSides", {"edit", "IN", "-o", "OUT", "--fences", "1:2:3"}, "SOURCE:DEST"},
        UsageCase{"BurySlotAboveRange", {"edit", "IN", "-o", "OUT", "--bury", "255"}, "\"255\""},
        UsageCase{
            "BuryUnknownWord", {"edit", "IN", "-o", "OUT", "--bury", "3,sideways"}, "\"sideways\""},
        UsageCase{"BuryEmptyWord", {"edit", "IN", "-o", "OUT", "--bury", "3,"}, "\"\""},
        UsageCase{"BadValueBeatsMissingInput",
                  {"edit", "MISSING", "-o", "OUT", "--roads", "--water", "40"},
                  "\"40\""},
        UsageCase{"RenderScaleZero", {"render", "IN", "-o", "OUT", "--scale", "0"}, "\"0\""},
        UsageCase{"EditWithoutEdits", {"edit", "IN", "-o", "OUT"}, "at least one edit"},
        UsageCase{"EditWithoutOutput", {"edit", "IN", "--roads"}, "-o OUT"},
        UsageCase{"DecodeOntoItsInput", {"decode", "IN", "-o", "IN"}, "is the input file"},
        UsageCase{"RenderOntoItsInput", {"render", "IN", "-o", "IN"}, "is the input file"},
        UsageCase{"EncodeOntoItsInput", {"encode", "IN", "-o", "IN"}, "is the input file"}),
    [](const auto& info) { return info.param.name; });

using HelpTest = CliTest;

TEST_F(HelpTest, HelpIsPrintedToStdoutWithSuccess) {
  // Help works without the file and output that edit otherwise demands.
  const CliResult result = RunCli({"edit", "--help"});

  EXPECT_EQ(result.exitStatus, 0);
  // Two option names stand for the whole text, which leaves its wording free to change.
  EXPECT_THAT(result.out, HasSubstr("--fences"));
  EXPECT_THAT(result.out, HasSubstr("--bury"));
}

}  // namespace
}  // namespace pomvale::test
