// The German translation: complete in its file, used for every text the window, the park map and
// the About box show, and for every message of the core as the window shows it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "damaged/damaged_files.h"
#include "edits/fence_types.h"
#include "form_fixture.h"
#include "mapview/core_texts.h"
#include "mapview/park_map_window.h"
#include "mapview/tile_hover_text.h"
#include "ui/About.h"
#include "ui/hint_router.h"
#include "ui/spin_edit.h"
#include "ui/status_panel_bar.h"
#include "ui/translations.h"
#include "workflow/park_io.h"

namespace pomvale::test {
namespace {

// Our German translation, noting every text that was asked for and had none.
class NotingTranslator : public QTranslator {
 public:
  // Qt asks an installed translator for each text it looks up. The base class result is handed on
  // unchanged, so the windows look the same as with a plain QTranslator, and the noting is only a
  // side effect.
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    const QString found = QTranslator::translate(context, source, disambiguation, n);
    // Qt's own texts come from Qt's translations, where those are installed.
    const QString owner = QString::fromLatin1(context);
    // A context such as "pomvale::X" counts as ours. Contexts outside that prefix and the two
    // plain names are ignored, so a missing Qt translation cannot fail these tests.
    const bool ours = owner.startsWith(QStringLiteral("pomvale::")) ||
                      owner == QStringLiteral("CoreTexts") || owner == QStringLiteral("HoverTexts");
    // QTranslator reports a missing entry as an empty string. An empty source has nothing to
    // translate, so it is not noted.
    if (ours && found.isEmpty() && source != nullptr && *source != '\0') {
      untranslated.insert(QString::fromLatin1(context) + u'|' + QString::fromUtf8(source));
    }
    return found;
  }
  // Mutable because translate() is const in the base class. As a set it names a text once, however
  // often it was asked for.
  mutable QSet<QString> untranslated;
};

// Every text a user can see or hear, by the object and the property that hold it.
using Texts = std::map<std::string, QString>;

// The key is the object's name, a dot and the property: an object "A" with a tooltip goes under
// "A.tooltip". Empty texts leave no entry, and a second object of the same name replaces the first
// one's text.
void Note(Texts& texts, const QObject& owner, const char* what, const QString& text) {
  if (!text.isEmpty()) texts[owner.objectName().toStdString() + "." + what] = text;
}

// The keys hold no language-dependent text, so the maps of an English and a German run can be
// compared entry by entry.
void CollectTexts(QWidget& window, Texts& texts) {
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  // findChildren() returns descendants only, so the window itself has to be added for its own
  // title and hint.
  widgets.prepend(&window);
  // A widget without a name would have no key of its own, and all such widgets would overwrite one
  // another's texts.
  for (QWidget* widget : widgets) {
    // Qt's own parts (a tab bar's scroll buttons, the file dialogs, which are windows of their
    // own) speak Qt's translations.
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QStringLiteral("qt_")) ||
        widget->window() != &window || qobject_cast<QTabBar*>(widget->parentWidget()) != nullptr) {
      continue;
    }
    // Only a window shows its title. For other widgets the empty string makes Note() drop the
    // entry.
    Note(texts, *widget, "title", widget->isWindow() ? widget->windowTitle() : QString());
    Note(texts, *widget, "tooltip", widget->toolTip());
    Note(texts, *widget, "name", widget->accessibleName());
    Note(texts, *widget, "description", widget->accessibleDescription());
    Note(texts, *widget, "hint", HintOf(*widget));
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      Note(texts, *widget, "text", button->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) Note(texts, *widget, "text", label->text());
    if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
      for (int i = 0; i < pages->count(); ++i) {
        // The temporary string lives until the call returns, so the pointer from c_str() stays
        // valid while Note() copies it into the key.
        Note(texts, *widget, ("tab" + std::to_string(i)).c_str(), pages->tabText(i));
      }
    }
    // Entries are keyed by position, "entry0", "entry1" and so on, so both runs must fill the list
    // in the same order to be comparable.
    if (auto* list = qobject_cast<QComboBox*>(widget); list != nullptr && !list->isEditable()) {
      for (int i = 0; i < list->count(); ++i) {
        Note(texts, *widget, ("entry" + std::to_string(i)).c_str(), list->itemText(i));
      }
    }
  }
  // Menus are popup windows of their own, so the window() check above skips them, and their items
  // are actions, not widgets. Both need this second pass.
  for (const QMenu* menu : window.findChildren<QMenu*>()) {
    Note(texts, *menu, "title", menu->title());
    for (const QAction* item : menu->actions()) {
      // Entries without a name, as separators usually are, have no key to be stored under.
      if (item->objectName().isEmpty()) continue;
      Note(texts, *item, "text", item->text());
      Note(texts, *item, "hint", HintOf(*item));
    }
  }
}

