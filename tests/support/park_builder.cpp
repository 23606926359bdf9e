// ParkBuilder: lays out tiles, rides and custom names as a decoded image or a save file.
#include "support/park_builder.h"

#include <algorithm>
#include <stdexcept>

#include "codec/encoder.h"
#include "codec/memory_stream.h"
#include "park/rides.h"
#include "workflow/file_names.h"

namespace pomvale::test {
namespace {

// Collects tiles, a ride table and a name table in memory and renders them as a decoded image, an
// encoded save or a filled grid. The setters check their ranges and return the builder, so calls
// can be chained in whatever order suits; a later call overwrites an earlier one for the same
// place. The image places the tables at fixed offsets but packs the map elements without gaps, so
// the last-element flag is what separates one tile from the next. The free functions make single
// elements with that flag clear, and SetTile sets it.
constexpr std::size_t kElementSize = sizeof(TTileElement);
constexpr std::size_t kNameIdOffset = 34;
constexpr std::size_t kRideNumberOffset = 38;
constexpr std::size_t kTableGapOffset =
    kCustomNameTableOffset + kCustomNameEntrySize * kCustomNameEntries;
constexpr std::array<std::uint8_t, 4> kTableGapBytes = {0x5A, 0xA5, 0x5A, 0xA5};
constexpr std::uint8_t kFirstHeaderByte = 0xA0;
constexpr std::uint8_t kSurfaceHeight = 14;

// Stops at 255 instead of wrapping: base 253 gives 255, not 1.
std::uint8_t ClearanceAbove(std::uint8_t base) {
  return static_cast<std::uint8_t>(std::min(base + 4, 255));
}

// Tiles lie in one flat vector, so a column equal to kMapColumns in row 0 would otherwise reach
// row 1, column 0 unnoticed.
void CheckTile(int row, int column) {
  if (row < 0 || row >= kMapRows || column < 0 || column >= kMapColumns) {
    throw std::out_of_range("tile (" + std::to_string(row) + ", " + std::to_string(column) +
                            ") lies outside the map");
  }
}

void CheckSlot(int slot) {
  if (slot < 0 || slot >= kRideSlots) {
    throw std::out_of_range("ride slot " + std::to_string(slot) + " lies outside the table");
  }
}

void CheckNameEntry(int nameEntry) {
  if (nameEntry < 0 || nameEntry >= kCustomNameEntries) {
    throw std::out_of_range("custom name entry " + std::to_string(nameEntry) +
                            " lies outside the table");
  }
}

// Runs and literals in turn, so that the encoder meets both in the tail.
std::uint8_t TailByte(std::size_t index) {
  // Even blocks of 40 bytes repeat one value, for example 17 throughout block 2. In odd blocks
  // neighbours differ by 31: index 40 gives 217 and index 41 gives 248.
  const std::size_t block = index / 40;
  if (block % 2 == 0) return static_cast<std::uint8_t>(block * 7 + 3);
  return static_cast<std::uint8_t>(index * 31 + block);
}

}  // namespace

// Byte 1, which holds the last-element flag, starts at 0. Elements passed to SetTileRaw therefore
// need the flag set by the caller if the tile is to end there.
TTileElement Element(std::uint8_t byte0, std::uint8_t base, std::uint8_t clearance, std::uint8_t b4,
                     std::uint8_t b5, std::uint8_t b6, std::uint8_t b7) {
  return TTileElement{{byte0, 0, base, clearance, b4, b5, b6, b7}};
}

TTileElement Surface(std::uint8_t base, std::uint8_t clearance, std::uint8_t byte5) {
  return Element(etSurface, base, clearance, 0, byte5);
}

TTileElement Path(std::uint8_t pathType, std::uint8_t byte5, std::uint8_t byte6, std::uint8_t base,
                  std::uint8_t clearance) {
  return Element(etPath, base, clearance, pathType, byte5, byte6);
}

TTileElement Track(std::uint8_t rideSlot, std::uint8_t base, std::uint8_t clearance) {
  return Element(etTrack, base, clearance, 0, 0, 0, rideSlot);
}

// The kind goes into byte 4: the demo park uses 0 for an entrance, 1 for an exit and 2 for the
// park entrance. The ride slot sits in byte 7, as it does for track.
TTileElement RideEntrance(std::uint8_t rideSlot, std::uint8_t kind, std::uint8_t base,
                          std::uint8_t clearance) {
  return Element(etEntrance, base, clearance, kind, 0, 0, rideSlot);
}

// Splits each six-bit field: the upper two bits go to byte 5, two bits per field, and the low four
// to a nibble of byte 6 (fields 1 and 2) or byte 7 (fields 3 and 4). Fence(1, 17, 0, 40) gives
// byte 5 = 0x84, byte 6 = 0x11 and byte 7 = 0x80.
TTileElement Fence(int field1, int field2, int field3, int field4, std::uint8_t base) {
  const std::array<int, 4> fields = {field1, field2, field3, field4};
  std::uint8_t byte5 = 0;
  std::uint8_t byte6 = 0;
  std::uint8_t byte7 = 0;
  for (int i = 0; i < 4; ++i) {
    // Values outside 0..63 lose their upper bits, so 64 is stored as 0.
    const int value = fields[i] & 0x3F;
    byte5 |= static_cast<std::uint8_t>((value >> 4) << (2 * i));
    std::uint8_t& lowByte = i < 2 ? byte6 : byte7;
    lowByte |= static_cast<std::uint8_t>((value & 0x0F) << (4 * (i % 2)));
  }
  return Element(etFence, base, ClearanceAbove(base), 0, byte5, byte6, byte7);
}

TTileElement LargeScenery(std::uint8_t sceneryType, std::uint8_t base) {
  return Element(etLargeScenery, base, ClearanceAbove(base), sceneryType);
}

// The inverse of the packing in Fence(). From bytes 0x84, 0x11 and 0x80 the second field is 1 * 16
// + 1 = 17 and the fourth 2 * 16 + 8 = 40.
std::array<int, 4> FenceFields(const TTileElement& element) {
  std::array<int, 4> fields{};
  for (int i = 0; i < 4; ++i) {
    const int high = (element.bytes[5] >> (2 * i)) & 0x03;
    const std::uint8_t lowByte = i < 2 ? element.bytes[6] : element.bytes[7];
    const int low = (lowByte >> (4 * (i % 2))) & 0x0F;
    fields[i] = high * 16 + low;
  }
  return fields;
}

ParkBuilder::ParkBuilder(std::size_t tailBytes)
    : tiles_(kTileCount),
      rideTable_(kRideSlotSize * kRideSlots, 0),
      nameTable_(kCustomNameEntrySize * kCustomNameEntries, 0),
      tailBytes_(tailBytes) {
  // A tile must hold at least one element, because a tile without one would have no last-element
  // flag and the tiles after it would move up by one.
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      SetTile(row, column, {Surface(kSurfaceHeight, kSurfaceHeight)});
    }
  }
  // The table starts as zeros, but 0 is also a ride type that tests pass to AddRide, so unused
  // slots need the explicit empty mark.
  for (int slot = 0; slot < kRideSlots; ++slot) {
    rideTable_[kRideSlotSize * static_cast<std::size_t>(slot)] = kEmptyRideType;
  }
}

