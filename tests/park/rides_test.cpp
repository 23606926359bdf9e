// The ride list read from the ride and custom name tables, and its mapping back to slots.
#include "park/rides.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/park_builder.h"

namespace pomvale {
namespace {

using test::ParkBuilder;

// Writes chosen bytes into the ride and custom name tables and checks what is read back: the
// entries of FillRideList, and the slot that RideSlotOfListIndex finds for a position in that
// list. Most cases sit in one table, each with its own fresh builder and its expected entries in
// slot order. NameBytes fills a name up to a whole table entry with zeros, so it replaces all of
// an earlier name. Short images, type names and the conversion to UTF-8 have tests of their own.
std::vector<std::uint8_t> NameBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.resize(kCustomNameEntrySize, 0);
  return bytes;
}

struct RideListCase {
  const char* what;
  std::function<void(ParkBuilder&)> build;
  std::vector<RideListEntry> entries;
};

// Exactly 32 characters, so it fills its entry and leaves no room for a NUL; reading must stop at
// the entry's end.
const std::string kThirtyTwo = "Rollercoaster Of Thirty-Two Char";

const std::vector<RideListCase> kRideListCases = {
    {"no rides", [](ParkBuilder&) {}, {}},
    {"only slot 200",
     [](ParkBuilder& b) { b.AddRide(200, 0, 3); },
     {{200, "Wooden Roller Coaster 3"}}},
    {"first and last slot",
     [](ParkBuilder& b) { b.AddRide(254, 72, 255).AddRide(0, 36, 0); },
     {{0, "Bathroom 0"}, {254, "Cycle Railway 255"}}},
    {"reserved and unknown types",
     [](ParkBuilder& b) {
       // 64 and 68 are reserved codes among the known ones, while 73 is the first code past the
       // last known, 72.
       b.AddRide(1, 64, 2).AddRide(2, 68, 12).AddRide(3, 73, 1).AddRide(4, 254, 9);
     },
     {{1, "(reserved) 2"}, {2, "(reserved) 12"}, {3, "ERROR! 1"}, {4, "ERROR! 9"}}},
    {"custom name beginning with NUL",
     [](ParkBuilder& b) {
       // The length 7 is passed because a plain C string would end at the leading NUL. The ride
       // stays in the list with an empty name.
       b.AddNamedRide(5, 0, 9, "x").SetCustomNameBytes(9, NameBytes(std::string("\0Hidden", 7)));
       b.AddRide(6, 1, 1);
     },
     {{5, ""}, {6, "Stand-Up Steel Roller Coaster 1"}}},
    {"name ends at its first NUL",
     [](ParkBuilder& b) {
       b.AddNamedRide(5, 0, 9, "x").SetCustomNameBytes(9, NameBytes(std::string("Ab\0cd", 5)));
     },
     {{5, "Ab"}}},
    {"32 bytes without NUL",
     [](ParkBuilder& b) { b.AddNamedRide(7, 0, 1023, kThirtyTwo + "overflow"); },
     {{7, kThirtyTwo}}},
    {"high bits of the name id are ignored",
     [](ParkBuilder& b) {
       // 0, 31 and 21 differ only in the bits above the name id, so ids 300 and 301 alone must
       // decide the name.
       b.AddNamedRide(10, 0, 300, "Twister", 0).AddNamedRide(11, 0, 300, "Twister", 31);
       b.AddNamedRide(12, 0, 301, "Other", 21);
     },
     {{10, "Twister"}, {11, "Twister"}, {12, "Other"}}},
    {"two rides, one name",
     [](ParkBuilder& b) {
       // Slot 40 is added first but listed second, as the order comes from the slots.
       b.AddNamedRide(40, 3, 1, "Big Wheel").AddNamedRide(20, 5, 2, "Big Wheel");
     },
     {{20, "Big Wheel"}, {40, "Big Wheel"}}},
    {"name id without bit 15 uses the type name",
     [](ParkBuilder& b) {
       b.SetCustomNameBytes(5, NameBytes("Unused"));
       // The two bytes read as 0x7C05, low byte first: bit 15 is clear, though the low bits would
       // point to name 5.
       b.AddRide(8, 14, 4).SetRideSlotBytes(8, 34, {0x05, 0x7C});
     },
     {{8, "Observation Tower 4"}}},
    {"other bytes of a slot play no part",
     [](ParkBuilder& b) {
       b.AddRide(9, 20, 6);
       // Together these calls fill bytes 1 to 33, 36, 37 and 39 to 607, leaving only 0, 34, 35 and
       // 38 to shape the entry.
       b.SetRideSlotBytes(9, 1, std::vector<std::uint8_t>(33, 0xFF));
       b.SetRideSlotBytes(9, 36, {0xFF, 0xFF});
       b.SetRideSlotBytes(9, 39, std::vector<std::uint8_t>(569, 0xFF));
       // An empty slot is skipped whatever else it holds.
       b.SetRideSlotBytes(10, 34, {0x00, 0x80, 0, 0, 7});
     },
     {{9, "Hedge Maze 6"}}},
    {"custom names keep their bytes",
     [](ParkBuilder& b) { b.AddNamedRide(2, 0, 4, "Caf\xE9 \x80"); },
     {{2, "Caf\xE9 \x80"}}},
};

TEST(RideList, ListsNonEmptySlotsInOrderAndMapsEachEntryBack) {
  for (const RideListCase& c : kRideListCases) {
    SCOPED_TRACE(c.what);
    ParkBuilder builder(0);
    c.build(builder);
    const std::vector<std::uint8_t> image = builder.BuildImage();
    // The image ends exactly where the ride table does, so these cases also cover the shortest
    // image that still gives rides.
    ASSERT_EQ(image.size(), kRideTableEnd);

    EXPECT_EQ(FillRideList(image), c.entries);
    const int count = static_cast<int>(c.entries.size());
    for (int index = 0; index < count; ++index) {
      EXPECT_EQ(RideSlotOfListIndex(image, index), c.entries[index].slot) << "entry " << index;
    }
    // Nothing selected, or an index past the last entry, gives slot 0.
    for (int index : {-1, count, count + 1, 255, 100000}) {
      // Slot 0 can hold a ride too, so the result alone does not tell a caller that nothing was
      // selected.
      EXPECT_EQ(RideSlotOfListIndex(image, index), 0) << "index " << index;
    }
  }
}

TEST(RideList, ShortImagesGiveNoRidesAndReadNothingPastTheirEnd) {
  const std::vector<std::uint8_t> full =
      ParkBuilder(0).AddRide(254, 1, 1).AddRide(0, 1, 2).BuildImage();
  // The last size lacks a single byte. Slot 0 is complete in it, yet the list must be empty: a cut
  // table is refused as a whole.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{16}, kRideTableOffset + 1, kRideTableEnd - 1}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> image(full.begin(),
                                          full.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_TRUE(FillRideList(image).empty());
    EXPECT_EQ(RideSlotOfListIndex(image, 0), 0);
    EXPECT_EQ(RideSlotOfListIndex(image, 1), 0);
  }
}

