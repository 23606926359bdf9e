// The pictures of the window's picture buttons: our own drawings in every desktop theme, sharp
// at one and two device pixels per point, each with a greyed form for the disabled button.
#pragma once

#include <QIcon>

namespace pomvale {

QIcon OpenPicture();        // an open yellow folder
QIcon SavePicture();        // a floppy disk
QIcon ExitPicture();        // an open door under an exit sign
QIcon RightArrowPicture();  // a red arrow pointing right

}  // namespace pomvale