ParkBuilder& ParkBuilder::SetTile(int row, int column, std::vector<TTileElement> elements) {
  if (elements.empty()) throw std::invalid_argument("a tile needs at least one element");
  // Elements taken from another tile may already carry the flag, and one in the middle would end
  // the tile early. The other bits of byte 1 are kept.
  for (TTileElement& element : elements) {
    element.bytes[1] = static_cast<std::uint8_t>(element.bytes[1] & ~kLastElementFlag);
  }
  elements.back().bytes[1] |= kLastElementFlag;
  return SetTileRaw(row, column, std::move(elements));
}

// Stores the list as given, flags included, so a test can build a map whose tiles lack the flag,
// carry it too early or hold no element.
ParkBuilder& ParkBuilder::SetTileRaw(int row, int column, std::vector<TTileElement> elements) {
  CheckTile(row, column);
  tiles_[static_cast<std::size_t>(row * kMapColumns + column)] = std::move(elements);
  return *this;
}

const std::vector<TTileElement>& ParkBuilder::TileAt(int row, int column) const {
  CheckTile(row, column);
  return tiles_[static_cast<std::size_t>(row * kMapColumns + column)];
}

// A ride without a custom name gets its type plus 2 as name id, stored low byte first: type 17
// gives 19, bytes 0x13 0x00.
ParkBuilder& ParkBuilder::AddRide(std::uint8_t slot, std::uint8_t rideType, std::uint8_t number) {
  const auto nameId = static_cast<std::uint16_t>(rideType + 2);
  SetRideSlotBytes(slot, 0, {rideType});
  SetRideSlotBytes(
      slot, kNameIdOffset,
      {static_cast<std::uint8_t>(nameId & 0xFF), static_cast<std::uint8_t>(nameId >> 8)});
  return SetRideSlotBytes(slot, kRideNumberOffset, {number});
}

