// Builds the benchmark inputs once: the demo park, a second park, synthetic images of its size.
#include "bench_data.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/memory_stream.h"
#include "park/rides.h"
#include "support/demo_park.h"

namespace pomvale::bench {
namespace {

// Builds the shared benchmark inputs on request and keeps them until the program ends. Each image
// is encoded into a save, and the save is decoded again to get the image that benchmarks compare
// against, so both sides of a pair agree byte for byte. BenchInputAt caches these pairs by kind
// and scale. ParkAt goes through one ParkFiles object, which writes two parks to disk and holds
// the image, grid and ride count expected of each. The first request for an input pays for
// building it.
std::vector<std::uint8_t> SaveOf(const std::vector<std::uint8_t>& image, SaveVariant variant) {
  MemoryStream stream(image);
  float progress = 0.0f;
  // Encoding works in place: the stream holds the image before this call and the file's bytes
  // after it, so it needs its own copy of the image.
  EncodeSave(stream, TrailerRuleOf(variant), progress, variant);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

// The image exactly as the save decodes, inner checksum field included.
std::vector<std::uint8_t> ImageOf(const std::vector<std::uint8_t>& save) {
  MemoryStream stream(save);
  float progress = 0.0f;
  DecodeSave(stream, progress);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

// Cycles through 251 values (a prime), so neighbours always differ and the pattern never aligns
// with word or packet sizes.
std::vector<std::uint8_t> AllLiterals(std::size_t size) {
  std::vector<std::uint8_t> image(size);
  // The wrap keeps neighbours different too: byte 250 is 250 and byte 251 is 0.
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i % 251);
  return image;
}

// x y y x y y ...: every packet is a one-byte literal or a run of two.
std::vector<std::uint8_t> ShortPackets(std::size_t size) {
  std::vector<std::uint8_t> image(size);
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 1 : 2);
  return image;
}

std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& image, std::size_t times) {
  std::vector<std::uint8_t> repeated;
  repeated.reserve(image.size() * times);
  for (std::size_t i = 0; i < times; ++i)
    repeated.insert(repeated.end(), image.begin(), image.end());
  return repeated;
}

BenchInput MakeInput(std::vector<std::uint8_t> image, SaveVariant variant) {
  BenchInput input{std::move(image), {}, variant};
  input.save = SaveOf(input.image, variant);
  // The encoder may refresh the inner checksum field, so the image passed in can differ from what
  // the save decodes to. Decoding replaces it with the exact bytes.
  input.image = ImageOf(input.save);
  return input;
}

BenchInput MakeInput(std::size_t kind, std::size_t scale) {
  const std::vector<std::uint8_t> demo = test::DemoParkImage();
  // Synthetic images get the length of the repeated demo, so all kinds at one scale have the same
  // number of bytes.
  const std::size_t size = demo.size() * scale;
  switch (kind) {
    case 0:
      return MakeInput(Repeated(demo, scale), SaveVariant::kExpansion);
    case 1:
      return MakeInput(Repeated(demo, scale), SaveVariant::kBase);
    case 2:
      return MakeInput(AllLiterals(size), SaveVariant::kBase);
    case 3:
      return MakeInput(std::vector<std::uint8_t>(size, 0x5A), SaveVariant::kBase);
    // The case numbers follow the order of kInputKinds; kind 4, and anything above it, lands here.
    default:
      return MakeInput(ShortPackets(size), SaveVariant::kBase);
  }
}

test::ParkBuilder TrimmedDemoPark() {
  test::ParkBuilder park = test::DemoParkBuilder();
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      std::vector<TTileElement> elements = park.TileAt(row, column);
      // Tiles are trimmed in a chessboard pattern: (0,0) and (1,1) lose their last element, (0,1)
      // keeps it. Tiles with a single element are left alone, so trimming empties none.
      if ((row + column) % 2 != 0 || elements.size() < 2) continue;
      elements.pop_back();
      park.SetTile(row, column, std::move(elements));
    }
  }
  return park;
}

// The parks' files, removed when the program ends.
class ParkFiles {
 public:
  ParkFiles() {
    const test::ParkBuilder builders[] = {test::DemoParkBuilder(), TrimmedDemoPark()};
    for (std::size_t index = 0; index < std::size(builders); ++index) {
      OpenedPark park;
      park.path =
          (std::filesystem::temp_directory_path() /
           ("pomvale-bench-" + std::to_string(::getpid()) + "-" + std::to_string(index) + ".SV4"))
              .string();
      const std::vector<std::uint8_t> save = builders[index].BuildSave(SaveVariant::kExpansion);
      std::ofstream(park.path, std::ios::binary)
          .write(reinterpret_cast<const char*>(save.data()),
                 static_cast<std::streamsize>(save.size()));
      park.image = ImageOf(save);
      park.save = save;
      park.grid = builders[index].BuildGrid();
      park.rides = FillRideList(park.image).size();
      parks_.push_back(std::move(park));
    }
  }
  ~ParkFiles() {
    for (const OpenedPark& park : parks_) std::filesystem::remove(park.path);
  }
  ParkFiles(const ParkFiles&) = delete;
  ParkFiles& operator=(const ParkFiles&) = delete;

  const OpenedPark& At(std::size_t index) const { return parks_.at(index); }

 private:
  std::vector<OpenedPark> parks_;
};

}  // namespace

std::string ScaleName(std::size_t scale) {
  return std::to_string(2 * scale) + "M";
}

const BenchInput& BenchInputAt(std::size_t kind, std::size_t scale) {
  // Map nodes stay where they are when others are added, so references returned earlier remain
  // valid.
  static std::map<std::pair<std::size_t, std::size_t>, BenchInput> inputs;
  const auto key = std::make_pair(kind, scale);
  auto found = inputs.find(key);
  // The input is built only on a miss; passing it straight to emplace would build it on every
  // call.
  if (found == inputs.end()) found = inputs.emplace(key, MakeInput(kind, scale)).first;
  return found->second;
}

const OpenedPark& ParkAt(std::size_t index) {
  static const ParkFiles files;
  return files.At(index);
}

}  // namespace pomvale::bench
