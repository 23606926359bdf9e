// EditableComboBox: a combo box with a text field, where text that differs from the chosen
// entry means that no entry is chosen.
#pragma once

#include <QComboBox>

namespace pomvale {

class EditableComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit EditableComboBox(QWidget* parent = nullptr);

  // The chosen entry, or -1 when none is or when the field's text is no longer its text.
  int ItemIndex() const;
  // Removes every entry, keeping the field's text.
  void ClearEntries();
};

}  // namespace pomvale
