// encode: an image packed into a save file for the variant and the target's extension.
#include <gmock/gmock.h>

#include <filesystem>

#include "cli_fixture.h"
#include "workflow/park_io.h"

namespace pomvale::test {
namespace {

// A row states the variant twice: variantArguments is what the command line gets, variant is what
// the expected bytes are made with. Change both together. The extension of target matters too,
// since it decides which trailer closes the save.
struct EncodeCase {
  std::string name;
  std::vector<std::string> variantArguments;
  std::string target;
  SaveVariant variant;
  // A target named .TD4 gets the trailer that no open accepts.
  bool opensAgain;
};

class EncodeTest : public CliTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(EncodeTest, WritesTheEncoderBytesAndDecodesBack) {
  const EncodeCase& row = GetParam();
  const Bytes image = SamplePark().BuildImage();
  const std::string imagePath = Write("park.img", image);
  const std::string target = PathOf(row.target);
  std::vector<std::string> arguments = {"encode", imagePath, "-o", target};
  arguments.insert(arguments.end(), row.variantArguments.begin(), row.variantArguments.end());

  const CliResult result = RunCli(arguments);

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const Bytes save = ReadBytes(target);
  // The encoder gets the bare name while the program got the full path, so just the name's ending
  // may affect the trailer.
  EXPECT_EQ(save, EncodeImage(image, row.variant, row.target));
  // This holds for the .TD4 rows as well: their packets unpack normally, and the trailer alone
  // keeps them from opening.
  EXPECT_EQ(Decoded(save), AsSaved(image, row.variant));
  EXPECT_EQ(OpenMessage(target), row.opensAgain ? "" : RejectionMessage(target));
}

// The name field becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Variants, EncodeTest,
    ::testing::Values(
        EncodeCase{"DefaultIsBase", {}, "park.SV4", SaveVariant::kBase, true},
        EncodeCase{"Base", {"--variant", "base"}, "park.SV4", SaveVariant::kBase, true},
        EncodeCase{"Expansion", {"--variant", "expansion"}, "p.SV4", SaveVariant::kExpansion, true},
        EncodeCase{
            "VariantInAnyCase", {"--variant", "Expansion"}, "p.sv4", SaveVariant::kExpansion, true},
        EncodeCase{
            "NoExtension", {"--variant", "expansion"}, "park", SaveVariant::kExpansion, true},
        EncodeCase{"Td4Base", {}, "track.TD4", SaveVariant::kBase, false},
        EncodeCase{"Td4ExpansionLowerCase",
                   {"--variant", "expansion"},
                   "track.td4",
                   SaveVariant::kExpansion,
                   false}),
    [](const auto& info) { return info.param.name; });

using EncodeInputTest = CliTest;

// Any bytes are an image to pack, even ones too short to open as a park later.
TEST_F(EncodeInputTest, PacksATinyImage) {
  const Bytes image = {0x61, 0x61, 0x61, 0x62, 0x62, 0x62, 0x63, 0x64};
  const std::string target = PathOf("tiny.SV4");

  const CliResult result = RunCli({"encode", Write("tiny.img", image), "-o", target});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // Three equal bytes pack as FE and the byte (257 - 254 = 3 copies); 01 announces two literal
  // bytes, 63 64. The seven packed bytes sum to 1D493DE0, and adding the base addend 108156 gives
  // 1D4AE45C, stored low byte first.
  const Bytes expected = {0xFE, 0x61, 0xFE, 0x62, 0x01, 0x63, 0x64, 0x5C, 0xE4, 0x4A, 0x1D};
  EXPECT_EQ(ReadBytes(target), expected);
}

TEST_F(EncodeInputTest, UnreadableImageFailsWithoutOutput) {
  const std::string missing = PathOf("missing.img");
  const std::string target = PathOf("out.SV4");

  const CliResult result = RunCli({"encode", missing, "-o", target});

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_TRUE(
      IsFailureLine(result.err, "Cannot open file " + missing + ": No such file or directory"));
  // A failed read must not leave an empty output behind.
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace pomvale::test
