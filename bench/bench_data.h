// The inputs every benchmark shares: the demo park and the two worst cases, as images and saves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "codec/save_variant.h"
#include "park/tile_elements.h"

namespace pomvale::bench {

// One benchmark input: a decoded image and the save file that our encoder makes of it (the image
// is exactly what the save decodes to, inner checksum field included).
struct BenchInput {
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> save;
  SaveVariant variant = SaveVariant::kBase;
};

// "demo": the realistic park, saved as an expansion-pack file (as the demo save is).
// "demo-base": the same image saved as a base-game file, which has no inner checksum to refresh.
// "literals": an image of the demo's size in which no two neighbouring bytes are equal.
// "runs": an image of the demo's size holding one byte value.
// "short": alternating one-byte literals and two-byte runs, the most packets per byte.
inline constexpr std::array<std::string_view, 5> kBenchInputNames = {"demo", "demo-base",
                                                                     "literals", "runs", "short"};

// The input named kBenchInputNames[index], built on first use; the same bytes on every run.
const BenchInput& BenchInputAt(std::size_t index);

// The demo park as an open session holds it: the decoded image and the filled grid.
struct LoadedPark {
  std::vector<std::uint8_t> image;
  std::unique_ptr<TileElementGrid> grid;
};
const LoadedPark& LoadedDemoPark();

}  // namespace pomvale::bench