TEST(RideTypeName, NamesTheKnownCodesAndRefusesTheRest) {
  const std::vector<std::pair<unsigned, std::string>> cases = {
      {0, "Wooden Roller Coaster"},
      {7, "Suspended Single-Rail Roller Coaster"},
      {39, "3D Cinema"},
      {53, "Wooden Side-Friction Roller Coaster"},
      {63, "Suspended Monorail"},
      {64, "(reserved)"},
      {65, "Wooden Reverser Roller Coaster"},
      {68, "(reserved)"},
      {72, "Cycle Railway"},
      {73, "ERROR!"},
      {255, "ERROR!"},
      {1000, "ERROR!"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(RideTypeName(code), name) << "code " << code;
}

TEST(Windows1252ToUtf8, ShowsEveryByteAsItsCharacter) {
  // Bytes below 0x80 stay as they are, and 0xA0 to 0xFF keep their number as code point, so E9
  // becomes C3 A9. Between them most bytes need a table: 80 is the euro sign, E2 82 AC. The five
  // unassigned ones, such as 81, keep their number and become C2 81.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"Log Flume 2", "Log Flume 2"},
      {"\x01\x7F", "\x01\x7F"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80", "\xE2\x82\xAC"},
      {"\x96\x99", "\xE2\x80\x93\xE2\x84\xA2"},
      {"\x9F", "\xC5\xB8"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Windows1252ToUtf8(bytes), text);
}

}  // namespace
}  // namespace pomvale
