// The seven edit buttons: which edit each runs with the controls' values, and what it leaves.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "edits/edits.h"
#include "form_fixture.h"
#include "park/rides.h"
#include "ui/editable_combo_box.h"
#include "ui/spin_edit.h"

namespace pomvale::test {
namespace {

// Compares every edit button with the edit function it should run. For each EditButtonCase the
// test opens the demo park, sets the controls, applies the function to a copy of the grid and
// clicks the button; the form's grid must then equal the copy. Enabled states, the status text and
// EditState are checked after that. Two more tests cover a ride name that was typed instead of
// chosen, and repeated clicks.
struct EditButtonCase {
  const char* button;
  // Sets the window's controls before the click.
  std::function<void(TMainForm&)> prepare;
  // The same edit applied straight to a copy of the grid; returns how many elements changed.
  std::function<int(TileElementGrid&, const Session&)> edit;
  // True for the four buttons that take no value from the controls; the other three can be used
  // again with new values.
  bool disablesItself;
  const char* statusAfter;
};

class EditButtonTest : public MainFormTest, public ::testing::WithParamInterface<EditButtonCase> {};

TEST_P(EditButtonTest, RunsItsEditAndLeavesTheControlsAsTheyShould) {
  const EditButtonCase& c = GetParam();
  OpenThroughDialog(DemoParkFile());
  c.prepare(*form);
  // The copy must be taken before the click, since the click changes the session's own grid.
  auto expected = std::make_unique<TileElementGrid>(*form->session().TileElements);
  // If the edit changed nothing, the grids would be equal even with a button that does nothing, so
  // the comparison below would prove nothing.
  ASSERT_GT(c.edit(*expected, form->session()), 0) << "the demo park must give the edit work";

  auto* button = Find<QAbstractButton>(c.button);
  ASSERT_NE(button, nullptr);
  button->click();

  EXPECT_TRUE(*form->session().TileElements == *expected) << c.button;
  EXPECT_EQ(button->isEnabled(), !c.disablesItself) << c.button;
  // A click may switch off the clicked button at most; its neighbours have to stay usable.
  for (QWidget* other : EditControls()) {
    if (other != button) {
      EXPECT_TRUE(other->isEnabled()) << other->objectName().toStdString();
    }
  }
  EXPECT_EQ(PanelText(), QString::fromLatin1(c.statusAfter)) << c.button;
  EXPECT_EQ(form->session().EditState, 2) << "every edit leaves unsaved edits";
}

// For the buttons whose edit depends on the grid alone.
void LeaveAsIs(TMainForm&) {}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EditButtonTest,
    ::testing::Values(
        EditButtonCase{"MakeRoadsBtn", LeaveAsIs,
                       [](TileElementGrid& g, const Session&) { return MakeRoads(g); }, true, ""},
        EditButtonCase{
            "MakeHouse1Btn", LeaveAsIs,
            [](TileElementGrid& g, const Session&) { return ConvertLargeScenery(g, true, false); },
            true, ""},
        EditButtonCase{
            "MakeHouse2Btn", LeaveAsIs,
            [](TileElementGrid& g, const Session&) { return ConvertLargeScenery(g, false, true); },
            true, ""},
        EditButtonCase{"RepairVandalismBtn", LeaveAsIs,
                       [](TileElementGrid& g, const Session&) { return RepairVandalism(g); }, true,
                       ""},
        // The entry numbers pick the fence types; the gated list starts at type 16.
        EditButtonCase{"EditFenceBtn",
                       [](TMainForm& f) {
                         // Entry 1 of the source list is type 1, and entry 5 of the gated list is
                         // 16 + 5 = 21, which gives the 1 and 21 passed to ConvertFences.
                         f.SourceFenceComboBox->setCurrentIndex(1);
                         f.DestFenceComboBox->setCurrentIndex(5);
                       },
                       [](TileElementGrid& g, const Session&) { return ConvertFences(g, 1, 21); },
                       false, ""},
        EditButtonCase{"WaterButton", [](TMainForm& f) { f.WaterHeightSpinEdit->setValue(9); },
                       [](TileElementGrid& g, const Session&) { return SetWaterTable(g, 9); },
                       false, "Decoding"},
        EditButtonCase{"UndergroundRideBtn",
                       [](TMainForm& f) {
                         f.RideComboBox->setCurrentIndex(1);
                         f.EntranceCheckBox->setChecked(true);
                       },
                       [](TileElementGrid& g, const Session& s) {
                         // A position in the ride list is not a slot number, so entry 1 is first
                         // looked up in the save's bytes. The true matches the entrance box ticked
                         // above.
                         return MakeRideUnderground(g, RideSlotOfListIndex(s.SaveData.Bytes(), 1),
                                                    true, false);
                       },
                       false, "Decoding"}));

TEST_F(MainFormTest, MakeUndergroundWithTypedRideNameChangesNothing) {
  OpenThroughDialog(DemoParkFile());
  auto before = std::make_unique<TileElementGrid>(*form->session().TileElements);
  // Typing into the edit field leaves text that is no longer a chosen entry, so ItemIndex turns to
  // -1 and the button has no ride to work on.
  QTest::keyClicks(form->RideComboBox->lineEdit(), QStringLiteral("x"));
  ASSERT_EQ(form->RideComboBox->ItemIndex(), -1);
  form->UndergroundRideBtn->click();
  EXPECT_TRUE(*form->session().TileElements == *before);
  // State 1 is a loaded park without unsaved edits, so the click must not count as an edit either.
  EXPECT_EQ(form->session().EditState, 1);

  // Choosing an entry again makes it the ride once more.
  form->RideComboBox->setCurrentIndex(1);
  EXPECT_EQ(form->RideComboBox->ItemIndex(), 1);
}

TEST_F(MainFormTest, OneShotButtonDisablesOnlyItself) {
  OpenThroughDialog(DemoParkFile());
  form->MakeHouse1Btn->click();
  EXPECT_FALSE(form->MakeHouse1Btn->isEnabled());
  form->MakeHouse1Btn->click();  // a disabled button does nothing
  EXPECT_TRUE(form->MakeHouse2Btn->isEnabled());
  form->EditFenceBtn->click();
  form->EditFenceBtn->click();
  EXPECT_TRUE(form->EditFenceBtn->isEnabled()) << "the fence conversion can be repeated";
}

}  // namespace
}  // namespace pomvale::test
