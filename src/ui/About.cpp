// The About box: its layout, its picture and its text.
#include "ui/About.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "ui/park_picture.h"
#include "ui/window_placement.h"
#include "version/version.h"

namespace pomvale {

// Marked for translation here and translated where the memo is filled.
const char* const kAboutSentences[5] = {
    QT_TRANSLATE_NOOP("pomvale::TAboutBox",
                      "Pomvale is a utility for Quillstone, the commercial theme-park game made by "
                      "the game's maker and sold by its publisher.  "),
    QT_TRANSLATE_NOOP("pomvale::TAboutBox",
                      "Pomvale is in no way affiliated with or recognised by the game's maker or "
                      "its publisher.  "),
    QT_TRANSLATE_NOOP("pomvale::TAboutBox",
                      "This program allows the user to make some changes to the scenery elements "
                      "in a saved game.  "),
    QT_TRANSLATE_NOOP("pomvale::TAboutBox",
                      "This program can be used with games saved from the original Quillstone or "
                      "the expansion pack.  "),
    QT_TRANSLATE_NOOP(
        "pomvale::TAboutBox",
        "The picture above is our own artwork, drawn by this program from a generated "
        "park map; none of the game's graphics are used.  "),
};

namespace {

// Everything in the box sits at fixed pixel positions, so a change to one of these sizes means
// checking the geometry of the controls below. The picture is one pixel smaller each way than its
// label: 136 by 112 in 137 by 113.
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 280;
constexpr int kFontPixels = 11;
constexpr int kPictureWidth = 136;
constexpr int kPictureHeight = 112;

// The top left corner is fixed and the size follows the text, so a longer translation or version
// number grows to the right and down.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr(" About Pomvale"));
  setFixedSize(kClientWidth, kClientHeight);
  setSizeGripEnabled(false);
  QFont boxFont = font();
  boxFont.setPixelSize(kFontPixels);
  // Set before the labels are made: they inherit this font, and MakeLabel measures each text with
  // it just once.
  setFont(boxFont);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(8, 8, 281, 129);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setAccessibleName(tr("A park seen from above"));
  ProgramIcon->setGeometry(8, 8, 137, 113);
  ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ProgramIcon->setPixmap(QPixmap::fromImage(DrawParkPicture(kPictureWidth, kPictureHeight)));

  ProductName = MakeLabel(Panel1, "ProductName", QStringLiteral("Pomvale"), 152, 16);
  Version =
      MakeLabel(Panel1, "Version", tr("Version %1").arg(QString::fromLatin1(kVersion)), 176, 40);
  Copyright = MakeLabel(Panel1, "Copyright", tr("Copyright 2026"), 168, 64);
  Author = MakeLabel(Panel1, "Author", tr("Pomvale developers"), 168, 104);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(tr("About this program"));
  Memo1->setGeometry(8, 160, 281, 81);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WordWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  OKButton = new QPushButton(tr("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(120, 250, 65, 23);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  // Comes last because it writes into Memo1, which must exist by then.
  FormCreate();
}

void TAboutBox::FormCreate() {
  // The layout's placeholder goes; the sentences follow one another in a single paragraph.
  Memo1->clear();
  for (const char* sentence : kAboutSentences) {
    // Text is inserted at the cursor, so the cursor goes to the end first. Each sentence brings
    // its own trailing spaces, so no separator is added.
    Memo1->moveCursor(QTextCursor::End);
    // The English sentence is the key under which its translation is looked up, so rewording it in
    // the array also means updating the translations.
    Memo1->insertPlainText(tr(sentence));
  }
  // Otherwise the box would open scrolled to the last sentence.
  Memo1->moveCursor(QTextCursor::Start);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Only the first show centres the box; one that the user has moved stays where it was put.
  if (!placed_) {
    CentreOnScreen(*this);
    placed_ = true;
  }
  // Done at each show, because the same box can be shown again after the focus was left in the
  // memo.
  OKButton->setFocus();
  QDialog::showEvent(event);
}

}  // namespace pomvale
