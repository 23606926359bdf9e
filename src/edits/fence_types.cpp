// The names of the fence types in the window's lists.
#include "edits/fence_types.h"

#include <string_view>

namespace pomvale {

namespace {

// The position is the fence-type code, so a reordering would rename plain and gated fences alike.
constexpr std::array<std::string_view, kFenceListEntries> kPlainFenceNames = {
    "mesh fence", "hedge",      "white railing", "wood panel fence", "barb wire fence",
    "railing",    "brick wall", "stone wall",    "conifer hedge"};

}  // namespace

std::string FenceTypeName(int code) {
  if (code >= 0 && code < kFenceListEntries) return std::string(kPlainFenceNames[code]);
  // Code 17 gives 1, "hedge with gate"; codes 9 to 15 turn negative and end at the numbered text.
  const int plain = code - kGatedFenceOffset;
  if (plain >= 0 && plain < kFenceListEntries) {
    return std::string(kPlainFenceNames[plain]) + " with gate";
  }
  return "fence type " + std::to_string(code);
}

}  // namespace pomvale
