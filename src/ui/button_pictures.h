// The pictures of the window's picture buttons: the desktop theme's icons where it has them,
// else our own drawings. Disabled buttons grey the same picture.
#pragma once

#include <QIcon>

namespace pomvale {

QIcon OpenPicture();        // an open yellow folder
QIcon SavePicture();        // a floppy disk
QIcon ExitPicture();        // an open door under an exit sign
QIcon RightArrowPicture();  // a red arrow pointing right

}  // namespace pomvale
