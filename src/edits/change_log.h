// ChangeLog: the elements an edit changed, as slot positions with old and new bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "park/tile_element.h"

namespace pomvale {

struct ElementChange {
  std::uint32_t index;  // row * 8192 + column * 64 + slot
  TTileElement before;
  TTileElement after;
};

using ChangeLog = std::vector<ElementChange>;

constexpr std::uint32_t ElementIndex(int row, int column, int slot) {
  return static_cast<std::uint32_t>(row * 8192 + column * 64 + slot);
}

}  // namespace pomvale
