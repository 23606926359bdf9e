// ParkBuilder: describes a park in a few lines of test code and produces its image or save file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/save_variant.h"
#include "park/tile_element.h"
#include "park/tile_elements.h"

namespace pomvale::testing {

// Element factories. Byte 1 (and so the last-element flag) is left 0: the builder sets the flag
// on each tile's last element. `extra` goes into the bits of byte 0 outside the type mask.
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
// The four 6-bit fence-type fields.
TTileElement Fence(int field1, int field2, int field3, int field4, std::uint8_t base = 16);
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
  // images). The builder sets byte 1 bit 7 on the last element and clears it on the others;
  // other bits of byte 1 are kept.
  ParkBuilder& SetTile(int row, int column, std::vector<TTileElement> elements);
  // Like SetTile but keeps every byte 1 exactly as given (for flag-less or odd tiles).
  ParkBuilder& SetTileRaw(int row, int column, std::vector<TTileElement> elements);
  const std::vector<TTileElement>& TileAt(int row, int column) const;

  // A ride without custom name: listed as its type's name and `number`.
  ParkBuilder& AddRide(std::uint8_t slot, std::uint8_t rideType, std::uint8_t number);
  // A ride with a custom name, stored in custom name entry `nameEntry` (the 32 stored bytes are
  // `name` padded with NUL, or cut at 32). `nameIdHighBits` goes into bits 10..14 of the id.
  ParkBuilder& AddNamedRide(std::uint8_t slot, std::uint8_t rideType, int nameEntry,
                            const std::string& name, std::uint16_t nameIdHighBits = 0);
  // Raw access to a custom name entry (exactly 32 bytes are stored).
  ParkBuilder& SetCustomNameBytes(int nameEntry, const std::vector<std::uint8_t>& bytes32);

  // The decoded image: header, map region, zero filler up to the custom name table, the two
  // tables, then the tail. The map region must end before the custom name table.
  std::vector<std::uint8_t> BuildImage() const;
  // The image encoded as a complete save file for `targetName` (its extension picks the
  // trailer rule).
  std::vector<std::uint8_t> BuildSave(SaveVariant variant,
                                      const std::string& targetName = "park.SV4") const;
  // The map grid as LoadTileElements would fill it.
  std::unique_ptr<TileElementGrid> BuildGrid() const;

 private:
  std::vector<std::vector<TTileElement>> tiles_;
  std::vector<std::uint8_t> rideTable_;
  std::vector<std::uint8_t> nameTable_;
  std::size_t tailBytes_;
};

// Encodes any image as a save file (EncodeSave on a copy).
std::vector<std::uint8_t> EncodeImage(const std::vector<std::uint8_t>& image, SaveVariant variant,
                                      const std::string& targetName = "park.SV4");

}  // namespace pomvale::testing
