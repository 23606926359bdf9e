// SpinEdit: a number field with up and down buttons whose text can be kept from typing.
#pragma once

#include <QSpinBox>

namespace pomvale {

class SpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  explicit SpinEdit(QWidget* parent = nullptr);

  // Off: the number changes only by the buttons and the arrow keys.
  void SetEditorEnabled(bool enabled);
  bool EditorEnabled() const;
};

}  // namespace pomvale
