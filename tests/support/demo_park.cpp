// The generated demo park: rolling land with a lake, a tarmac avenue grid, fences, scenery and
// rides.
#include "support/demo_park.h"

#include <algorithm>
#include <array>
#include <string>

namespace pomvale::test {
namespace {

// Bytes after the ride table, so that the image is about 2 MB like a real save.
constexpr std::size_t kDemoTailBytes = 160'000;
constexpr std::uint64_t kDemoSeed = 0x9E3779B97F4A7C15ull;
constexpr std::uint8_t etSmallScenery = 0x0C;
constexpr std::uint8_t etBanner = 0x1C;
constexpr std::uint8_t kTarmac = 16;
constexpr int kLakeWaterLevel = 4;  // covers land below height 16

// Small fixed-seed generator, so that the park is the same on every platform.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next()); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

using Tiles = std::vector<std::vector<TTileElement>>;

std::uint8_t U8(int value) {
  return static_cast<std::uint8_t>(value);
}

// Land heights: a coarse random lattice smoothed by bilinear steps, kept even and in 6..40.
std::vector<int> MakeHeights(Random& random) {
  constexpr int kCell = 16;
  constexpr int kLattice = kMapRows / kCell + 1;
  std::array<std::array<int, kLattice>, kLattice> lattice{};
  for (auto& row : lattice) {
    for (int& value : row) value = 10 + random.Below(28);
  }
  // A lake basin in the south-west quarter.
  lattice[5][1] = lattice[5][2] = lattice[6][1] = lattice[6][2] = 2;
  std::vector<int> heights(kTileCount);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const int r0 = row / kCell, c0 = column / kCell;
      const int fr = row % kCell, fc = column % kCell;
      const int top = lattice[r0][c0] * (kCell - fc) + lattice[r0][c0 + 1] * fc;
      const int bottom = lattice[r0 + 1][c0] * (kCell - fc) + lattice[r0 + 1][c0 + 1] * fc;
      const int value = (top * (kCell - fr) + bottom * fr) / (kCell * kCell);
      heights[static_cast<std::size_t>(row * kMapColumns + column)] =
          std::clamp(value / 2 * 2, 6, 40);
    }
  }
  return heights;
}

class DemoPark {
 public:
  DemoPark() : random_(kDemoSeed), heights_(MakeHeights(random_)), tiles_(kTileCount) {}

  ParkBuilder Build() {
    LayLand();
    LayAvenues();
    LayFootpaths();
    LayRides();
    LayLargeScenery();
    LayFences();
    LaySmallScenery();
    ParkBuilder builder(kDemoTailBytes);
    for (int row = 0; row < kMapRows; ++row) {
      for (int column = 0; column < kMapColumns; ++column) {
        auto& elements = At(row, column);
        // The game keeps a tile's elements ordered by base height, land first.
        std::stable_sort(elements.begin() + 1, elements.end(),
                         [](const TTileElement& a, const TTileElement& b) {
                           return a.BaseHeight() < b.BaseHeight();
                         });
        builder.SetTile(row, column, elements);
      }
    }
    AddRideTable(builder);
    return builder;
  }

 private:
  std::vector<TTileElement>& At(int row, int column) {
    return tiles_[static_cast<std::size_t>(row * kMapColumns + column)];
  }
  int Height(int row, int column) const {
    return heights_[static_cast<std::size_t>(row * kMapColumns + column)];
  }
  std::uint8_t Ground(int row, int column) const { return U8(Height(row, column)); }
  bool Occupied(int row, int column) { return At(row, column).size() > 1; }

  void LayLand() {
    for (int row = 0; row < kMapRows; ++row) {
      for (int column = 0; column < kMapColumns; ++column) {
        const std::uint8_t base = Ground(row, column);
        // Bits 5..7: terrain style; bits 0..4: water level.
        std::uint8_t byte5 = U8(random_.Below(8) << 5);
        if (base < 4 * kLakeWaterLevel) byte5 = U8(byte5 | kLakeWaterLevel);
        TTileElement land = Surface(base, base, byte5);
        land.bytes[0] = U8(land.bytes[0] | (random_.Chance(30) ? 0x01 : 0x00));
        land.bytes[4] = U8(random_.Below(16));  // slope corners
        land.bytes[6] = random_.Byte();
        land.bytes[7] = U8(random_.Below(4));
        At(row, column).push_back(land);
      }
    }
  }

  void PlacePath(int row, int column, std::uint8_t pathType, int edges) {
    const std::uint8_t ground = Ground(row, column);
    // Low nibble of byte 5: lamps, benches and bins (1..7), vandalised ones 8..15.
    int object = 0;
    if (random_.Chance(35)) object = 1 + random_.Below(7);
    if (object != 0 && random_.Chance(30)) object += 7;
    const std::uint8_t byte5 = U8((random_.Below(16) << 4) | object);
    const std::uint8_t byte6 = U8((edges << 4) | random_.Below(16));
    At(row, column).push_back(Path(pathType, byte5, byte6, ground, U8(ground + 4)));
  }

