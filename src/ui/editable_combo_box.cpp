// The editable combo box's choice rule.
#include "ui/editable_combo_box.h"

namespace pomvale {

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Typed text never becomes an entry of its own.
  setInsertPolicy(QComboBox::NoInsert);
}

int EditableComboBox::ItemIndex() const {
  const int index = currentIndex();
  if (index < 0 || currentText() != itemText(index)) return -1;
  return index;
}

void EditableComboBox::ClearEntries() {
  const QString text = currentText();
  clear();
  setEditText(text);
}

}  // namespace pomvale
