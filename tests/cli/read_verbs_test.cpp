// info, rides, decode and render on files that open.
#include <gmock/gmock.h>
#include <png.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "codec/checksum.h"
#include "render/map_render.h"
#include "support/demo_park.h"

namespace pomvale::test {
namespace {

using ::testing::HasSubstr;

// One spelling serves the JSON value, the text line and the test suffix. A value other than
// kExpansion comes out as "base".
const char* VariantName(SaveVariant variant) {
  return variant == SaveVariant::kExpansion ? "expansion" : "base";
}

class ReadVerbsTest : public CliTest, public ::testing::WithParamInterface<SaveVariant> {};

TEST_P(ReadVerbsTest, DecodeWritesTheImageByteForByte) {
  const ParkBuilder park = SamplePark();
  const std::string save = Write("park.SV4", park.BuildSave(GetParam()));
  const std::string image = PathOf("park.img");

  const CliResult result = RunCli({"decode", save, "-o", image});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The expected bytes pass through AsSaved for the variant, so the comparison is with the image
  // as the save holds it, not with the builder's image as it stands.
  EXPECT_EQ(ReadBytes(image), AsSaved(park.BuildImage(), GetParam()));
}

TEST_P(ReadVerbsTest, InfoJsonGivesTheParkFacts) {
  const ParkBuilder park = SamplePark();
  const Bytes saveBytes = park.BuildSave(GetParam());
  const std::string save = Write("park.SV4", saveBytes);

  const CliResult result = RunCli({"info", save, "--json"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const nlohmann::json info = nlohmann::json::parse(result.out);
  EXPECT_EQ(info["variant"], VariantName(GetParam()));
  // file_size counts the packed file with its trailer, while image_size below counts the unpacked
  // image.
  EXPECT_EQ(info["file_size"], saveBytes.size());
  EXPECT_EQ(info["image_size"], park.BuildImage().size());
  EXPECT_EQ(info["element_count"], park.ElementCount());
  EXPECT_EQ(info["ride_count"], 4);
  const std::uint32_t addend =
      GetParam() == SaveVariant::kExpansion ? kExpansionAddend : kBaseAddend;
  EXPECT_EQ(info["trailer"]["addend"], addend);
  // The trailer is the last four bytes of the file, low byte first.
  EXPECT_EQ(info["trailer"]["value"], ReadLittleEndian32(saveBytes, saveBytes.size() - 4));
  // Both operands are taken as 32-bit unsigned numbers so that the sum wraps modulo 2^32, just as
  // the trailer does. Adding them as wider integers would fail for a checksum close to the top of
  // the range.
  EXPECT_EQ(info["trailer"]["outer_checksum"].get<std::uint32_t>() + addend,
            info["trailer"]["value"].get<std::uint32_t>());
  if (GetParam() == SaveVariant::kExpansion) {
    EXPECT_EQ(info["inner_checksum"]["matches"], true);
  } else {
    // A base save has no inner checksum to judge, so the field is null instead of a "matches" of
    // false, which would read as damage.
    EXPECT_TRUE(info["inner_checksum"].is_null());
  }
}

TEST_P(ReadVerbsTest, InfoTextNamesTheVariantAndCounts) {
  const ParkBuilder park = SamplePark();
  const std::string save = Write("park.SV4", park.BuildSave(GetParam()));

  const CliResult result = RunCli({"info", save});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // Labels are padded so that values start in column 17: "variant:" has 8 characters and 8 spaces,
  // "rides:" has 6 and 10. A new label has to keep to that width.
  EXPECT_THAT(result.out, HasSubstr(std::string("variant:        ") + VariantName(GetParam())));
  EXPECT_THAT(result.out, HasSubstr("elements:       " + std::to_string(park.ElementCount())));
  // The newline is part of the match, so a count such as 40 would not pass for 4.
  EXPECT_THAT(result.out, HasSubstr("rides:          4\n"));
  EXPECT_THAT(result.out,
              HasSubstr("image size:     " + std::to_string(park.BuildImage().size()) + " bytes"));
}

INSTANTIATE_TEST_SUITE_P(BothVariants, ReadVerbsTest,
                         ::testing::Values(SaveVariant::kBase, SaveVariant::kExpansion),
                         [](const auto& info) { return std::string(VariantName(info.param)); });

using InfoTest = CliTest;

// An expansion save whose packets were written without refreshing the inner field.
TEST_F(InfoTest, StaleInnerChecksumIsReportedAsDiffering) {
  // Packing as base leaves the image's last four bytes as the builder made them. The loop below
  // then swaps the trailer for an expansion one, which makes the file open as an expansion save
  // with an inner field that does not fit.
  Bytes save = EncodeImage(SamplePark().BuildImage(), SaveVariant::kBase);
  // The sum covers the packets without the old trailer. It has to be taken before the loop
  // overwrites those four bytes, or with them left out as here.
  const std::uint32_t trailer =
      OuterChecksum(std::span<const std::uint8_t>(save).first(save.size() - 4)) + kExpansionAddend;
  for (std::size_t i = 0; i < 4; ++i) {
    // Low byte first: a trailer of 00028B49 would be written as 49 8B 02 00.
    save[save.size() - 4 + i] = static_cast<std::uint8_t>(trailer >> (8 * i));
  }
  const Bytes image = Decoded(save);
  // Guards the premise: if the stored field happened to fit the image, the "differs" checks below
  // would be testing the wrong case.
  ASSERT_NE(ReadLittleEndian32(image, image.size() - 4), InnerChecksumOf(image));
  const std::string path = Write("stale.SV4", save);

  const CliResult json = RunCli({"info", path, "--json"});
  const CliResult text = RunCli({"info", path});

  ASSERT_EQ(json.exitStatus, 0) << json.err;
  const nlohmann::json info = nlohmann::json::parse(json.out);
  EXPECT_EQ(info["variant"], "expansion");
  EXPECT_EQ(info["inner_checksum"]["matches"], false);
  EXPECT_EQ(info["inner_checksum"]["stored"], ReadLittleEndian32(image, image.size() - 4));
  EXPECT_EQ(info["inner_checksum"]["computed"], InnerChecksumOf(image));
  EXPECT_THAT(text.out, HasSubstr("inner checksum: differs"));
}

using RidesTest = CliTest;

TEST_F(RidesTest, ListsRidesInSlotOrderWithUtf8Names) {
  const std::string save = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));

  const CliResult json = RunCli({"rides", save, "--json"});
  const CliResult text = RunCli({"rides", save});

  ASSERT_EQ(json.exitStatus, 0) << json.err;
  // In the raw string, \n reaches the JSON parser as an escape, so the expected name holds a real
  // line feed. Comparing parsed values leaves spacing and key order free but fixes the order of
  // the rides.
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"slot": 3, "name": "Wooden Roller Coaster 3"},
    {"slot": 7, "name": "Café €xpress"},
    {"slot": 8, "name": "ERROR! 4"},
    {"slot": 200, "name": "Line\nBreak"}
  ])");
  EXPECT_EQ(nlohmann::json::parse(json.out), expected);

  ASSERT_EQ(text.exitStatus, 0) << text.err;
  // One line per ride: a control character in a name is shown escaped, never printed raw.
  EXPECT_EQ(text.out,
            "  3  Wooden Roller Coaster 3\n"
            "  7  Café €xpress\n"
            "  8  ERROR! 4\n"
            "200  Line\\x0ABreak\n");
}