  // Two avenues each way, two tiles wide; the corner pattern of each half says which side its
  // twin lies on.
  void LayAvenues() {
    for (const int pair : {40, 88}) {
      for (int column = 8; column < 120; ++column) {
        PlacePath(pair, column, kTarmac, column % 2 == 0 ? 3 : 6);
        PlacePath(pair + 1, column, kTarmac, column % 2 == 0 ? 12 : 9);
      }
    }
    for (const int pair : {24, 72}) {
      for (int row = 8; row < 120; ++row) {
        if (Occupied(row, pair)) continue;  // crossings keep the east-west avenue's tiles
        PlacePath(row, pair, kTarmac, row % 2 == 0 ? 9 : 3);
        PlacePath(row, pair + 1, kTarmac, row % 2 == 0 ? 6 : 12);
      }
    }
  }

  // Single-width paths of several kinds, whose patterns never mark a double-wide tarmac path.
  void LayFootpaths() {
    constexpr std::array<std::uint8_t, 5> kPathTypes = {0, 16, 32, 48, 64};
    constexpr std::array<int, 6> kSingleEdges = {5, 10, 0, 7, 15, 1};
    for (int row = 44; row < 86; ++row) {
      const int column = 100 + (row / 6) % 3;
      if (Occupied(row, column)) continue;
      PlacePath(row, column, kPathTypes[static_cast<std::size_t>(row % 5)],
                kSingleEdges[static_cast<std::size_t>(row % 6)]);
    }
    for (int column = 28; column < 70; ++column) {
      if (Occupied(64, column)) continue;
      PlacePath(64, column, kPathTypes[static_cast<std::size_t>(column % 5)],
                kSingleEdges[static_cast<std::size_t>(column % 6)]);
    }
  }

  void PlaceTrack(std::uint8_t slot, int row, int column, int lift) {
    const int base = Height(row, column) + lift;
    TTileElement track = Track(slot, U8(base), U8(base + 6 + random_.Below(10)));
    track.bytes[0] = U8(track.bytes[0] | random_.Below(4));  // direction
    track.bytes[4] = U8(random_.Below(100));                 // piece
    track.bytes[5] = U8(random_.Below(8));                   // sequence
    track.bytes[6] = U8(random_.Below(4) << 4);              // colour scheme
    At(row, column).push_back(track);
  }

  void PlaceStationEnds(std::uint8_t slot, int row, int column, int exitRow, int exitColumn) {
    const std::uint8_t ground = Ground(row, column);
    At(row, column).push_back(RideEntrance(slot, 0, ground, U8(ground + 8)));
    const std::uint8_t exitGround = Ground(exitRow, exitColumn);
    At(exitRow, exitColumn).push_back(RideEntrance(slot, 1, exitGround, U8(exitGround + 8)));
  }