// Texts that read the same in both languages.
bool SameInGerman(const QString& text) {
  // EveryVisibleTextHasAGermanTranslation demands a difference for each text not excepted here, so
  // a new text that reads the same in both languages has to join this list.
  static const QSet<QString> same = {QStringLiteral("Pomvale"), QStringLiteral("OK"),
                                     QStringLiteral("Status"), QStringLiteral("Copyright 2026")};
  // The caption and the recent files show file names.
  static const QRegularExpression recentFile(QStringLiteral("^&\\d "));
  // The pattern takes an ampersand, one digit and a space at the start: "&1 demo.SV4" matches,
  // "&10 demo.SV4" does not.
  return same.contains(text) || text.startsWith(QStringLiteral("Version ")) ||
         text.startsWith(QStringLiteral("Pomvale - ")) || recentFile.match(text).hasMatch();
}

// Walkthrough() builds its windows anew on each call, so a test can run it before and after
// InstallGerman() and compare the two results.
class TranslationTest : public MainFormTest {
 protected:
  // The window, its map and the About box as a player goes through them, in the language now
  // installed.
  Texts Walkthrough() {
    // Destruction runs in reverse order: the About box goes before the window it was given, and
    // the window before the dialogs it points to.
    ScriptedDialogs scripted;
    auto window = std::make_unique<TMainForm>(&scripted);
    TAboutBox about(window.get());
    window->SetAboutBox(about);
    window->show();
    // The answer has to be waiting before the open asks for a file.
    scripted.AnswerFileDialog(DemoParkFile());
    window->OpenItemClick();
    window->ParkMapItem->trigger();
    window->WaterHeightSpinEdit->setValue(9);
    window->MakeRoadsBtn->click();
    // Showing the menu makes Qt emit aboutToShow, so entries filled in at that moment are there to
    // be collected.
    window->FileMenu->popup(QPoint(0, 0));
    window->FileMenu->hide();
    Texts texts;
    // CollectTexts() skips widgets that belong to another window, so the map and the About box are
    // collected by calls of their own. All three share one map, so names should differ between the
    // windows.
    CollectTexts(*window, texts);
    CollectTexts(*window->ParkMap, texts);
    CollectTexts(about, texts);
    return texts;
  }

  void InstallGerman() {
    // The file name is built from prefix, delimiter and locale, and Qt falls back from the country
    // to the language alone. A failed load ends this helper before the install and fails the test.
    ASSERT_TRUE(german_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("pomvale"),
                             QStringLiteral("_"), TranslationsFolder()));
    QCoreApplication::installTranslator(&german_);
  }
  // The application outlives each test, and UntranslatedTextsAreTheCoresOwn needs it without
  // German. Removing a translator that was never installed does no harm.
  void TearDown() override { QCoreApplication::removeTranslator(&german_); }

  NotingTranslator german_;
};

TEST_F(TranslationTest, EveryVisibleTextHasAGermanTranslation) {
  // The English walk has to come first, while no translator of ours is installed.
  const Texts english = Walkthrough();
  InstallGerman();
  const Texts german = Walkthrough();
  // This finds texts that were looked up in vain. The comparison below finds those that never went
  // through a translation at all; neither check covers both.
  EXPECT_TRUE(german_.untranslated.isEmpty())
      << "asked for but not translated: "
      << QStringList(german_.untranslated.values()).join(QStringLiteral("; ")).toStdString();
  // An almost empty walk would pass the loop without testing much.
  ASSERT_GT(english.size(), 60u);
  for (const auto& [where, text] : english) {
    const auto found = german.find(where);
    // Fails when a text shown in English is empty or gone in German; it must stop here, as found
    // is dereferenced below.
    ASSERT_NE(found, german.end()) << where;
    if (SameInGerman(text)) continue;
    EXPECT_NE(found->second, text) << where << " is not translated";
  }
}

TEST_F(TranslationTest, EveryMessageOfTheCoreIsTranslated) {
  InstallGerman();
  // The percent sign in the path probes the placeholder handling: the name must come through the
  // translated message unchanged.
  std::vector<std::string> messages = {CannotOpenMessage("/parks/Park 50%.SV4"),
                                       CannotCreateMessage("/parks/Park 50%.SV4"),
                                       RejectionMessage("Park.SV4"),
                                       TooLargeMessage("Park.SV4"),
                                       kOpenQuestion,
                                       kCloseQuestion,
                                       kQuestionTitle,
                                       kDecodingStatus,
                                       kEncodingStatus,
                                       kModifyingStatus,
                                       kUndoCaption,
                                       kRedoCaption};
  for (const DamagedFile& file : DamagedFiles()) messages.push_back(file.message);
  // Undo and redo captions are also shown joined to an edit's caption by a space, so each joined
  // text must be recognised too.
  for (const auto& entry : kEditCatalogue) {
    messages.push_back(std::string(kUndoCaption) + " " + std::string(entry.caption));
    messages.push_back(std::string(kRedoCaption) + " " + std::string(entry.caption));
  }
  for (const std::string& message : messages) {
    // A joined caption with only one half translated would already differ from the English and
    // pass here. The check of untranslated at the end catches the half whose lookup found nothing.
    const QString shown = CoreTexts::Message(message);
    EXPECT_NE(shown.toStdString(), message) << "not translated";
  }
  EXPECT_TRUE(CoreTexts::Message(CannotOpenMessage("/parks/Park 50%.SV4"))
                  .contains(QStringLiteral("/parks/Park 50%.SV4")))
      << "the file's name is kept as it is";
  EXPECT_TRUE(german_.untranslated.isEmpty())
      << QStringList(german_.untranslated.values()).join(QStringLiteral("; ")).toStdString();
}

