// A session with a park image loaded the way opening a file loads it.
#pragma once

#include <cstdint>
#include <vector>

#include "workflow/session.h"

namespace pomvale::test {

// Puts `image` into the session's image, grid and ride list, with no unsaved edits.
void LoadImage(Session& session, std::vector<std::uint8_t> image);

}  // namespace pomvale::test
