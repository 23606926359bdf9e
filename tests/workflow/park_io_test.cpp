// Reading, checking and writing save files through the shared open and save paths.
#include "workflow/park_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "codec/checksum.h"
#include "failing_file_system.h"
#include "park/rides.h"
#include "support/park_builder.h"
#include "temp_folder.h"

namespace pomvale {
namespace {

using testing::EncodeImage;
using testing::ParkBuilder;
using testing::ReadFileBytes;
using testing::Surface;
using testing::TempFolder;
using testing::WriteFileBytes;

// `size - 4` bytes of packet area followed by the trailer that `addend` seals them with.
std::vector<std::uint8_t> SealedBytes(std::size_t size, std::uint32_t addend) {
  std::vector<std::uint8_t> bytes(size - kTrailerSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  const std::uint32_t trailer = OuterChecksum(bytes) + addend;
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(trailer >> shift));
  return bytes;
}

struct ReadCase {
  const char* name;
  std::function<void(const std::string& path)> make;  // empty: nothing at the path
  std::optional<SaveVariant> variant;                 // nothing: refused
  const char* message;                                // for a refused file; %s is the path
  friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }
};

class ReadSaveFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSaveFileTest, AcceptsOnlySealedFilesOverFiftyBytes) {
  const ReadCase& row = GetParam();
  TempFolder folder;
  const std::string path = folder / "Park 1.SV4";
  if (row.make) row.make(path);

