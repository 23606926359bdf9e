// Reading, checking and writing save files through the shared open and save paths.
#include "workflow/park_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "failing_file_system.h"
#include "park/rides.h"
#include "support/park_builder.h"
#include "support/temp_folder.h"

namespace pomvale {
namespace {

using test::EncodeImage;
using test::ParkBuilder;
using test::ReadFileBytes;
using test::Surface;
using test::TempFolder;
using test::WriteFileBytes;

// `size - 4` bytes of packet area followed by the trailer that `addend` seals them with.
std::vector<std::uint8_t> SealedBytes(std::size_t size, std::uint32_t addend) {
  // The caller must pass at least kTrailerSize, since the unsigned subtraction would otherwise
  // wrap to a huge length. The callers here use 50 and 51, giving 46 and 47 bytes before the
  // trailer.
  std::vector<std::uint8_t> bytes(size - kTrailerSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  // The sum has to be taken before the trailer is appended, because it covers the packet area
  // alone. The unsigned addition wraps modulo 2^32.
  const std::uint32_t trailer = OuterChecksum(bytes) + addend;
  // The lowest byte goes first, so a trailer of 0x11223344 is stored as 44 33 22 11, the order in
  // which ReadLittleEndian32 reads it back.
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<std::uint8_t>(trailer >> shift));
  return bytes;
}

// One file and its expected outcome. `variant` selects the branch of the test: with a value the
// opened file is compared field by field, without one `message` is compared.
struct ReadCase {
  const char* name;
  std::function<void(const std::string& path)> make;  // empty: nothing at the path
  std::optional<SaveVariant> variant;                 // nothing: refused
  const char* message;                                // for a refused file; %s is the path
  // GoogleTest finds this friend through argument-dependent lookup and prints the row's name in
  // failure output in place of the raw bytes of the object.
  friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }
};

class OpenSaveFileTest : public ::testing::TestWithParam<ReadCase> {};

// A front end that shows progress has the trailer checked before anything is decoded; one that
// shows none has it checked after the decode. Both give the same result.
TEST_P(OpenSaveFileTest, AcceptsOnlySealedFilesOverFiftyBytes) {
  const ReadCase& row = GetParam();
  TempFolder folder;
  const std::string path = folder / "Park 1.SV4";
  if (row.make) row.make(path);

  for (const bool showsProgress : {true, false}) {
    SCOPED_TRACE(showsProgress ? "checked first" : "checked after the decode");
    float progress = 0.5f;
    int starts = 0;
    CodecCallbacks callbacks;
    if (showsProgress) callbacks.starting = [&] { ++starts; };
    const OpenResult opened = OpenSaveFile(LocalFileSystem(), path, progress, callbacks);
    if (row.variant) {
      ASSERT_TRUE(opened.file) << opened.message;
      const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
      EXPECT_EQ(opened.file->path, path);
      EXPECT_EQ(opened.file->variant, *row.variant);
      MemoryStream decoded(bytes);
      float decodeProgress = 0.0f;
      DecodeSave(decoded, decodeProgress);
      EXPECT_EQ(opened.file->image.Buffer(), decoded.Buffer());
      EXPECT_EQ(opened.file->fileSize, bytes.size());
      EXPECT_EQ(opened.file->trailer, ReadLittleEndian32(bytes, bytes.size() - kTrailerSize));
      EXPECT_EQ(opened.file->outerChecksum,
                OuterChecksum(std::span(bytes).first(bytes.size() - kTrailerSize)));
      EXPECT_EQ(starts, showsProgress ? 1 : 0);
      EXPECT_EQ(progress, 0.0f);
    } else {
      EXPECT_FALSE(opened.file);
      std::string expected = row.message;
      const std::size_t slot = expected.find("%s");
      if (slot != std::string::npos) expected.replace(slot, 2, path);
      EXPECT_EQ(opened.message, expected);
      EXPECT_EQ(starts, 0) << "nothing is decoded for a file refused by its trailer";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenSaveFileTest,
    ::testing::Values(
        ReadCase{"Missing", {}, std::nullopt, "Cannot open file %s: No such file or directory"},
        ReadCase{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                 std::nullopt, "Cannot open file %s: Is a directory"},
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
        ReadCase{"LongerWrongTrailer",
                 [](const std::string& path) {
                   WriteFileBytes(path, SealedBytes(4096, kExpansionAddend - 1));
                 },
                 std::nullopt, "Cannot load \"Park 1.SV4\". Not a valid file for this program!"},
        ReadCase{"LargerThanAnySave",
                 [](const std::string& path) {
                   WriteFileBytes(path, SealedBytes(51, kBaseAddend));
                   std::filesystem::resize_file(path, kLargestSaveFileSize + 1);
                 },
                 std::nullopt,
                 "Cannot load \"Park 1.SV4\". At more than 64 MB it is far too large to be a saved "
                 "game."},
        ReadCase{"Base",
                 [](const std::string& path) {
                   WriteFileBytes(path, ParkBuilder().BuildSave(SaveVariant::kBase));
                 },
                 SaveVariant::kBase, ""},
        ReadCase{"Expansion",
                 [](const std::string& path) {
                   WriteFileBytes(path, ParkBuilder().BuildSave(SaveVariant::kExpansion));
                 },
                 SaveVariant::kExpansion, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The sum is asked for by a front end that shows it, and only expansion saves keep one.
TEST(OpenSaveFileTest, SumsTheInnerChecksumOfExpansionSavesWhenAsked) {
  struct SumCase {
    SaveVariant variant;
    OpenSums sums;
    bool summed;
  };
  // An inner checksum is expected only when both conditions hold, so each of the last two rows
  // takes away one of them.
  for (const SumCase row : {SumCase{SaveVariant::kExpansion, OpenSums::kInnerChecksum, true},
                            SumCase{SaveVariant::kExpansion, OpenSums::kNone, false},
                            SumCase{SaveVariant::kBase, OpenSums::kInnerChecksum, false}}) {
    TempFolder folder;
    const std::string path = folder / "Park 1.SV4";
    WriteFileBytes(path, ParkBuilder().AddRide(3, 2, 1).BuildSave(row.variant));
    float progress = 0.0f;
    const OpenResult opened = OpenSaveFile(LocalFileSystem(), path, progress, {}, row.sums);
    ASSERT_TRUE(opened.file) << opened.message;
    // Comparing has_value() with the row covers both outcomes, and stopping here on a mismatch
    // protects the dereference below.
    ASSERT_EQ(opened.file->innerChecksum.has_value(), row.summed);
    if (row.summed) {
      // The sum is taken over the unpacked image, not over the packed bytes of the file.
      EXPECT_EQ(*opened.file->innerChecksum, InnerChecksumOf(opened.file->image.Bytes()));
    }
  }
}

struct DecodeCase {
  const char* name;
  // A function rather than a vector, so that an image is built when its test runs and not while
  // the tests are being registered.
  std::function<std::vector<std::uint8_t>()> image;
  const char* message;  // empty: accepted
  friend void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }
};

class OpenedImageTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(OpenedImageTest, RefusesImagesWithoutWholeMapAndRideTables) {
  const DecodeCase& row = GetParam();
  const std::vector<std::uint8_t> image = row.image();
  TempFolder folder;
  const std::string path = folder / "Broken Park.SV4";
  // Encoding also seals the file, so it passes the trailer check and a refusal can come only from
  // the contents of the image.
  WriteFileBytes(path, EncodeImage(image, SaveVariant::kBase));

  float progress = 0.5f;
  std::vector<float> seen;
  // The start hook is left empty. The second hook records the progress value at each call, which
  // shows what a progress bar would have displayed.
  const OpenResult opened =
      OpenSaveFile(LocalFileSystem(), path, progress, {{}, [&] { seen.push_back(progress); }});

  EXPECT_EQ(progress, 0.0f);
  ASSERT_FALSE(seen.empty());
  // The last report has to follow the reset to zero, for refused images as well, or a window that
  // redraws from the hook would be left with a partly filled bar.
  EXPECT_EQ(seen.back(), 0.0f);
  // Converting to std::string compares the text; comparing the pointer with a literal would
  // compare addresses.
  if (std::string(row.message).empty()) {
    ASSERT_TRUE(opened.file) << opened.message;
    EXPECT_EQ(opened.file->image.Buffer(), image);
  } else {
    EXPECT_FALSE(opened.file);
    EXPECT_EQ(opened.message, row.message);
  }
}

// The image is taken by value, so the caller's copy stays whole. A smaller size cuts off the end.
std::vector<std::uint8_t> Resized(std::vector<std::uint8_t> image, std::size_t size) {
  image.resize(size);
  return image;
}

// The ride table boundary is tested from both sides: an image of exactly kRideTableEnd bytes opens
// and one byte less is refused. The image of 4000 bytes ends before the ride table too, yet the
// map message is expected, so the map must be checked first.
INSTANTIATE_TEST_SUITE_P(
    Images, OpenedImageTest,
    ::testing::Values(
        DecodeCase{"Sound", [] { return ParkBuilder().BuildImage(); }, ""},
        DecodeCase{"ExactlyUpToRideTableEnd",
                   [] { return Resized(ParkBuilder().BuildImage(), kRideTableEnd); }, ""},
        DecodeCase{"EndsInsideMap", [] { return Resized(ParkBuilder().BuildImage(), 4000); },
                   "Cannot load \"Broken Park.SV4\". Its park map ends before the last tile."},
        DecodeCase{"TileOfSixtyFiveElements",
                   [] {
                     // 65 elements are one more than a tile may hold. The arguments 3 and 7 are
                     // the row and column that the message must name.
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

TEST(OpenSaveFileTest, RefusesAnImageTooLargeToHoldBeforeMakingIt) {
  // Runs of 129 copies: a file of about a megabyte that would unpack to just over 64 MB.
  std::vector<std::uint8_t> packets;
  // With `<=` the loop adds a further run even if the total lands exactly on the limit, so the
  // unpacked size always ends above it.
  for (std::size_t made = 0; made <= kLargestImageSize; made += 129) {
    // The byte 0x80 asks for 129 copies of the byte that follows, so two bytes of file stand for
    // 129 bytes of image.
    packets.push_back(0x80);
    packets.push_back(0x00);
  }
  // The seal has to be correct, or the file would be refused for its trailer and the unpacked size
  // would never be considered.
  const std::uint32_t trailer = OuterChecksum(packets) + kBaseAddend;
  for (int shift = 0; shift < 32; shift += 8) {
    packets.push_back(static_cast<std::uint8_t>(trailer >> shift));
  }
  TempFolder folder;
  const std::string path = folder / "Bomb.SV4";
  WriteFileBytes(path, packets);

  float progress = 0.0f;
  bool hookCalled = false;
  const OpenResult opened =
      OpenSaveFile(LocalFileSystem(), path, progress, {{}, [&] { hookCalled = true; }});
  EXPECT_FALSE(opened.file);
  EXPECT_EQ(opened.message,
            "Cannot load \"Bomb.SV4\". It unpacks to more than 64 MB, far more than any saved "
            "game.");
  EXPECT_FALSE(hookCalled) << "nothing was decoded";
}

TEST(WriteSaveFileTest, WritesTheEncodedCopyAndLeavesTheImageAlone) {
  TempFolder folder;
  const std::vector<std::uint8_t> image = ParkBuilder().BuildImage();
  // Both variants go to the same path, so the second pass also replaces an existing file.
  for (SaveVariant variant : {SaveVariant::kBase, SaveVariant::kExpansion}) {
    const std::string path = folder / "out.SV4";
    float progress = 0.5f;
    std::vector<float> seen;
    const SaveResult written =
        WriteSaveFile(LocalFileSystem(), path, image, variant, ReplacedFile::kDiscard, progress,
                      [&] { seen.push_back(progress); });
    ASSERT_TRUE(written.saved) << written.message;
    // The path is passed to the encoder as well, because the extension of the target takes part in
    // choosing the trailer.
    EXPECT_EQ(ReadFileBytes(path), EncodeImage(image, variant, path));
    EXPECT_EQ(progress, 0.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.0f);
  }
  // A freshly built park serves as the reference, which relies on the builder giving the same
  // bytes every time.
  EXPECT_EQ(image, ParkBuilder().BuildImage());
}

TEST(WriteSaveFileTest, FailureNamesTheTargetAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "kept.SV4";
  WriteFileBytes(path, {1, 2, 3});
  test::FailingFileSystem files;
  // The failure is placed in the write step, after the new file has been started, where a careless
  // save could already have damaged the old one.
  files.failAt = test::FailingFileSystem::Step::kWrite;
  files.bytesUntilFull = 1000;
  float progress = 0;
  const SaveResult written =
      WriteSaveFile(files, path, ParkBuilder().BuildImage(), SaveVariant::kBase,
                    ReplacedFile::kKeepAsBackup, progress);
  EXPECT_FALSE(written.saved);
  EXPECT_EQ(written.message, "Cannot create file " + path + ": No space left on device");
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
  // Neither a partly written file nor a backup may remain, although the call asked for the old
  // file to be kept as a backup.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.SV4"});
}

}  // namespace
}  // namespace pomvale
