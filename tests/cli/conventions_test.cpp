// What people expect of any command-line tool: version, usage, help with examples, exit statuses.
#include <gmock/gmock.h>

#include "cli_fixture.h"
#include "version/version.h"

namespace pomvale::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using ConventionsTest = CliTest;

// Pins down the tool's general manners by running it with few or bad arguments and reading its
// exit status and both output streams. Help that was asked for goes to standard output with status
// 0, while a wrong command line gives status 2 and its explanation on standard error. None of the
// tests needs a park file.
TEST_F(ConventionsTest, VersionComesFromTheProject) {
  const CliResult result = RunCli({"--version"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, std::string("pomvale-cli ") + kVersion + "\n");
}

TEST_F(ConventionsTest, NoArgumentsPrintsEveryVerbAsAUsageError) {
  const CliResult result = RunCli({});

  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  for (const char* verb : {"info", "rides", "diff", "decode", "encode", "edit", "render"}) {
    // The line start, indent and trailing space make this match a verb's own entry, not the same
    // word inside a sentence.
    EXPECT_THAT(result.err, HasSubstr(std::string("\n  ") + verb + " ")) << verb;
  }
}

class VerbHelpTest : public CliTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(VerbHelpTest, ShowsAnExampleOfTheVerbAndTheExitStatuses) {
  const CliResult result = RunCli({GetParam(), "--help"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_THAT(result.out, HasSubstr(std::string("Example:\n  pomvale-cli ") + GetParam() + " "));
  EXPECT_THAT(result.out, HasSubstr("Exit status: 0 success; 1 "));
  EXPECT_THAT(result.out, HasSubstr("2 the command line was wrong."));
}

INSTANTIATE_TEST_SUITE_P(Verbs, VerbHelpTest,
                         ::testing::Values("info", "rides", "diff", "decode", "encode", "edit",
                                           "render"));

// The variant's values once came out as the enumeration's bytes, which cut the text short.
TEST_F(ConventionsTest, VariantIsNamedInHelpAndMessages) {
  const CliResult help = RunCli({"encode", "--help"});
  // The test creates no in.img, so status 2 has to come from the variant's value, not from reading
  // the input.
  const CliResult refused = RunCli({"encode", "in.img", "-o", "out.SV4", "--variant", "deluxe"});

  EXPECT_THAT(help.out, HasSubstr("--variant base|expansion"));
  // Built by count because the literal "\0" would become an empty string, which is found in every
  // text.
  EXPECT_THAT(help.out, Not(HasSubstr(std::string(1, '\0'))));
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_THAT(refused.err, HasSubstr("\"deluxe\" is neither base nor expansion"));
  EXPECT_THAT(refused.err, Not(HasSubstr(std::string(1, '\0'))));
}

}  // namespace
}  // namespace pomvale::test
