// The core's plain English as the window shows it: each edit caption, fence name and workflow
// message mapped to a translatable text.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

#include "edits/edit_catalogue.h"

namespace pomvale {

class CoreTexts {
  Q_DECLARE_TR_FUNCTIONS(CoreTexts)

 public:
  // The catalogue's caption of `kind`.
  static QString EditCaption(EditKind kind);
  // The fence lists' name of fence-type `code`.
  static QString FenceName(int code);
  // A message, question, title, status word or Undo/Redo caption of the workflow; a text the
  // window does not know is shown as it is.
  static QString Message(const std::string& english);
};

}  // namespace pomvale