ParkBuilder& ParkBuilder::AddNamedRide(std::uint8_t slot, std::uint8_t rideType, int nameEntry,
                                       const std::string& name, std::uint16_t nameIdHighBits) {
  CheckNameEntry(nameEntry);
  std::vector<std::uint8_t> stored(kCustomNameEntrySize, 0);
  // Longer names are cut at the entry size and shorter ones are padded with zeros. A name that
  // fills the entry has no terminating zero, as with the 32 characters of the demo park's
  // carousel.
  std::copy_n(name.begin(), std::min(name.size(), kCustomNameEntrySize), stored.begin());
  SetCustomNameBytes(nameEntry, stored);
  // Bit 15 marks a custom name, bits 10 to 14 take the caller's extra bits and the entry number
  // sits below them. Entry 3 with extra bits 5 gives 0x8000 | 0x1400 | 3 = 0x9403, stored as 0x03
  // 0x94.
  const auto nameId = static_cast<std::uint16_t>(0x8000 | ((nameIdHighBits & 0x1F) << 10) |
                                                 static_cast<unsigned>(nameEntry));
  SetRideSlotBytes(slot, 0, {rideType});
  SetRideSlotBytes(
      slot, kNameIdOffset,
      {static_cast<std::uint8_t>(nameId & 0xFF), static_cast<std::uint8_t>(nameId >> 8)});
  return SetRideSlotBytes(slot, kRideNumberOffset, {1});
}

ParkBuilder& ParkBuilder::SetCustomNameBytes(int nameEntry,
                                             const std::vector<std::uint8_t>& bytes32) {
  CheckNameEntry(nameEntry);
  // A shorter list would leave the end of an older name in place, and a longer one would run into
  // the next entry.
  if (bytes32.size() != kCustomNameEntrySize) {
    throw std::invalid_argument("a custom name entry holds exactly 32 bytes");
  }
  std::copy(bytes32.begin(), bytes32.end(),
            nameTable_.begin() + static_cast<std::ptrdiff_t>(kCustomNameEntrySize) * nameEntry);
  return *this;
}

ParkBuilder& ParkBuilder::SetRideSlotBytes(int slot, std::size_t offset,
                                           const std::vector<std::uint8_t>& bytes) {
  CheckSlot(slot);
  // Testing the offset first keeps the subtraction from wrapping, and comparing with the remaining
  // room avoids a sum that could overflow.
  if (offset > kRideSlotSize || bytes.size() > kRideSlotSize - offset) {
    throw std::out_of_range("bytes reach past the end of a ride slot");
  }
  std::copy(bytes.begin(), bytes.end(),
            rideTable_.begin() + static_cast<std::ptrdiff_t>(
                                     kRideSlotSize * static_cast<std::size_t>(slot) + offset));
  return *this;
}

