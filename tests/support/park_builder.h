// ParkBuilder: describes a park in a few lines of test code and produces its image or save file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "codec/save_variant.h"
#include "park/tile_element.h"
#include "park/tile_elements.h"

namespace pomvale::test {

// Element factories. Byte 1 (and so the last-element flag) is left 0: the builder sets the flag
// on each tile's last element. `byte0` is the whole byte: type code plus any other bits.
TTileElement Element(std::uint8_t byte0, std::uint8_t base = 0, std::uint8_t clearance = 0,
                     std::uint8_t b4 = 0, std::uint8_t b5 = 0, std::uint8_t b6 = 0,
                     std::uint8_t b7 = 0);
TTileElement Surface(std::uint8_t base, std::uint8_t clearance, std::uint8_t byte5 = 0);
TTileElement Path(std::uint8_t pathType, std::uint8_t byte5, std::uint8_t byte6,
                  std::uint8_t base = 16, std::uint8_t clearance = 20);
TTileElement Track(std::uint8_t rideSlot, std::uint8_t base, std::uint8_t clearance);
// `kind` is byte 4: 0 entrance, 1 exit.
TTileElement RideEntrance(std::uint8_t rideSlot, std::uint8_t kind, std::uint8_t base,
                          std::uint8_t clearance);
// The four 6-bit fence-type fields (values 0..63, packed into bytes 5..7); clearance base + 4.
TTileElement Fence(int field1, int field2, int field3, int field4, std::uint8_t base = 16);
// Large scenery object `sceneryType` in byte 4; clearance base + 4 (both at most 255).
TTileElement LargeScenery(std::uint8_t sceneryType, std::uint8_t base = 16);

// The four fence-type fields of a fence element.
std::array<int, 4> FenceFields(const TTileElement& element);

class ParkBuilder {
 public:
  // A park whose every tile holds one surface element at base height 14 (clearance 14), no
  // rides, no custom names, header bytes 0..15 = 0xA0..0xAF and a tail of `tailBytes` bytes of
  // varied content after the ride table (the last four are the inner checksum field).
  explicit ParkBuilder(std::size_t tailBytes = 64);

  // Replaces the list of tile (row, column); 1 to 64 elements (more is allowed, to build damaged
  // images). Rows, columns, slots and name entries out of range throw std::out_of_range. The
  // builder sets byte 1 bit 7 on the last element and clears it on the others; other bits of byte 1
  // are kept.
  ParkBuilder& SetTile(int row, int column, std::vector<TTileElement> elements);
  // Like SetTile but keeps every byte 1 exactly as given (for flag-less or odd tiles).
  ParkBuilder& SetTileRaw(int row, int column, std::vector<TTileElement> elements);
  const std::vector<TTileElement>& TileAt(int row, int column) const;

  // A ride without custom name: listed as its type's name and `number`. Its name id is the
  // type code plus 2 (bit 15 clear), as the game keeps an id there that plays no part.
  ParkBuilder& AddRide(std::uint8_t slot, std::uint8_t rideType, std::uint8_t number);
  // A ride with a custom name, stored in custom name entry `nameEntry` (the 32 stored bytes are
  // `name` padded with NUL, or cut at 32). `nameIdHighBits` (0..31) goes into bits 10..14 of
  // the id. Its ride number byte is 1.
  ParkBuilder& AddNamedRide(std::uint8_t slot, std::uint8_t rideType, int nameEntry,
                            const std::string& name, std::uint16_t nameIdHighBits = 0);
  // Raw access to a custom name entry (exactly 32 bytes are stored).
  ParkBuilder& SetCustomNameBytes(int nameEntry, const std::vector<std::uint8_t>& bytes32);
  // Raw access to the 608 bytes of a ride slot: writes `bytes` at `offset` within the slot.
  ParkBuilder& SetRideSlotBytes(int slot, std::size_t offset,
                                const std::vector<std::uint8_t>& bytes);

  // Elements in the map region, and the offset just past it.
  std::size_t ElementCount() const;
  std::size_t MapRegionEnd() const;

  // The decoded image: header, map region, zero filler up to the custom name table, the name
  // table, four bytes 0x5A 0xA5 0x5A 0xA5, the ride table (empty slots: type 255, other bytes
  // 0), then the tail. Throws std::length_error when the map region reaches the name table.
  std::vector<std::uint8_t> BuildImage() const;
  // The image encoded as a complete save file for `targetName` (its extension picks the
  // trailer rule).
  std::vector<std::uint8_t> BuildSave(SaveVariant variant,
                                      const std::string& targetName = "park.SV4") const;
  // The map grid as LoadTileElements would fill it, worked out here on its own so that tests
  // can compare the two: the image's elements are read slot by slot into each tile until a
  // flagged one, so a flag-less tile from SetTileRaw runs on into the next tile's elements.
  // Reading stops at a tile of more than 64 elements, after its first 64.
  std::unique_ptr<TileElementGrid> BuildGrid() const;

 private:
  std::vector<std::vector<TTileElement>> tiles_;
  std::vector<std::uint8_t> rideTable_;
  std::vector<std::uint8_t> nameTable_;
  std::size_t tailBytes_;
};

// Encodes any image as a save file (EncodeSave on a copy), sealed as a save to `targetName` is.
std::vector<std::uint8_t> EncodeImage(std::span<const std::uint8_t> image, SaveVariant variant,
                                      const std::string& targetName = "park.SV4");

}  // namespace pomvale::test
