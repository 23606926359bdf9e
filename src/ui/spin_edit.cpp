// The spin edit's typing switch.
#include "ui/spin_edit.h"

#include <QLineEdit>

namespace pomvale {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {}

void SpinEdit::SetEditorEnabled(bool enabled) {
  lineEdit()->setReadOnly(!enabled);
}

bool SpinEdit::EditorEnabled() const {
  return !lineEdit()->isReadOnly();
}

}  // namespace pomvale
