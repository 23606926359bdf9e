// The inputs every benchmark shares: the demo park and synthetic images, as images and saves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/save_variant.h"
#include "park/tile_elements.h"

namespace pomvale::bench {

// One benchmark input: a decoded image and the save file that our encoder makes of it (the image
// is exactly what the save decodes to, inner checksum field included).
struct BenchInput {
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> save;  // the bytes written there
  SaveVariant variant = SaveVariant::kBase;
};

// "demo": the realistic park, saved as an expansion-pack file (as the demo save is).
// "demo-base": the same image saved as a base-game file, which has no inner checksum to refresh.
// "literals": an image in which no two neighbouring bytes are equal.
// "runs": an image holding one byte value.
// "short": alternating one-byte literals and two-byte runs, the most packets per byte.
inline constexpr std::array<std::string_view, 5> kInputKinds = {"demo", "demo-base", "literals",
                                                                "runs", "short"};
// Input sizes, in demo images: the demo's own (about 2 MiB) and eight times it (about 16 MiB,
// the demo repeated).
inline constexpr std::array<std::size_t, 2> kInputScales = {1, 8};

// "2M" or "16M", the name of a scale in benchmark names.
std::string ScaleName(std::size_t scale);

// The input of kind kInputKinds[kind] at `scale`, built on first use; the same bytes every run.
const BenchInput& BenchInputAt(std::size_t kind, std::size_t scale = 1);

// A park as a session holds it after opening its save: the decoded image and the filled grid.
struct OpenedPark {
  std::string path;                // the save, written once into the system's temporary folder
  std::vector<std::uint8_t> save;  // the bytes written there
  std::vector<std::uint8_t> image;
  std::unique_ptr<TileElementGrid> grid;
  std::size_t rides = 0;
};

// Two parks whose tiles differ in length, so that opening one after the other leaves each grid
// with old elements to clear: the demo park (0) and the demo park with the last element taken
// off every other tile that has more than one (1).
const OpenedPark& ParkAt(std::size_t index);

}  // namespace pomvale::bench
