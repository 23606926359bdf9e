// Builds the benchmark inputs once: the demo park and synthetic images of the same size.
#include "bench_data.h"

#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/memory_stream.h"
#include "support/demo_park.h"

namespace pomvale::bench {
namespace {

std::vector<std::uint8_t> SaveOf(const std::vector<std::uint8_t>& image, SaveVariant variant) {
  MemoryStream stream(image);
  float progress = 0.0f;
  EncodeSave(stream, "bench.SV4", progress, variant);
  return stream.Buffer();
}

// The image exactly as the save decodes, inner checksum field included.
std::vector<std::uint8_t> ImageOf(const std::vector<std::uint8_t>& save) {
  MemoryStream stream(save);
  std::uint32_t trailer = 0;
  float progress = 0.0f;
  DecodeSave(stream, trailer, progress);
  return stream.Buffer();
}

// Cycles through 251 values (a prime), so neighbours always differ and the pattern never aligns
// with word or packet sizes.
std::vector<std::uint8_t> AllLiterals(std::size_t size) {
  std::vector<std::uint8_t> image(size);
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i % 251);
  return image;
}

// x y y x y y ...: every packet is a one-byte literal or a run of two.
std::vector<std::uint8_t> ShortPackets(std::size_t size) {
  std::vector<std::uint8_t> image(size);
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 1 : 2);
  return image;
}

BenchInput MakeInput(std::vector<std::uint8_t> image, SaveVariant variant) {
  BenchInput input{std::move(image), {}, variant};
  input.save = SaveOf(input.image, variant);
  input.image = ImageOf(input.save);
  return input;
}

}  // namespace

const BenchInput& BenchInputAt(std::size_t index) {
  static const std::vector<BenchInput> inputs = [] {
    std::vector<std::uint8_t> demo = testing::DemoParkImage();
    const std::size_t size = demo.size();
    std::vector<BenchInput> all;
    all.push_back(MakeInput(demo, SaveVariant::kExpansion));
    all.push_back(MakeInput(std::move(demo), SaveVariant::kBase));
    all.push_back(MakeInput(AllLiterals(size), SaveVariant::kBase));
    all.push_back(MakeInput(std::vector<std::uint8_t>(size, 0x5A), SaveVariant::kBase));
    all.push_back(MakeInput(ShortPackets(size), SaveVariant::kBase));
    return all;
  }();
  return inputs.at(index);
}

const LoadedPark& LoadedDemoPark() {
  static const LoadedPark park = [] {
    LoadedPark loaded{BenchInputAt(0).image, MakeTileElementGrid()};
    LoadTileElements(MemoryStream(loaded.image), *loaded.grid);
    return loaded;
  }();
  return park;
}

}  // namespace pomvale::bench