  // The outline of a rectangle, with a lift hill along its first side and a second piece
  // stacked above on every fourth tile.
  void LayLoop(std::uint8_t slot, int top, int left, int bottom, int right) {
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        if (row != top && row != bottom && column != left && column != right) continue;
        const int lift = row == top ? std::min(4 + (column - left) * 2, 60) : 4;
        PlaceTrack(slot, row, column, lift);
        if ((row + column) % 4 == 0) PlaceTrack(slot, row, column, lift + 16);
      }
    }
    PlaceStationEnds(slot, bottom + 1, left + 2, bottom + 1, left + 4);
  }

  void LayBlock(std::uint8_t slot, int top, int left, int rows, int columns) {
    for (int row = top; row < top + rows; ++row) {
      for (int column = left; column < left + columns; ++column) PlaceTrack(slot, row, column, 0);
    }
    PlaceStationEnds(slot, top + rows, left, top + rows, left + columns - 1);
  }

  void LayRides() {
    LayLoop(kDemoCoasterSlot, 12, 34, 30, 68);
    LayLoop(1, 96, 86, 118, 118);
    LayBlock(2, 50, 40, 4, 4);
    LayBlock(4, 50, 52, 2, 2);
    LayBlock(5, 45, 60, 1, 1);
    LayBlock(6, 45, 64, 1, 1);
    // The log flume runs along the lake shore, partly below the land.
    for (int column = 10; column < 22; ++column) PlaceTrack(7, 108, column, -2);
    PlaceStationEnds(7, 109, 10, 109, 21);
    LayBlock(9, 76, 40, 6, 10);
    LayBlock(10, 45, 68, 1, 1);
    LayLoop(12, 50, 80, 62, 96);
    for (int row = 10; row < 120; ++row) PlaceTrack(14, row, 124, 2);
    PlaceStationEnds(14, 60, 125, 62, 125);
    LayBlock(20, 56, 40, 3, 3);
    LayBlock(30, 10, 90, 3, 12);
    LayBlock(31, 56, 52, 2, 2);
    // The park entrance (kind 2) names slot 0 but belongs to no ride.
    for (int row = 62; row < 66; ++row) {
      At(row, 0).push_back(
          RideEntrance(kDemoCoasterSlot, 2, Ground(row, 0), U8(Ground(row, 0) + 8)));
    }
  }

  // A multi-tile object: one element per tile, byte 5 its part number.
  void PlaceObject(std::uint8_t sceneryType, int top, int left, int rows, int columns) {
    const std::uint8_t base = Ground(top, left);
    int part = 0;
    for (int row = top; row < top + rows; ++row) {
      for (int column = left; column < left + columns; ++column) {
        TTileElement element = LargeScenery(sceneryType, base);
        element.bytes[3] = U8(base + 24);
        element.bytes[5] = U8(part++);
        element.bytes[6] = U8(0x10 | random_.Below(16));
        element.bytes[7] = U8(random_.Below(32));
        At(row, column).push_back(element);
      }
    }
  }

  void LayLargeScenery() {
    PlaceObject(2, 66, 108, 3, 3);  // the Sphinx
    PlaceObject(9, 104, 52, 2, 2);  // the mine shaft
    PlaceObject(3, 80, 108, 2, 2);
    PlaceObject(1, 80, 114, 2, 2);
    PlaceObject(5, 30, 100, 2, 3);
    PlaceObject(12, 34, 110, 3, 2);
  }

  // Fences around the ride areas, of every plain type and some gated ones.
  void LayFences() {
    int turn = 0;
    const auto fence = [&](int row, int column) {
      const int plain = turn % 9;
      const int other = (turn / 9) % 9;
      const int gated = 16 + (turn * 5) % 9;
      ++turn;
      switch (turn % 4) {
        case 0:
          return Fence(plain, plain, plain, plain, Ground(row, column));
        case 1:
          return Fence(plain, other, plain, gated, Ground(row, column));
        case 2:
          return Fence(gated, plain, other, other, Ground(row, column));
        default:
          return Fence(other, 32 + plain, plain, 48 + other, Ground(row, column));
      }
    };
    for (int column = 33; column <= 69; ++column) {
      At(11, column).push_back(fence(11, column));
      At(32, column).push_back(fence(32, column));
    }
    for (int row = 95; row <= 120; ++row) {
      At(row, 85).push_back(fence(row, 85));
      At(row, 119).push_back(fence(row, 119));
    }
    for (int column = 8; column < 30; ++column) {
      if (!Occupied(105, column)) At(105, column).push_back(fence(105, column));
    }
  }

  // Trees and shrubs on almost half of the free land, and a banner here and there on paths.
  void LaySmallScenery() {
    for (int row = 0; row < kMapRows; ++row) {
      for (int column = 0; column < kMapColumns; ++column) {
        auto& elements = At(row, column);
        const std::uint8_t ground = Ground(row, column);
        if (elements.size() == 1 && random_.Chance(45)) {
          // A tree, then now and then shrubs or flowers beneath it.
          elements.push_back(Element(etSmallScenery, ground, U8(ground + 6 + random_.Below(20)),
                                     U8(random_.Below(120)), random_.Byte(), random_.Byte(),
                                     random_.Byte()));
          for (int extra = 0; extra < 2 && random_.Chance(35); ++extra) {
            elements.push_back(Element(U8(etSmallScenery | 0xC0), ground, U8(ground + 4),
                                       U8(random_.Below(120)), 0, random_.Byte(), 0));
          }
        } else if (elements.size() == 2 && elements[1].Type() == etPath && random_.Chance(5)) {
          elements.push_back(Element(etBanner, U8(ground + 2), U8(ground + 6),
                                     U8(random_.Below(16)), random_.Byte(), random_.Byte(),
                                     random_.Byte()));
        }
      }
    }
  }

  void AddRideTable(ParkBuilder& builder) {
    builder.AddNamedRide(kDemoCoasterSlot, 17, 0, "Thunder Run");
    builder.AddRide(1, 0, 1);
    builder.AddNamedRide(2, 25, 1, "Bump City");
    builder.AddNamedRide(4, 37, 2, "Big Wheel");
    builder.AddRide(5, 28, 1);
    builder.AddRide(6, 36, 1);
    builder.AddNamedRide(7, 23, 3, "Splash Canyon", 5);
    builder.AddRide(9, 22, 1);
    builder.AddNamedRide(10, 29, 4, "Crispy Corner");
    builder.AddNamedRide(12, 15, 5, "Caf\xE9 Loop \x96 Express");
    builder.AddRide(14, 5, 1);
    builder.AddNamedRide(20, 33, 6, "Carousel of the Thirty-Two Horse");
    builder.AddRide(30, 0, 2);
    builder.AddNamedRide(31, 37, 7, "Big Wheel");
  }

  Random random_;
  std::vector<int> heights_;
  Tiles tiles_;
};

}  // namespace

ParkBuilder DemoParkBuilder() {
  return DemoPark().Build();
}

std::vector<std::uint8_t> DemoParkImage() {
  return DemoParkBuilder().BuildImage();
}

std::vector<std::uint8_t> DemoParkSave(SaveVariant variant) {
  return DemoParkBuilder().BuildSave(variant, "Demo Park.SV4");
}

}  // namespace pomvale::test
