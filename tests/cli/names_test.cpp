// File names beyond ASCII: opened, saved and printed as they are, on every system.
#include <gmock/gmock.h>

#include <algorithm>

#include "cli_fixture.h"
#include "support/demo_park.h"

namespace pomvale::test {
namespace {

using ::testing::HasSubstr;

class NonAsciiNameTest : public CliTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NonAsciiNameTest, OpensSavesAndPrintsTheName) {
  const std::string name = GetParam();
  const std::string path = Write(name, DemoParkSave());

  const CliResult info = RunCli({"info", path});
  ASSERT_EQ(info.exitStatus, 0) << info.err;
  EXPECT_THAT(info.out, HasSubstr("file:           " + name + "\n"));

  const CliResult plain = RunCli({"edit", path, "-o", PathOf("plain.SV4"), "--roads"});
  // The same edit is run twice from one input. The run with the ASCII output name is the
  // reference, so a difference in counts or bytes can come from the output's name alone.
  const CliResult named = RunCli({"edit", path, "-o", PathOf("edited " + name), "--roads"});
  ASSERT_EQ(plain.exitStatus, 0) << plain.err;
  ASSERT_EQ(named.exitStatus, 0) << named.err;
  EXPECT_EQ(named.out, plain.out);
  EXPECT_TRUE(ReadBytes(PathOf("edited " + name)) == ReadBytes(PathOf("plain.SV4")));
  // Exactly these names on disk: none written under a garbled spelling.
  std::vector<std::string> expected = {name, "edited " + name, "plain.SV4"};
  // Where the name lands depends on its first byte: "Café" sorts before "edited", while the Greek
  // and Japanese names sort after "plain". A fixed order would not suit the three parameters.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(), expected);
}

TEST_P(NonAsciiNameTest, RefusalNamesTheFile) {
  const std::string name = GetParam();
  // Ten bytes are too few for a save, so the refusal is certain and the message has to print the
  // name.
  const std::string path = Write(name, Bytes(10, 0x41));

  const CliResult result = RunCli({"info", path});

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err, "Cannot load \"" + name + "\". Not a valid file for this program!\n");
}

// Tests are numbered Name0 to Name2, because gtest does not take spaces, dots or letters beyond
// ASCII in a test name.
INSTANTIATE_TEST_SUITE_P(Names, NonAsciiNameTest,
                         ::testing::Values("パーク.SV4", "Café.SV4", "Ωμέγα Park.SV4"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

}  // namespace
}  // namespace pomvale::test
