// ChangeLog: the elements an edit changed, as slot positions with old and new bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "park/element_index.h"
#include "park/tile_element.h"

namespace pomvale {

struct ElementChange {
  std::uint32_t index;  // ElementIndex of the slot
  TTileElement before;
  TTileElement after;
};

using ChangeLog = std::vector<ElementChange>;

}  // namespace pomvale