TEST_F(RidesTest, ParkWithoutRidesListsNothing) {
  const std::string save = Write("empty.SV4", ParkBuilder().BuildSave(SaveVariant::kExpansion));

  const CliResult json = RunCli({"rides", save, "--json"});
  const CliResult text = RunCli({"rides", save});

  ASSERT_EQ(json.exitStatus, 0) << json.err;
  // No rides is a success with an empty array, so a script can parse the output without a special
  // case.
  EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
  EXPECT_EQ(text.exitStatus, 0);
  EXPECT_EQ(text.out, "");
}

// The RGB pixels of a PNG file; empty when libpng cannot read it. The Windows build writes its
// PNG files with another encoder, so what must agree between builds is the picture, not the bytes.
Bytes DecodedPng(const Bytes& png) {
  png_image image{};
  // libpng's simplified API wants a zeroed struct with the version filled in before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  // The format is chosen between the two read calls: the first fills in the size, the second
  // converts to what is asked for here. PNG_IMAGE_SIZE depends on it, so it must be set before the
  // buffer is allocated.
  image.format = PNG_FORMAT_RGB;
  Bytes pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, which is the layout compared with the rgb of
  // a MapPicture.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

using RenderTest = CliTest;

TEST_F(RenderTest, WritesAPngOfTheMapAtTheChosenScale) {
  const std::string save = Write("demo.SV4", DemoParkSave());
  const std::string picture = PathOf("map.png");

  const CliResult result = RunCli({"render", save, "-o", picture, "--scale", "2"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  const Bytes png = ReadBytes(picture);
  // The reads below reach byte 23. The 8-byte signature, a 4-byte chunk length and the 4-byte type
  // IHDR put the width at 16 and the height at 20.
  ASSERT_GT(png.size(), 24u);
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
  // PNG stores numbers high byte first, unlike the save's trailer: 256 is 00 00 01 00.
  const auto bigEndian = [&png](std::size_t at) {
    return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  };
  EXPECT_EQ(bigEndian(16), 256);  // IHDR width: 128 tiles of 2 pixels
  EXPECT_EQ(bigEndian(20), 256);
}

TEST_F(RenderTest, HighlightAndFloodPreviewGiveTheLibrarysPicture) {
  const std::string save = Write("demo.SV4", DemoParkSave());
  const std::string picture = PathOf("map.png");

  // No --scale is given, so this also holds the program's default scale to the default in
  // MapRenderOptions.
  const CliResult result = RunCli(
      {"render", save, "-o", picture, "--ride", std::to_string(kDemoCoasterSlot), "--water", "9"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  MapRenderOptions options;
  options.highlightRide = kDemoCoasterSlot;
  options.previewWaterLevel = 9;
  // The expected picture is drawn from the builder's grid directly, without a save in between, so
  // a mistake in reading the file shows up as a difference too.
  const MapPicture expected = RenderParkMap(*DemoParkBuilder().BuildGrid(), options);
  EXPECT_TRUE(DecodedPng(ReadBytes(picture)) == expected.rgb);
}

}  // namespace
}  // namespace pomvale::test
