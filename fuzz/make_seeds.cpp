// Writes the seed corpus of the fuzz targets from parks described with the park builder.
//
// Usage: pomvale-fuzz-seeds CORPUS_FOLDER (writes one folder per target inside it).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codec/save_variant.h"
#include "park/rides.h"
#include "support/park_builder.h"

namespace {

using namespace pomvale;
using namespace pomvale::test;
using Bytes = std::vector<std::uint8_t>;

// Builds parks and short byte strings in memory, puts the parameter bytes that a fuzz target reads
// in front of them, and stores each result as one file. main gives each seed-writing function its
// own folder under the corpus. Those functions take their payloads from the park builder, the
// encoder or literal bytes, join the parts with Concat and hand the result to WriteSeed. They
// share no state, so their order does not matter.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  // Creates missing parent folders too and accepts an existing one, so the corpus folder need not
  // exist beforehand.
  std::filesystem::create_directories(folder);
  // Binary mode keeps 0x0A bytes from being expanded on platforms that translate line ends, and
  // truncation keeps the tail of a longer old seed from surviving a rerun.
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The head is taken by value, so appending to it leaves the caller's bytes unchanged.
Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Parameter bytes of the open target: kind, variant and target, then every edit switched on.
Bytes OpenParameters(std::uint8_t kind, bool expansion, std::uint8_t target) {
  // Kind fills bits 0 and 1, the variant bit 2, and the target the bits from 3 up, so kind must
  // stay within 0 to 3. Kind 1 with expansion and target 1 gives 1 + 4 + 8 = 0x0D.
  const auto flags = static_cast<std::uint8_t>(kind | (expansion ? 0x04 : 0) | (target << 3));
  return {flags, 0x7F, 0x0F, 6, 3, 19, 3};
}

// A small park with something for every edit on its first tiles, and rides of each kind of name.
ParkBuilder VariedPark() {
  ParkBuilder park;
  park.SetTile(0, 0,
               {Surface(2, 2), Track(3, 4, 12), RideEntrance(3, 0, 6, 14), Path(16, 0x09, 0x30)})
      .SetTile(0, 1, {Surface(14, 14), Path(16, 0x5F, 0x60), Fence(3, 5, 3, 7)})
      .SetTile(1, 0, {Surface(30, 30, 0xE5), LargeScenery(2), LargeScenery(9, 40)})
      .SetTile(1, 1,
               {Surface(0, 0, 0xFF), RideEntrance(3, 1, 2, 10), Element(0x3C, 8, 9, 1, 2, 3, 4)})
      .SetTile(5, 7, {Surface(2, 2), Track(3, 10, 15), Element(0x04, 2, 4)})
      .SetTile(127, 127, {Surface(250, 250), Track(200, 251, 253)});
  // Fills every slot of one tile, the longest list that a tile can hold.
  std::vector<TTileElement> full;
  for (int slot = 0; slot < kTileSlots; ++slot) {
    // The values differ from slot to slot, so a misplaced element shows. The last slot, 63, gives
    // 189, which still fits a byte.
    full.push_back(
        Surface(static_cast<std::uint8_t>(slot * 3), static_cast<std::uint8_t>(slot * 3)));
  }
  park.SetTile(2, 2, full);
  // Slot 10 is added after slot 200, so the calls are not in slot order. The second name has 32
  // characters and leaves no room for a closing zero in its 32-byte entry, and 1023 is the highest
  // name index that the mask 0x3FF can give.
  park.AddRide(0, 0, 3)
      .AddNamedRide(3, 17, 5, "Mine Ride")
      .AddNamedRide(200, 52, 1023, "Thirty-two characters long name!", 7)
      .AddRide(10, 99, 7);
  return park;
}

// A park description for the open target's fourth payload kind (see open_input.h).
Bytes Description(const std::vector<TTileElement>& firstTiles, const Bytes& rideRecords,
                  const Bytes& names) {
  Bytes map;
  for (const TTileElement& element : firstTiles) {
    map.insert(map.end(), element.bytes.begin(), element.bytes.end());
  }
  // The length of the map in bytes, low byte first, so the elements may take at most 65535 bytes.
  // Eleven elements of 8 bytes give 88, stored as 0x58 0x00.
  Bytes description = {static_cast<std::uint8_t>(map.size() & 0xFF),
                       static_cast<std::uint8_t>(map.size() >> 8)};
  description = Concat(description, map);
  // Counts records of five bytes, so rideRecords must be a multiple of five long and hold at most
  // 255 records.
  description.push_back(static_cast<std::uint8_t>(rideRecords.size() / 5));
  description = Concat(description, rideRecords);
  return Concat(description, names);
}

// Marks the element that ends a tile's list. The flag is added with OR, so the other bits of byte
// 1 stay, and only the copy changes.
TTileElement Flagged(TTileElement element) {
  element.bytes[1] |= kLastElementFlag;
  return element;
}

void WriteOpenSeeds(const std::filesystem::path& folder) {
  const ParkBuilder park = VariedPark();
  WriteSeed(folder, "sound_base_save",
            Concat(OpenParameters(0, false, 0), park.BuildSave(SaveVariant::kBase)));

  Bytes expansionSave = park.BuildSave(SaveVariant::kExpansion);
  // Kind 1 carries a packet area alone, so the trailer is cut off.
  expansionSave.resize(expansionSave.size() - kTrailerSize);
  WriteSeed(folder, "expansion_packets_saved_as_td4",
            Concat(OpenParameters(1, true, 1), expansionSave));

  Bytes tablesMissing = park.BuildImage();
  // The map stays whole, but the image stops before the end of the ride table, so the open must be
  // refused.
  tablesMissing.resize(park.MapRegionEnd());
  WriteSeed(folder, "ride_tables_missing",
            Concat(OpenParameters(0, false, 0), EncodeImage(tablesMissing, SaveVariant::kBase)));

  Bytes cutMap = park.BuildImage();
  // Keeps 300 whole elements. The map has 128 x 128 tiles with at least one element each, so it
  // runs out long before the last tile. EncodeImage then seals the cut image, which makes the map
  // and not the checksum the cause of refusal.
  cutMap.resize(kMapRegionOffset + 8 * 300);
  WriteSeed(folder, "map_cut_short",
            Concat(OpenParameters(0, true, 0), EncodeImage(cutMap, SaveVariant::kExpansion)));

  Bytes overrun = EncodeImage(cutMap, SaveVariant::kBase);
  overrun.resize(overrun.size() - kTrailerSize);
  // 0x7F announces a literal of 128 bytes, but nothing follows it in the packet area.
  overrun.push_back(0x7F);
  WriteSeed(folder, "packet_past_the_end", Concat(OpenParameters(1, false, 0), overrun));

  WriteSeed(folder, "fifty_bytes", Concat(OpenParameters(0, false, 0), Bytes(50, 0x11)));
  Bytes distinct(64);
  // The cast wraps at 256, so 52 * 5 = 260 becomes 4. As 5 is odd, the 64 values still all differ
  // and contain no run.
  for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<std::uint8_t>(i * 5);
  Bytes badTrailer = EncodeImage(distinct, SaveVariant::kBase);
  // The trailer is stored low byte first, so this changes its top byte and leaves the packets
  // intact.
  badTrailer.back() ^= 0x01;
  WriteSeed(folder, "bad_trailer", Concat(OpenParameters(0, false, 0), badTrailer));
  WriteSeed(folder, "tiny_image",
            Concat(OpenParameters(2, true, 2), Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

  // Three records of slot, type, name id (low byte first) and number. The first id is 0x8005: bit
  // 0x8000 selects a custom name, and the low bits select entry 5, which is filled in below.
  const Bytes rides = {3, 17, 0x05, 0x80, 1, 0, 0, 0x02, 0x00, 4, 10, 99, 0x00, 0x00, 9};
  // Six entries of 32 bytes. The zeros left after the 16 characters of the name end it.
  Bytes names(32 * 6, 0);
  const std::string name = "Underground Mine";
  std::copy(name.begin(), name.end(), names.begin() + 32 * 5);
  WriteSeed(folder, "described_park",
            Concat(OpenParameters(3, false, 3),
                   Description(
                       {Surface(2, 2), Track(3, 4, 12), RideEntrance(3, 0, 6, 14),
                        Flagged(RideEntrance(3, 1, 2, 10)), Path(16, 0x09, 0x30),
                        Path(16, 0x5F, 0x60), Flagged(Fence(3, 5, 3, 7)), LargeScenery(2),
                        Flagged(LargeScenery(9)), Surface(0, 0, 0xE5), Flagged(Track(3, 253, 255))},
                       rides, names)));
  std::vector<TTileElement> longTile(kTileSlots + 1, Surface(4, 4));
  // Only element 65 gets the flag here, one place past the last slot of a tile.
  longTile.back() = Flagged(longTile.back());
  WriteSeed(folder, "described_park_tile_of_65",
            Concat(OpenParameters(3, true, 0), Description(longTile, {}, {})));
}

// Parameter byte of the encode target: the variant and the length of the path that follows.
Bytes EncodeSeed(bool expansion, const std::string& path, const Bytes& image) {
  // Bit 0 is the variant and the path length starts at bit 1. The validate target reads four bits
  // of length, so paths must stay within 15 characters. Expansion with the 11 characters of
  // "dir.x:p.Td4" gives 1 + 22 = 23.
  Bytes seed = {static_cast<std::uint8_t>((expansion ? 1 : 0) | (path.size() << 1))};
  seed.insert(seed.end(), path.begin(), path.end());
  return Concat(seed, image);
}

void WriteEncodeSeeds(const std::filesystem::path& folder) {
  WriteSeed(folder, "runs_and_literals",
            EncodeSeed(false, "x.SV4", {0x61, 0x61, 0x61, 0x62, 0x62, 0x62, 0x63, 0x64}));
  WriteSeed(folder, "run_of_126", EncodeSeed(false, "x.td4", Bytes(126, 0x61)));
  WriteSeed(folder, "run_of_127", EncodeSeed(true, "x.TD4X", Bytes(127, 0x61)));
  Bytes fullLiteral;
  // Neighbouring bytes differ until the closing pair of 0xF0, so the first possible run starts
  // after 124 literal bytes.
  for (int i = 0; i < 124; ++i) fullLiteral.push_back(static_cast<std::uint8_t>(i));
  fullLiteral.insert(fullLiteral.end(), {0xF0, 0xF0});
  WriteSeed(folder, "literal_reaching_its_limit", EncodeSeed(false, "a.td4\\b", fullLiteral));
  WriteSeed(folder, "four_byte_expansion", EncodeSeed(true, "p.sv4", {9, 9, 9, 9}));
  WriteSeed(folder, "empty_image", EncodeSeed(false, "e.SV4", {}));
  WriteSeed(folder, "three_byte_expansion", EncodeSeed(true, "", {7, 8, 9}));
  Bytes slice = VariedPark().BuildImage();
  slice.resize(12'000);
  WriteSeed(folder, "park_slice", EncodeSeed(true, "dir.x:p.Td4", slice));
}

// Adds no count and no end mark, so callers must write the count themselves.
Bytes ElementBytes(const std::vector<TTileElement>& elements) {
  Bytes bytes;
  for (const TTileElement& element : elements) {
    bytes.insert(bytes.end(), element.bytes.begin(), element.bytes.end());
  }
  return bytes;
}

void WriteDecodeSeeds(const std::filesystem::path& folder) {
  // The worked example: a literal, a run and a one-byte literal, then a trailer.
  WriteSeed(folder, "literal_run_literal",
            {0x02, 0x61, 0x62, 0x63, 0xFE, 0x78, 0x00, 0x7A, 1, 2, 3, 4});
  // 0x7F takes 128 literal bytes, one more than its value, and the last four bytes of 0x44 are the
  // trailer.
  WriteSeed(folder, "long_runs_and_literal",
            Concat({0x80, 0x11, 0x81, 0x22, 0x82, 0x33, 0x7F}, Bytes(128 + 4, 0x44)));
  // The last four bytes are the trailer, so the literal of 128 bytes finds only one.
  WriteSeed(folder, "packet_past_the_end", {0x7F, 1, 2, 3, 4, 5});
  Bytes reports;
  // Progress is reported once per kPacketsPerDecodeReport packets, so this needs many packets.
  // Each run takes two bytes, which keeps the input near 10,000 bytes.
  for (int packet = 0; packet < 5001; ++packet) reports.insert(reports.end(), {0xFF, 0x00});
  WriteSeed(folder, "one_progress_report", Concat(reports, {9, 9, 9, 9}));
  Bytes distinct(64);
  for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<std::uint8_t>(i * 5);
  WriteSeed(folder, "sealed_save", EncodeImage(distinct, SaveVariant::kExpansion));
}

void WriteValidateSeeds(const std::filesystem::path& folder) {
  Bytes distinct(64);
  for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<std::uint8_t>(i * 5);
  WriteSeed(folder, "base_save",
            EncodeSeed(false, "p.SV4", EncodeImage(distinct, SaveVariant::kBase)));
  // The file is judged with its own expansion trailer first. Sealed again for the TD4 path, it
  // must then be refused.
  WriteSeed(folder, "expansion_save_as_td4",
            EncodeSeed(true, "d.x\\p.td4", EncodeImage(distinct, SaveVariant::kExpansion)));
  WriteSeed(folder, "fifty_bytes", EncodeSeed(false, "p.TD", Bytes(50, 0x11)));
  WriteSeed(folder, "fifty_one_bytes", EncodeSeed(true, "p.TD4X", Bytes(51, 0xFF)));
}

// Map descriptions (see fuzz_map.cpp): a flags byte, then records of plain tiles and raw lists.
void WriteMapSeeds(const std::filesystem::path& folder) {
  // Stores the number of plain tiles low byte first, then the element count less one. The list
  // must not be empty, since a count of 0 would be stored as 255.
  const auto record = [](std::uint16_t plainTiles, const std::vector<TTileElement>& elements) {
    Bytes bytes = {static_cast<std::uint8_t>(plainTiles & 0xFF),
                   static_cast<std::uint8_t>(plainTiles >> 8),
                   static_cast<std::uint8_t>(elements.size() - 1)};
    return Concat(bytes, ElementBytes(elements));
  };
  WriteSeed(folder, "plain_map_reloaded", {0x00});
  WriteSeed(folder, "plain_map_with_tail_loaded", {0x01 | (5 << 3)});
  WriteSeed(folder, "plain_map_reloaded_from_the_last", {0x02});
  const Bytes varied =
      Concat(record(3, {Surface(2, 2), Flagged(Track(3, 4, 12))}),
             record(200, {Path(16, 0x09, 0x30), Fence(3, 5, 3, 7), Flagged(LargeScenery(2))}));
  WriteSeed(folder, "varied_tiles", Concat({0x02}, varied));
  WriteSeed(folder, "varied_tiles_opened_into_a_new_grid", Concat({0x03}, varied));
  std::vector<TTileElement> full(kTileSlots, Surface(4, 4));
  full.back() = Flagged(full.back());
  WriteSeed(folder, "tile_of_64", Concat({0x01}, record(127, full)));
  std::vector<TTileElement> tooLong(kTileSlots + 1, Surface(4, 4));
  tooLong.back() = Flagged(tooLong.back());
  // 16383 plain tiles come first, so the overlong list falls on the last of the 16384 tiles.
  WriteSeed(folder, "tile_of_65", Concat({0x00}, record(16383, tooLong)));
  WriteSeed(folder, "ends_inside_a_list",
            Concat({0x04 | (3 << 3)}, record(40, {Surface(1, 1), Surface(2, 2)})));
}

// Edit runs (see fuzz_edits.cpp): populated tiles, then steps.
void WriteEditSeeds(const std::filesystem::path& folder) {
  // A tile is its row, its column, the element count less one and the elements, so the list must
  // not be empty.
  const auto tile = [](std::uint8_t row, std::uint8_t column,
                       const std::vector<TTileElement>& elements) {
    return Concat({row, column, static_cast<std::uint8_t>(elements.size() - 1)},
                  ElementBytes(elements));
  };
  // The leading 3 is the number of tiles and must match the tile calls below.
  const Bytes tiles =
      Concat(Concat(Concat({3}, tile(0, 0,
                                     {Surface(2, 2), Track(3, 4, 12), RideEntrance(3, 0, 6, 14),
                                      Path(16, 0x09, 0x30)})),
                    tile(5, 127, {Surface(14, 14), Path(16, 0x5F, 0x60), Fence(3, 5, 3, 7)})),
             tile(127, 3, {Surface(30, 30, 0xE5), LargeScenery(2), LargeScenery(9, 40)}));
  // Roads, then repair marked saved; undo twice, redo, and redo marked saved.
  WriteSeed(folder, "roads_repair_undo_redo", Concat(tiles, {0x00, 0x13, 0x07, 0x07, 0x08, 0x18}));
  // The low four bits of a step choose the action, with 7 for undo and 8 for redo, and 0x10 marks
  // the result saved. Fences, water and burying read their values from the bytes that follow.
  WriteSeed(folder, "sphinx_and_mine_shaft", Concat(tiles, {0x01, 0x02, 0x07}));
  // Fences 3 to 19 and back again, so the grid is as saved; undo, marked saved, and redo.
  WriteSeed(folder, "fences_there_and_back",
            Concat(tiles, {0x04, 3, 19, 0x04, 19, 3, 0x07, 0x17, 0x08}));
  // Water level 6, the ride in slot 3 buried with entrance and exit; undo, redo, undo.
  WriteSeed(folder, "water_and_bury", Concat(tiles, {0x05, 6, 0x66, 3, 0x07, 0x08, 0x07}));
  // Written by hand because tile would store 0x00 as the count byte of a single element, and this
  // seed needs 0x80 there.
  WriteSeed(folder, "unflagged_tile", Concat({1, 9, 9, 0x80}, ElementBytes({Surface(1, 1)})));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  // The folder names below match the target names, so each target can be pointed at its own seeds.
  const std::filesystem::path corpus = argv[1];
  WriteOpenSeeds(corpus / "fuzz_open");
  WriteEncodeSeeds(corpus / "fuzz_encode");
  WriteDecodeSeeds(corpus / "fuzz_decode");
  WriteValidateSeeds(corpus / "fuzz_validate");
  WriteMapSeeds(corpus / "fuzz_map");
  WriteEditSeeds(corpus / "fuzz_edits");
  return 0;
}
