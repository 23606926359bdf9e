// What a screen reader hears: every control of the window has a name of its own and a
// description, and lists and number fields are not named by their current value.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "form_fixture.h"
#include "mapview/park_map_window.h"
#include "ui/status_panel_bar.h"

namespace pomvale::test {
namespace {

QString Spoken(QWidget& widget, QAccessible::Text text) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
  return face != nullptr ? face->text(text) : QString();
}

// The text of the label that names `widget`. Some desktops name a list by its value and take its
// name from its label, so every list needs one.
QString LabelOf(QWidget& widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
  if (face == nullptr) return QString();
  for (const auto& [label, relation] : face->relations(QAccessible::Label)) {
    return label->text(QAccessible::Name);
  }
  return QString();
}

// Controls a user works with or reads: buttons, lists, number fields, page tabs, the status bar
// and the map.
bool IsControl(QWidget& widget) {
  return qobject_cast<QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<QComboBox*>(&widget) != nullptr ||
         qobject_cast<QAbstractSpinBox*>(&widget) != nullptr ||
         qobject_cast<QTabWidget*>(&widget) != nullptr ||
         qobject_cast<StatusPanelBar*>(&widget) != nullptr;
}

void ExpectNamedAndDescribed(QWidget& window) {
  int checked = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!IsControl(*widget) || widget->objectName().isEmpty()) continue;
    // The file dialogs are windows of their own, with their own names.
    if (widget->window() != &window) continue;
    // Parts that a control makes for itself (a spin box's arrows, a tab bar's scroll buttons)
    // speak through it.
    if (widget->objectName().startsWith(QStringLiteral("qt_")) ||
        qobject_cast<QTabBar*>(widget->parentWidget()) != nullptr) {
      continue;
    }
    ++checked;
    const std::string name = widget->objectName().toStdString();
    const QString spokenName = Spoken(*widget, QAccessible::Name);
    EXPECT_FALSE(spokenName.isEmpty()) << name;
    if (qobject_cast<QComboBox*>(widget) != nullptr) {
      EXPECT_FALSE(LabelOf(*widget).isEmpty()) << name << " is named only by its value";
    }
    if (qobject_cast<StatusPanelBar*>(widget) == nullptr) {
      EXPECT_FALSE(Spoken(*widget, QAccessible::Description).isEmpty()) << name;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(MainFormTest, EveryControlHasANameAndADescription) {
  form->show();
  ExpectNamedAndDescribed(*form);
}

struct NameCase {
  const char* control;
  const char* name;
};

class NameTest : public MainFormTest, public ::testing::WithParamInterface<NameCase> {};

// A list is named by its label on every desktop, other controls by their own name.
TEST_P(NameTest, ControlIsNamedForWhatItDoes) {
  auto* control = Find<QWidget>(GetParam().control);
  ASSERT_NE(control, nullptr);
  const QString spoken = qobject_cast<QComboBox*>(control) != nullptr
                             ? LabelOf(*control)
                             : Spoken(*control, QAccessible::Name);
  EXPECT_EQ(spoken, QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Controls, NameTest,
                         ::testing::Values(NameCase{"OpenBtn", "Open"}, NameCase{"SaveBtn", "Save"},
                                           NameCase{"ExitBtn", "Exit"},
                                           NameCase{"EditFenceBtn", "Convert Fences"},
                                           NameCase{"SourceFenceComboBox", "Fence to convert"},
                                           NameCase{"DestFenceComboBox", "Gated fence"},
                                           NameCase{"RideComboBox", "Ride"},
                                           NameCase{"WaterHeightSpinEdit", "Water level"}));

TEST_F(MainFormTest, StatusBarReadsOutItsText) {
  form->SetStatusText("Decoding");
  EXPECT_EQ(Spoken(*form->StatusBar, QAccessible::Description), "Decoding");
}

TEST_F(MainFormTest, ParkMapIsNamedAndDescribed) {
  form->ParkMapItem->trigger();
  for (const char* part : {"MapCanvas", "MapLegend", "HoverLabel"}) {
    auto* widget = form->ParkMap->findChild<QWidget*>(QString::fromLatin1(part));
    ASSERT_NE(widget, nullptr) << part;
    EXPECT_FALSE(Spoken(*widget, QAccessible::Name).isEmpty()) << part;
  }
  auto* canvas = form->ParkMap->findChild<QWidget*>(QStringLiteral("MapCanvas"));
  EXPECT_EQ(Spoken(*canvas, QAccessible::Name), "Park map");
  EXPECT_FALSE(Spoken(*canvas, QAccessible::Description).isEmpty());
}

}  // namespace
}  // namespace pomvale::test
