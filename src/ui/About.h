// TAboutBox: the About box that names the program and its version and says what it is for.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pomvale {

// The About text, sentence by sentence; each ends in two spaces.
extern const char* const kAboutSentences[5];

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Panel1;
  QPushButton* OKButton;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Author;
  QPlainTextEdit* Memo1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  bool placed_ = false;
};

}  // namespace pomvale
