// Lays TileCase tables on a built park, applies an edit and compares the tiles and the log.
#include "tile_cases.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "support/park_builder.h"

namespace pomvale::test {
namespace {

// Type 0x3C is none of the six the edits know; its bytes look like every edit's work.
const TTileElement kUnknownType = Element(0x3C | 0xC3, 0, 255, 16, 0x3F, 0x30, 7);

// The case's tile, spread over the map so that rows and columns both vary.
std::pair<int, int> TileOfCase(std::size_t index) {
  // Steps of 131 move a case to another row and column: with 128 columns, case 0 gets row 0,
  // column 3 and case 1 gets row 1, column 6, since 134 is 128 + 6.
  const int position = static_cast<int>(index) * 131 + 3;
  return {(position / kMapColumns) % kMapRows, position % kMapColumns};
}

// Gives a list the flag as a tile carries it: on the last element only, whatever the table wrote,
// with the other bits of byte 1 kept. An empty list is returned as it is, because back() on it
// would be undefined.
std::vector<TTileElement> Flagged(std::vector<TTileElement> elements) {
  for (TTileElement& element : elements) element.bytes[1] &= ~kLastElementFlag;
  if (!elements.empty()) elements.back().bytes[1] |= kLastElementFlag;
  return elements;
}

// Hex text makes a failed comparison readable: a byte of 0x5F prints as 5F.
std::string Describe(const TTileElement& element) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : element.bytes) {
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace

// The element under test goes in slot 1, so an edit has to step over an unknown type to reach it
// and must leave that one alone.
TileCase OneElement(std::string name, TTileElement before, TTileElement after) {
  return {std::move(name), {kUnknownType, before}, {kUnknownType, after}};
}

TileCase Unchanged(std::string name, TTileElement element) {
  return OneElement(std::move(name), element, element);
}

// Lays all cases on one grid and calls the edit once, so the count and the log cover the whole
// map. Each case is then judged slot by slot.
void ExpectTileCases(const std::vector<TileCase>& cases, const EditCall& edit) {
  ParkBuilder builder;
  std::map<std::uint32_t, std::size_t> caseOfTile;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(cases[i].before.size(), cases[i].after.size()) << cases[i].name;
    const auto [row, column] = TileOfCase(i);
    ASSERT_TRUE(caseOfTile.emplace(ElementIndex(row, column, 0), i).second) << "tile reused";
    builder.SetTile(row, column, cases[i].before);
  }
  auto grid = builder.BuildGrid();
  ChangeLog log;
  const int count = edit(*grid, &log);
  EXPECT_EQ(count, static_cast<int>(log.size()));

  // Points into the log, so the log must not grow while this map is in use.
  std::map<std::uint32_t, const ElementChange*> logged;
  for (const ElementChange& change : log) logged[change.index] = &change;

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TileCase& tileCase = cases[i];
    SCOPED_TRACE(tileCase.name);
    const auto [row, column] = TileOfCase(i);
    const std::vector<TTileElement> before = Flagged(tileCase.before);
    const std::vector<TTileElement> after = Flagged(tileCase.after);
    for (int slot = 0; slot < static_cast<int>(after.size()); ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      const TTileElement& actual = (*grid)[row][column][slot];
      EXPECT_EQ(Describe(actual), Describe(after[slot]));
      const auto entry = logged.find(ElementIndex(row, column, slot));
      // Slots are compared by position: an element that moves counts as a change in each slot
      // whose content differs.
      if (before[slot] == after[slot]) {
        EXPECT_EQ(entry, logged.end()) << "an unchanged slot is in the log";
      } else if (entry == logged.end()) {
        ADD_FAILURE() << "a changed slot is missing from the log";
      } else {
        EXPECT_EQ(Describe(entry->second->before), Describe(before[slot]));
        EXPECT_EQ(Describe(entry->second->after), Describe(actual));
      }
    }
    // Slots after the flagged element stay as the load left them.
    for (int slot = static_cast<int>(after.size()); slot < kTileSlots; ++slot) {
      EXPECT_EQ(Describe((*grid)[row][column][slot]), Describe(TTileElement{}));
    }
  }
}

}  // namespace pomvale::test
