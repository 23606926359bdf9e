// Ride type names, the ride list read from the ride and custom name tables, and name decoding.
#include "park/rides.h"

#include <array>
#include <string_view>

namespace pomvale {
namespace {

// Reads ride slots from the bytes of a decoded image and turns them into list text. FillRideList
// checks the image's length once, skips empty slots and has RideText build each name, from the
// ride type and a number or from the custom name table. RideSlotOfListIndex makes the same walk to
// lead a list position back to its slot, so both must skip the same slots. Names keep their stored
// bytes until Windows1252ToUtf8 converts them for display. A place in the table below is a ride
// type code, so its entries, reserved ones included, must keep their order.
constexpr std::array<std::string_view, 73> kRideTypeNames = {
    "Wooden Roller Coaster",
    "Stand-Up Steel Roller Coaster",
    "Suspended Roller Coaster",
    "Inverted Roller Coaster",
    "Steel Mini Roller Coaster",
    "Miniature Railroad",
    "Monorail",
    "Suspended Single-Rail Roller Coaster",
    "Boat Hire",
    "Wooden Crazy Rodent Roller Coaster",
    "Single-Rail Roller Coaster",
    "Car Ride",
    "Whoa Belly",
    "Bobsled Roller Coaster",
    "Observation Tower",
    "Steel Roller Coaster",
    "Water Slide",
    "Mine Train Roller Coaster",
    "Chairlift",
    "Steel Corkscrew Roller Coaster",
    "Hedge Maze",
    "Spiral Slide",
    "Go Karts",
    "Log Flume",
    "River Rapids",
    "Bumper Cars",
    "Swinging Ship",
    "Swinging Inverter Ship",
    "Ice Cream Stall",
    "Fries Stall",
    "Drink Stall",
    "Cotton Candy Stall",
    "Burger Bar",
    "Merry-Go-Round",
    "Balloon Stall",
    "Information Kiosk",
    "Bathroom",
    "Ferris Wheel",
    "Motion Simulator",
    "3D Cinema",
    "Gravitron",
    "Space Rings",
    "Reverse Whoa Belly Roller Coaster",
    "Souvenir Stall",
    "Vertical Roller Coaster",
    "Pizza Stall",
    "Scrambled Eggs",
    "Haunted House",
    "Popcorn Stall",
    "Circus Show",
    "Ghost Train",
    "Steel Twister Roller Coaster",
    "Wooden Twister Roller Coaster",
    "Wooden Side-Friction Roller Coaster",
    "Steel Wild Mouse Roller Coaster",
    "Hot Dog Stall",
    "Exotic Sea-Food Stall",
    "Hat Stall",
    "Candy Apple Stand",
    "Virginia Reel",
    "River Ride",
    "Cycle Monorail",
    "Flying Roller Coaster",
    "Suspended Monorail",
    "(reserved)",
    "Wooden Reverser Roller Coaster",
    "Heartline Twister Roller Coaster",
    "Miniature Golf",
    "(reserved)",
    "Roto-Drop",
    "Flying Saucers",
    "Crooked House",
    "Cycle Railway",
};

// Both offsets count from the start of a ride slot; the name id takes two bytes, 34 and 35.
constexpr std::size_t kNameIdOffset = 34;
constexpr std::size_t kRideNumberOffset = 38;
constexpr std::uint16_t kCustomNameBit = 0x8000;
// Ten bits give 0 to 1023, which matches the 1024 entries of the custom name table, so a masked id
// cannot point past it.
constexpr std::uint16_t kCustomNameEntryMask = 0x3FF;

// Unicode code points of bytes 0x80..0x9F; the five bytes Windows-1252 leaves undefined keep
// their own value, as web browsers show them.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The last slot, 254, starts at 1,872,864 and ends at 1,873,472, which is kRideTableEnd.
std::size_t RideSlotOffset(int slot) {
  return kRideTableOffset + kRideSlotSize * static_cast<std::size_t>(slot);
}

// One test covers both tables, since the custom names end at 1,718,428, before the first ride
// slot. The reads in RideText rely on it having passed.
bool HoldsRideTables(std::span<const std::uint8_t> image) {
  return image.size() >= kRideTableEnd;
}

std::string RideText(std::span<const std::uint8_t> image, std::size_t slotOffset) {
  const std::uint8_t rideType = image[slotOffset];
  // The low byte comes first: bytes 0x05 0x80 give 0x8005, which has the custom bit set and
  // selects entry 5.
  const auto nameId = static_cast<std::uint16_t>(image[slotOffset + kNameIdOffset] |
                                                 image[slotOffset + kNameIdOffset + 1] << 8);
  if ((nameId & kCustomNameBit) == 0) {
    // Type 5 with number 2 reads "Miniature Railroad 2".
    return RideTypeName(rideType) + " " + std::to_string(image[slotOffset + kRideNumberOffset]);
  }
  const std::size_t entry =
      kCustomNameTableOffset + kCustomNameEntrySize * (nameId & kCustomNameEntryMask);
  std::string name;
  // A name that fills all 32 bytes has no closing zero, so the entry size also ends the loop and
  // keeps it out of the next entry.
  for (std::size_t i = 0; i < kCustomNameEntrySize && image[entry + i] != 0; ++i) {
    name.push_back(static_cast<char>(image[entry + i]));
  }
  return name;
}

// Writes one to three bytes, which is enough for code points up to 0xFFFF; the largest passed here
// is 0x2122. For example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

std::string RideTypeName(unsigned code) {
  if (code >= kRideTypeNames.size()) return "ERROR!";
  return std::string(kRideTypeNames[code]);
}

std::vector<RideListEntry> FillRideList(std::span<const std::uint8_t> image) {
  std::vector<RideListEntry> entries;
  if (!HoldsRideTables(image)) return entries;
  for (int slot = 0; slot < kRideSlots; ++slot) {
    const std::size_t slotOffset = RideSlotOffset(slot);
    if (image[slotOffset] == kEmptyRideType) continue;
    entries.push_back({static_cast<std::uint8_t>(slot), RideText(image, slotOffset)});
  }
  return entries;
}

// Slot 0 can also be a real match, so the result alone does not tell a match from none.
std::uint8_t RideSlotOfListIndex(std::span<const std::uint8_t> image, int listIndex) {
  if (!HoldsRideTables(image) || listIndex < 0) return 0;
  // Starting at -1 makes the first filled slot entry 0: with slots 0 and 2 in use, index 1 gives
  // slot 2.
  int count = -1;
  for (int slot = 0; slot < kRideSlots; ++slot) {
    if (image[RideSlotOffset(slot)] == kEmptyRideType) continue;
    if (++count == listIndex) return static_cast<std::uint8_t>(slot);
  }
  return 0;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // A starting size and not a limit: some bytes, such as 0x80, grow to three, and the string then
  // enlarges itself.
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be signed, and bytes from 0x80 up would then be negative and miss the range
    // test.
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x80 && byte < 0xA0) {
      AppendUtf8(out, kHighControlRange[byte - 0x80]);
    } else {
      // Outside 0x80 to 0x9F a Windows-1252 byte equals its Unicode code point, so 0xE9 goes in
      // directly and becomes C3 A9.
      AppendUtf8(out, byte);
    }
  }
  return out;
}

}  // namespace pomvale