std::size_t ParkBuilder::ElementCount() const {
  std::size_t count = 0;
  for (const auto& tile : tiles_) count += tile.size();
  return count;
}

std::size_t ParkBuilder::MapRegionEnd() const {
  return kMapRegionOffset + kElementSize * ElementCount();
}

std::vector<std::uint8_t> ParkBuilder::BuildImage() const {
  const std::size_t regionEnd = MapRegionEnd();
  // The name table is copied in after the elements and would overwrite those that reach into it. A
  // region that ends exactly where the table starts is accepted.
  if (regionEnd > kCustomNameTableOffset) {
    throw std::length_error("the map region of " + std::to_string(ElementCount()) +
                            " elements reaches the custom name table");
  }
  std::vector<std::uint8_t> image(kRideTableEnd + tailBytes_, 0);
  for (std::size_t i = 0; i < kMapRegionOffset; ++i) {
    image[i] = static_cast<std::uint8_t>(kFirstHeaderByte + i);
  }
  // The iterator runs on from tile to tile, so nothing but the flags in the elements marks where a
  // tile ends.
  auto out = image.begin() + static_cast<std::ptrdiff_t>(kMapRegionOffset);
  for (const auto& tile : tiles_) {
    for (const TTileElement& element : tile) {
      out = std::copy(element.bytes.begin(), element.bytes.end(), out);
    }
  }
  std::copy(nameTable_.begin(), nameTable_.end(),
            image.begin() + static_cast<std::ptrdiff_t>(kCustomNameTableOffset));
  std::copy(kTableGapBytes.begin(), kTableGapBytes.end(),
            image.begin() + static_cast<std::ptrdiff_t>(kTableGapOffset));
  std::copy(rideTable_.begin(), rideTable_.end(),
            image.begin() + static_cast<std::ptrdiff_t>(kRideTableOffset));
  for (std::size_t i = 0; i < tailBytes_; ++i) image[kRideTableEnd + i] = TailByte(i);
  return image;
}

std::vector<std::uint8_t> ParkBuilder::BuildSave(SaveVariant variant,
                                                 const std::string& targetName) const {
  return EncodeImage(BuildImage(), variant, targetName);
}

// Fills the grid from the flat element sequence, splitting it by the last-element flags and not by
// the tiles as they were set. If the first tile holds two elements without a flag, it also takes
// in the next tile's elements up to their flag, and the tiles after that each land one place
// early.
std::unique_ptr<TileElementGrid> ParkBuilder::BuildGrid() const {
  auto grid = MakeTileElementGrid();
  std::vector<TTileElement> sequence;
  sequence.reserve(ElementCount());
  for (const auto& tile : tiles_) sequence.insert(sequence.end(), tile.begin(), tile.end());

  std::size_t next = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      for (int slot = 0;; ++slot) {
        // Checked before the read: a tile that overruns its slots, or a sequence that runs out,
        // ends the fill, and the grid is returned with what it holds so far.
        if (slot == kTileSlots || next == sequence.size()) return grid;
        const TTileElement& element = sequence[next++];
        (*grid)[row][column][slot] = element;
        if (element.IsLast()) break;
      }
    }
  }
  return grid;
}

std::vector<std::uint8_t> EncodeImage(std::span<const std::uint8_t> image, SaveVariant variant,
                                      const std::string& targetName) {
  MemoryStream stream(image);
  float progress = 0.0f;
  // The target name matters even though no file is written, because the trailer rule is derived
  // from it together with the variant. The encoded bytes are then read from the same stream that
  // held the image.
  EncodeSave(stream, TrailerRuleFor(targetName, variant), progress, variant);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

}  // namespace pomvale::test
