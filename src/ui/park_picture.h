// Our own small park picture for the About box, drawn from a map generated on the spot.
#pragma once

#include <QImage>

namespace pomvale {

// A view of a little generated park (hilly land, a lake, paths, trees, a coaster and a wheel)
// at `width` x `height` pixels, true colour. The same picture every time.
QImage DrawParkPicture(int width, int height);

}  // namespace pomvale
