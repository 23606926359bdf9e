// Sizes an open refuses are never written: neither a save that packs too large nor an image
// too large for any save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "support/temp_folder.h"
#include "workflow/park_io.h"
#include "workflow/posix_file_system.h"
#include "workflow/session.h"

namespace pomvale::test {
namespace {

constexpr std::size_t kLiteral = 128;

// As large an image as fits into a file at the size limit when packed in literals of 128 bytes:
// no two neighbouring bytes are equal (so our encoder can only write literals, of 125 bytes),
// and its map holds one flagged element on every tile.
std::vector<std::uint8_t> ImageOfLiteralsOnly() {
  const std::size_t literals = (kLargestSaveFileSize - kTrailerSize) / (kLiteral + 1);
  std::vector<std::uint8_t> image(literals * kLiteral);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < image.size(); ++i) {
    state = state * 1103515245u + 12345u;
    image[i] = static_cast<std::uint8_t>(state >> 16);
    if (i >= kMapRegionOffset && i < kMapRegionOffset + 8 * kTileCount &&
        (i - kMapRegionOffset) % 8 == 1) {
      image[i] |= kLastElementFlag;
    }
    if (i > 0 && image[i] == image[i - 1]) image[i] ^= 0x01;
  }
  return image;
}

std::vector<std::uint8_t> PackedInFullLiterals(const std::vector<std::uint8_t>& image) {
  std::vector<std::uint8_t> file;
  file.reserve(image.size() / kLiteral * (kLiteral + 1) + kTrailerSize);
  for (std::size_t at = 0; at < image.size(); at += kLiteral) {
    file.push_back(0x7F);
    file.insert(file.end(), image.begin() + static_cast<std::ptrdiff_t>(at),
                image.begin() + static_cast<std::ptrdiff_t>(at + kLiteral));
  }
  const std::uint32_t trailer = MakeTrailer(OuterChecksum(file), TrailerRule::kBase);
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(trailer >> (8 * i)));
  return file;
}

TEST(SizeLimitTest, AParkThatOpensButWouldPackTooLargeIsNotSaved) {
  TempFolder folder;
  const std::string opened = folder / "full.SV4";
  const std::vector<std::uint8_t> file = PackedInFullLiterals(ImageOfLiteralsOnly());
  ASSERT_LE(file.size(), kLargestSaveFileSize);
  WriteFileBytes(opened, file);

  PosixFileSystem files;
  Session session;
  float progress = 0.0f;
  OpenResult result = OpenSaveFile(files, opened, progress);
  ASSERT_TRUE(result.file) << result.message;
  InstallOpenedFile(session, std::move(*result.file));
  session.EditState = kUnsavedEdits;

  const std::string target = folder / "out.SV4";
  const SaveResult saved = SaveSession(session, files, target);
  EXPECT_FALSE(saved.saved);
  EXPECT_EQ(saved.message, TooLargeToSaveMessage(target));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"full.SV4"});
  EXPECT_EQ(session.EditState, kUnsavedEdits);
  EXPECT_EQ(session.Progress, 0.0f);
}

TEST(SizeLimitTest, AnImageLargerThanAnySaveUnpacksToIsNotEncoded) {
  TempFolder folder;
  const std::string target = folder / "out.SV4";
  const std::vector<std::uint8_t> image(kLargestImageSize + 1, 0);
  PosixFileSystem files;
  float progress = 0.0f;
  bool reported = false;
  const SaveResult saved =
      WriteSaveFile(files, target, image, SaveVariant::kBase, ReplacedFile::kDiscard, progress,
                    [&] { reported = true; });
  EXPECT_FALSE(saved.saved);
  EXPECT_EQ(saved.message, TooLargeToSaveMessage(target));
  EXPECT_FALSE(reported) << "the image was encoded before it was refused";
  EXPECT_TRUE(folder.Entries().empty());
}

// The real file system, counting whole-file reads.
class CountingFileSystem : public PosixFileSystem {
 public:
  int reads = 0;
  bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) override {
    ++reads;
    return PosixFileSystem::ReadWholeFile(path, bytes);
  }
};

// A sparse file claims gigabytes it does not hold; reading it whole could run out of memory.
TEST(SizeLimitTest, AnImageFileOverTheLimitIsRefusedBeforeItIsRead) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::uint64_t size;
    bool refused;
  };
  for (const Case& row : {Case{"three gigabytes", 3ull << 30, true},
                          Case{"one byte over", kLargestImageSize + 1, true},
                          Case{"at the limit", kLargestImageSize, false}}) {
    const std::string path = folder / row.name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(row.size)), 0);
    ::close(fd);

    CountingFileSystem files;
    const ImageResult read = ReadImageFile(files, path);
    EXPECT_EQ(!read.image, row.refused) << row.name;
    EXPECT_EQ(files.reads, row.refused ? 0 : 1) << row.name;
    if (row.refused) {
      EXPECT_EQ(read.message, ImageTooLargeMessage(path)) << row.name;
    } else if (read.image) {
      EXPECT_EQ(read.image->size(), row.size) << row.name;
    }
    ::unlink(path.c_str());
  }
}

}  // namespace
}  // namespace pomvale::test
