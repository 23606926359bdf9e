// Loads a decoded park image into a session for the map window tests.
#include "loaded_session.h"

#include <stdexcept>

namespace pomvale::test {

void LoadImage(Session& session, std::vector<std::uint8_t> image) {
  session.SaveData.Assign(std::move(image));
  if (LoadTileElements(session.SaveData, *session.TileElements) != MapFault::kNone) {
    throw std::invalid_argument("test image has a damaged map region");
  }
  session.RideList = FillRideList(session.SaveData.Bytes());
  session.EditState = kNoUnsavedEdits;
}

}  // namespace pomvale::test