TEST_F(TranslationTest, HoverTextOfEveryKindOfElementIsTranslated) {
  ParkBuilder park;
  park.SetTile(1, 1,
               {Surface(14, 14, 0x03), Path(64, 0, 0), Path(16, 0x09, 0), Path(32, 0x09, 0),
                Track(3, 16, 24), RideEntrance(3, 0, 14, 18), RideEntrance(3, 1, 14, 18),
                RideEntrance(3, 2, 14, 18), Fence(1, 17, 40, 0)});
  park.SetTile(1, 2, {LargeScenery(2), LargeScenery(9), LargeScenery(5), Element(0x3F, 8)});
  const auto grid = park.BuildGrid();
  InstallGerman();
  // The grid is indexed row first while TileCoord takes the column first, so column 2 reads [1][2]
  // and is named TileCoord{2, 1}.
  for (const int column : {1, 2}) {
    // Every ride gets the same German name whatever its slot, so no English can enter through a
    // ride name.
    const QString text =
        HoverTexts::Text((*grid)[1][column], TileCoord{column, 1},
                         [](std::uint8_t) { return QStringLiteral("Achterbahn"); });
    EXPECT_FALSE(text.contains(QStringLiteral("height"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Feld "))) << text.toStdString();
  }
  EXPECT_TRUE(german_.untranslated.isEmpty())
      << QStringList(german_.untranslated.values()).join(QStringLiteral("; ")).toStdString();
}

// German words are longer; every hint and status word still reads whole in the 80-pixel panel.
TEST_F(TranslationTest, GermanHintsFitTheStatusPanel) {
  // German has to be installed before the window is built, so that texts set during construction
  // are German as well.
  InstallGerman();
  ScriptedDialogs scripted;
  TMainForm window(&scripted);
  QStringList texts;
  for (const char* word : {kDecodingStatus, kEncodingStatus, kModifyingStatus}) {
    texts << CoreTexts::Message(word);
  }
  for (const QWidget* widget : window.findChildren<QWidget*>()) texts << LongHint(HintOf(*widget));
  // Actions are not widgets, so the search above does not find their hints.
  for (const QAction* item : window.findChildren<QAction*>()) texts << LongHint(HintOf(*item));
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    EXPECT_TRUE(window.StatusBar->FitsTextPanel(text)) << text.toStdString();
  }
}

// Without a translation the window shows the core's own words, so the two cannot drift apart.
TEST(CoreTexts, UntranslatedTextsAreTheCoresOwn) {
  // With no translator installed a lookup gives back its source text, so a word changed on one
  // side only shows up here.
  for (const auto& entry : kEditCatalogue) {
    EXPECT_EQ(CoreTexts::EditCaption(entry.kind).toStdString(), entry.caption);
  }
  // Each code from 0 to 63 is compared, whatever name the core gives it.
  for (int code = 0; code < 64; ++code) {
    EXPECT_EQ(CoreTexts::FenceName(code).toStdString(), FenceTypeName(code)) << code;
  }
  for (const DamagedFile& file : DamagedFiles()) {
    EXPECT_EQ(CoreTexts::Message(file.message).toStdString(), file.message);
  }
}

TEST(TranslationFile, EveryMessageHasAFinishedTranslation) {
  // QStringLiteral needs a literal, so the build must define the macro as a quoted path.
  QFile file(QStringLiteral(POMVALE_GERMAN_TS));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << POMVALE_GERMAN_TS;
  QXmlStreamReader xml(&file);
  int messages = 0;
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // Within a message the source comes before its translation, so the text kept here names the
    // entry in a failure below. Reading it leaves the reader on the closing source tag, which the
    // next condition does not match.
    if (xml.name() == u"source") source = xml.readElementText();
    if (xml.name() == u"translation") {
      ++messages;
      // Qt Linguist marks entries that are not finished, or no longer used, with a type; a
      // finished one has none.
      const QString type = xml.attributes().value(QStringLiteral("type")).toString();
      EXPECT_TRUE(type.isEmpty()) << source.toStdString() << " is " << type.toStdString();
      // readElementText() raises an error on child elements, so a plural entry with its numerus
      // forms would fail the test as well.
      EXPECT_FALSE(xml.readElementText().isEmpty()) << source.toStdString();
    }
  }
  // atEnd() is also true after a parse error, so a broken file would otherwise just end the loop
  // early.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(messages, 100);
}

}  // namespace
}  // namespace pomvale::test