  std::string message;
  const std::optional<ValidatedFile> file = ReadSaveFile(LocalFileSystem(), path, message);
  if (row.variant) {
    ASSERT_TRUE(file) << message;
    EXPECT_EQ(file->variant, *row.variant);
    EXPECT_EQ(file->bytes.Buffer(), ReadFileBytes(path));
  } else {
    EXPECT_FALSE(file);
    std::string expected = row.message;
    const std::size_t slot = expected.find("%s");
    if (slot != std::string::npos) expected.replace(slot, 2, path);
    EXPECT_EQ(message, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSaveFileTest,
    ::testing::Values(
        ReadCase{"Missing", {}, std::nullopt, "Cannot open file %s"},
        ReadCase{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                 std::nullopt, "Cannot open file %s"},
        ReadCase{"Empty", [](const std::string& path) { WriteFileBytes(path, {}); }, std::nullopt,
                 "Cannot load \"Park 1.SV4\". Not a valid file for this program!"},
        ReadCase{
            "FiftyBytesSealed",
            [](const std::string& path) { WriteFileBytes(path, SealedBytes(50, kBaseAddend)); },
            std::nullopt, "Cannot load \"Park 1.SV4\". Not a valid file for this program!"},
        ReadCase{
            "WrongTrailer",
            [](const std::string& path) { WriteFileBytes(path, SealedBytes(51, kBaseAddend + 1)); },
            std::nullopt, "Cannot load \"Park 1.SV4\". Not a valid file for this program!"},
        ReadCase{"LargerThanAnySave",
                 [](const std::string& path) {
                   WriteFileBytes(path, SealedBytes(51, kBaseAddend));
                   std::filesystem::resize_file(path, kLargestSaveFileSize + 1);
                 },
                 std::nullopt,
                 "Cannot load \"Park 1.SV4\". At more than 64 MB it is far too large to be a saved "
                 "game."},
        ReadCase{
            "FiftyOneBytesBase",
            [](const std::string& path) { WriteFileBytes(path, SealedBytes(51, kBaseAddend)); },
            SaveVariant::kBase, ""},
        ReadCase{"Expansion",
                 [](const std::string& path) {
                   WriteFileBytes(path, SealedBytes(400, kExpansionAddend));
                 },
                 SaveVariant::kExpansion, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct DecodeCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> image;
  const char* message;  // empty: accepted
  friend void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }
};

class DecodeSaveFileTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeSaveFileTest, RefusesImagesWithoutWholeMapAndRideTables) {
  const DecodeCase& row = GetParam();
  const std::vector<std::uint8_t> image = row.image();
  ValidatedFile file;
  file.bytes.Assign(EncodeImage(image, SaveVariant::kBase));

  float progress = 0.5f;
  std::vector<float> seen;
  std::string message;
  const bool accepted = DecodeSaveFile(
      file, "/saves/Broken Park.SV4", progress, [&] { seen.push_back(progress); }, message);

  EXPECT_EQ(progress, 0.0f);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 0.0f);
  if (std::string(row.message).empty()) {
    EXPECT_TRUE(accepted) << message;
    EXPECT_EQ(file.bytes.Buffer(), image);
  } else {
    EXPECT_FALSE(accepted);
    EXPECT_EQ(message, row.message);
  }
}

std::vector<std::uint8_t> Resized(std::vector<std::uint8_t> image, std::size_t size) {
  image.resize(size);
  return image;
}

INSTANTIATE_TEST_SUITE_P(
    Images, DecodeSaveFileTest,
    ::testing::Values(
        DecodeCase{"Sound", [] { return ParkBuilder().BuildImage(); }, ""},
        DecodeCase{"ExactlyUpToRideTableEnd",
                   [] { return Resized(ParkBuilder().BuildImage(), kRideTableEnd); }, ""},
        DecodeCase{"EndsInsideMap", [] { return Resized(ParkBuilder().BuildImage(), 4000); },
                   "Cannot load \"Broken Park.SV4\". Its park map ends before the last tile."},
        DecodeCase{"TileOfSixtyFiveElements",
                   [] {
                     return ParkBuilder()
                         .SetTile(3, 7, std::vector<TTileElement>(65, Surface(14, 14)))
                         .BuildImage();
                   },
                   "Cannot load \"Broken Park.SV4\". Its park map has more than 64 elements on "
                   "the tile at row 3, column 7."},
        DecodeCase{"EndsInsideRideTable",
                   [] { return Resized(ParkBuilder().BuildImage(), kRideTableEnd - 1); },
                   "Cannot load \"Broken Park.SV4\". It ends before its ride table."}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(DecodeSaveFileTest, RefusesAnImageTooLargeToHoldBeforeMakingIt) {
  // Runs of 129 copies: a file of about a megabyte that would unpack to just over 64 MB.
  std::vector<std::uint8_t> packets;
  for (std::size_t made = 0; made <= kLargestImageSize; made += 129) {
    packets.push_back(0x80);
    packets.push_back(0x00);
  }
  ValidatedFile file;
  file.bytes.Assign(packets);
  for (int i = 0; i < 4; ++i) file.bytes.WriteByte(0);

  float progress = 0.0f;
  bool hookCalled = false;
  std::string message;
  EXPECT_FALSE(DecodeSaveFile(
      file, "/saves/Bomb.SV4", progress, [&] { hookCalled = true; }, message));
  EXPECT_EQ(message,
            "Cannot load \"Bomb.SV4\". It unpacks to more than 64 MB, far more than any saved "
            "game.");
  EXPECT_FALSE(hookCalled) << "nothing was decoded";
  EXPECT_EQ(file.bytes.Size(), packets.size() + 4);
}

TEST(WriteSaveFileTest, WritesTheEncodedCopyAndLeavesTheImageAlone) {
  TempFolder folder;
  const std::vector<std::uint8_t> image = ParkBuilder().BuildImage();
  for (SaveVariant variant : {SaveVariant::kBase, SaveVariant::kExpansion}) {
    const std::string path = folder / "out.SV4";
    float progress = 0.5f;
    std::vector<float> seen;
    std::string message;
    ASSERT_TRUE(WriteSaveFile(
        LocalFileSystem(), path, image, variant, progress, [&] { seen.push_back(progress); },
        message))
        << message;
    EXPECT_EQ(ReadFileBytes(path), EncodeImage(image, variant, path));
    EXPECT_EQ(progress, 0.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.0f);
  }
  EXPECT_EQ(image, ParkBuilder().BuildImage());
}

TEST(WriteSaveFileTest, FailureNamesTheTargetAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "kept.SV4";
  WriteFileBytes(path, {1, 2, 3});
  testing::FailingFileSystem files;
  files.failAt = testing::FailingFileSystem::Step::kWrite;
  files.bytesUntilFull = 1000;
  float progress = 0;
  std::string message;
  EXPECT_FALSE(WriteSaveFile(files, path, ParkBuilder().BuildImage(), SaveVariant::kBase, progress,
                             {}, message));
  EXPECT_EQ(message, "Cannot create file " + path);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.SV4"});
}

}  // namespace
}  // namespace pomvale
