// TileCase tables: tiles before and after an edit, checked together on one grid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "edits/change_log.h"
#include "park/tile_elements.h"

namespace pomvale::test {

struct TileCase {
  std::string name;
  std::vector<TTileElement> before;
  std::vector<TTileElement> after;
};

using EditCall = std::function<int(TileElementGrid&, ChangeLog*)>;

// A case of one element, which sits behind an element of a type that no edit knows (whose
// bytes would tempt every edit), so that the edit meets it in slot 1 as the flagged element.
TileCase OneElement(std::string name, TTileElement before, TTileElement after);
TileCase Unchanged(std::string name, TTileElement element);

// Lays each case on its own tile of a park of plain land, applies `edit` once, and checks every
// case tile slot by slot, the change log entries on those tiles, and that the count returned is
// the length of the log. Byte 1 of the cases is laid as the park builder lays it, with the flag
// on the last element, in both `before` and `after`.
void ExpectTileCases(const std::vector<TileCase>& cases, const EditCall& edit);

}  // namespace pomvale::test
