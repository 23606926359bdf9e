// What scripts rely on: several files per run, JSON Lines, dry runs, the standard streams, and an
// exit status that says whether anything changed.
#include <gmock/gmock.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace pomvale::test {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// Parses line by line, so output spread over several lines fails. Json::parse throws on a blank or
// malformed line, which fails the test; the newline after the last object adds no entry.
std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

using ScriptsTest = CliTest;

TEST_F(ScriptsTest, InfoJsonGivesOneLinePerFileAndARefusalInLine) {
  const std::string base = Write("base.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  // Sixty bytes pass the length limit, so it is the trailer that gets this file refused.
  const std::string bad = Write("bad.SV4", Bytes(60, 0x41));
  const std::string expansion = Write("exp.SV4", SamplePark().BuildSave(SaveVariant::kExpansion));

  // The bad file stands in the middle to show that the run goes on after it and that the lines
  // keep the order of the arguments.
  const CliResult result = RunCli({"info", base, bad, expansion, "--json"});

  EXPECT_EQ(result.exitStatus, 1);
  // With --json a refusal is a line on stdout, so stderr stays empty and a script has one stream
  // to read.
  EXPECT_EQ(result.err, "");
  const std::vector<Json> lines = JsonLines(result.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["file"], base);
  EXPECT_EQ(lines[0]["variant"], "base");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(lines[1], (Json{{"file", bad}, {"error", OpenMessage(bad)}}));
  EXPECT_EQ(lines[2]["file"], expansion);
  EXPECT_EQ(lines[2]["variant"], "expansion");
  EXPECT_EQ(lines[2]["ride_count"], lines[0]["ride_count"]);
}

TEST_F(ScriptsTest, RidesJsonLinesHoldTheFileAndItsRides) {
  const std::string park = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  // A single file gives a bare array; with several, each line wraps that array in an object that
  // names its file.
  const Json alone = Json::parse(RunCli({"rides", park, "--json"}).out);

  // The same path given twice yields two lines: repeated arguments are not merged.
  const CliResult result = RunCli({"rides", park, park, "--json"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const std::vector<Json> lines = JsonLines(result.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], (Json{{"file", park}, {"rides", alone}}));
}

TEST_F(ScriptsTest, TextForSeveralFilesGoesOnPastARefusal) {
  const std::string missing = PathOf("missing.SV4");
  const std::string park = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));

  // The refused file comes first, so the second one's output proves that the run went on. In text
  // mode the refusal goes to stderr, and one refusal is enough for status 1.
  const CliResult result = RunCli({"info", missing, park});

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(IsFailureLine(result.err, OpenMessage(missing)));
  EXPECT_THAT(result.out, HasSubstr("file:           park.SV4\n"));
}

TEST_F(ScriptsTest, DryRunCountsWhatTheEditWouldChangeAndWritesNothing) {
  const std::string park = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  const std::vector<std::string> before = FolderEntries();

  const CliResult dry = RunCli({"edit", park, "--dry-run", "--roads", "--water", "3"});

  ASSERT_EQ(dry.exitStatus, 0) << dry.err;
  EXPECT_EQ(FolderEntries(), before);
  // The real run has to follow the listing check, because it creates out.SV4. It starts from the
  // same untouched park with the same options, so its counts are the measure for the dry run.
  const CliResult real = RunCli({"edit", park, "-o", PathOf("out.SV4"), "--roads", "--water", "3"});
  EXPECT_EQ(dry.out, real.out);
  EXPECT_THAT(dry.out, HasSubstr("water 3: "));
}

// Standard input in, standard output out: the bytes are those of files on disk.
TEST_F(ScriptsTest, DashReadsStandardInputAndWritesStandardOutput) {
  const std::string park = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kExpansion));
  const std::string piped = PathOf("piped.SV4");
  const std::string onDisk = PathOf("disk.SV4");

  // The braces name the files connected to standard input and standard output, so the edited save
  // lands in piped.SV4.
  const CliResult toStream = RunCli({"edit", "-", "-o", "-", "--roads"}, {park, piped});
  const CliResult toFile = RunCli({"edit", park, "-o", onDisk, "--roads"});

  ASSERT_EQ(toStream.exitStatus, 0) << toStream.err;
  ASSERT_EQ(toFile.exitStatus, 0) << toFile.err;
  EXPECT_TRUE(ReadBytes(piped) == ReadBytes(onDisk));
  // Beside a save on standard output, the counts go to stderr.
  EXPECT_EQ(toStream.err, toFile.out);
  // Feeds the piped save back through standard input, which shows that it is a complete save that
  // opens.
  const CliResult info = RunCli({"info", "-", "--json"}, {piped, ""});
  EXPECT_EQ(Json::parse(info.out)["variant"], "expansion");
}

// Exit status 1 promises that nothing changed; once the save is on disk that is no longer true.
TEST_F(ScriptsTest, SavedEditExitsZeroWhenItsCountsCannotBePrinted) {
  const std::string park = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  const std::string output = PathOf("out.SV4");

  // On Linux, writes to /dev/full fail for lack of space. The save goes to a real file and
  // succeeds, so only the printing of the counts is left to fail.
  const CliResult result =
      RunCli({"edit", park, "-o", output, "--roads"}, {"/dev/null", "/dev/full"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_THAT(result.err, HasSubstr("Saved " + output + ", but the counts"));
  EXPECT_TRUE(std::filesystem::exists(output));
}

TEST_F(ScriptsTest, ControlCharactersInNamesAreEscapedInMessages) {
  // ESC [2J clears a terminal's screen, so a file name printed raw could wipe the messages before
  // it.
  const std::string path = Write("evil\x1b[2J.SV4", Bytes(60, 0x41));

  const CliResult result = RunCli({"info", path});

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_THAT(result.err, HasSubstr("evil\\x1B[2J.SV4"));
  // The escaped form must replace the control character, not appear beside it.
  EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace pomvale::test
