// Loading the program's icon from the built-in resources.
#include "ui/application_icon.h"

#include <QImageReader>
#include <QPixmap>

#include "ui/park_picture.h"

// The resources live in a static library, so nothing would pull them in without this call.
static void RegisterResources() {
  Q_INIT_RESOURCE(pomvale);
}

namespace pomvale {

namespace {

constexpr int kFallbackSize = 64;

}  // namespace

QIcon ApplicationIcon() {
  static const bool registered = (RegisterResources(), true);
  static_cast<void>(registered);
  if (QImageReader::supportedImageFormats().contains("svg")) {
    return QIcon(QStringLiteral(":/pomvale/pomvale.svg"));
  }
  return QIcon(QPixmap::fromImage(DrawParkPicture(kFallbackSize, kFallbackSize)));
}

}  // namespace pomvale
