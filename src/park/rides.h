// The ride table and custom name table of a decoded image, and the ride list built from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pomvale {

inline constexpr std::size_t kCustomNameTableOffset = 1'685'660;
inline constexpr std::size_t kCustomNameEntrySize = 32;
inline constexpr int kCustomNameEntries = 1024;
inline constexpr std::size_t kRideTableOffset = 1'718'432;
inline constexpr std::size_t kRideSlotSize = 608;
inline constexpr int kRideSlots = 255;
// Images shorter than this lack part of the ride tables.
inline constexpr std::size_t kRideTableEnd = 1'873'472;
inline constexpr std::uint8_t kEmptyRideType = 255;

// Display name of a ride type code; "ERROR!" above 72.
std::string RideTypeName(unsigned code);

// One entry of the ride list: the ride's slot and its text, one byte per character as stored
// (custom names are Windows-1252).
struct RideListEntry {
  std::uint8_t slot = 0;
  std::string name;
  friend bool operator==(const RideListEntry&, const RideListEntry&) = default;
};

// The entries of the ride list, one per non-empty slot in slot order. An image too short for the
// ride tables gives no entries (callers refuse such images before they get here).
[[nodiscard]] std::vector<RideListEntry> FillRideList(std::span<const std::uint8_t> image);

// The slot of list entry `listIndex` (-1 when nothing is selected); 0 when no entry matches.
[[nodiscard]] std::uint8_t RideSlotOfListIndex(std::span<const std::uint8_t> image, int listIndex);

// A stored name (Windows-1252 bytes) as UTF-8 for display.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace pomvale
