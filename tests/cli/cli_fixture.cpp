// The scratch folder and the reference helpers that the command-line tests compare against.
#include "cli_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/memory_stream.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::test {

// Gives the command-line tests their scratch files and their expected values. The file helpers
// move raw bytes, while the decoding and opening helpers call the library in-process, so a test
// can hold the tool's output against what the library makes of the same input. Failure lines are
// compared in full for the build's own tool and less strictly for another one. The sample park
// supplies fixed tiles and rides whose values some tests rely on.
std::string CliTest::PathOf(const std::string& name) const {
  return folder_ / name;
}

std::string CliTest::Write(const std::string& name, const Bytes& bytes) const {
  return folder_.Write(name, bytes);
}

std::vector<std::string> CliTest::FolderEntries() const {
  return folder_.Entries();
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as no bytes, not as an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& path) {
  const Bytes bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

Bytes AsSaved(Bytes image, SaveVariant variant) {
  if (variant == SaveVariant::kExpansion && image.size() >= kTrailerSize) {
    // Taken before the field is overwritten, then stored lowest byte first: 0x11223344 starts with
    // 44, then 33.
    const std::uint32_t inner = InnerChecksumOf(image);
    for (std::size_t i = 0; i < kTrailerSize; ++i) {
      image[image.size() - kTrailerSize + i] = static_cast<std::uint8_t>(inner >> (8 * i));
    }
  }
  return image;
}

Bytes Decoded(const Bytes& save) {
  MemoryStream stream(save);
  float progress = 0.0f;
  DecodeSave(stream, progress);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

::testing::AssertionResult IsFailureLine(const std::string& err, const std::string& message) {
  const std::string line = message + "\n";
  if (err == line) return ::testing::AssertionSuccess();
  const std::size_t reasonAt = message.rfind(": ");
  if (CliUnderTest() == BuiltCli() || reasonAt == std::string::npos) {
    return ::testing::AssertionFailure() << "stderr is \"" << err << "\", not \"" << line << "\"";
  }
  // The 2 keeps the colon and space, so "a: b: reason" leaves the lead "a: b: ".
  const std::string lead = message.substr(0, reasonAt + 2);
  const bool sameLead = err.size() > lead.size() + 1 && err.compare(0, lead.size(), lead) == 0;
  const bool oneLine = err.back() == '\n' && err.find('\n') == err.size() - 1;
  if (sameLead && oneLine) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "stderr is \"" << err << "\", not \"" << lead << "\" and a reason on one line";
}

std::string OpenMessage(const std::string& path) {
  float progress = 0.0f;
  return OpenSaveFile(LocalFileSystem(), path, progress).message;
}

ParkBuilder SamplePark() {
  ParkBuilder park;
  // The repeated-repair test depends on path value 0x0A here and 0x5F at (9, 5).
  park.SetTile(0, 0, {Surface(2, 2), Path(16, 0x0A, 0x30), Track(3, 4, 12)});
  park.SetTile(0, 1, {Surface(30, 30, 0xE5), Fence(1, 17, 1, 3)});
  park.SetTile(5, 9, {Surface(8, 8), LargeScenery(2), LargeScenery(9)});
  park.SetTile(9, 5, {Surface(8, 8), Path(16, 0x5F, 0x60)});
  park.SetTile(127, 127, {Surface(0, 0), RideEntrance(3, 0, 6, 14), RideEntrance(3, 1, 6, 14)});
  park.AddRide(3, 0, 3);
  // In Windows-1252, 0xE9 is an accented e and 0x80 the euro sign, and neither byte is valid UTF-8
  // as it stands here.
  park.AddNamedRide(7, 23, 5, "Caf\xE9 \x80xpress");
  park.AddRide(8, 200, 4);
  park.AddNamedRide(200, 17, 6, "Line\nBreak");
  return park;
}

}  // namespace pomvale::test
