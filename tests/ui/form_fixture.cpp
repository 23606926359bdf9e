// The main-window fixture.
#include "form_fixture.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

#include "support/demo_park.h"
#include "ui/status_panel_bar.h"

namespace pomvale::test {

namespace {

// Each test starts with nothing remembered from the one before.
bool ForgetSettings() {
  QSettings(QStringLiteral("Pomvale"), QStringLiteral("Pomvale")).clear();
  return true;
}

}  // namespace

// Members are built in the order the class declares them, whatever the order written here. The
// scripted dialogs come first, then the settings are cleared, and only then is the window
// constructed, so it cannot pick up an earlier test's values. Destruction runs the other way, so
// the window goes before the dialogs it points to.
MainFormTest::MainFormTest()
    : settingsCleared(ForgetSettings()), form(std::make_unique<TMainForm>(&dialogs)) {}

QString MainFormTest::WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes) {
  const QString path = folder.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  return path;
}

QString MainFormTest::DemoParkFile() {
  // Built on the first call and reused by later tests, while each test writes its own copy into
  // its own folder.
  static const std::vector<std::uint8_t> demo = DemoParkSave();
  return WriteFile(QStringLiteral("Demo Park.SV4"), demo);
}

void MainFormTest::OpenThroughDialog(const QString& path) {
  dialogs.AnswerFileDialog(path);
  form->OpenItemClick();
}

std::vector<QWidget*> MainFormTest::EditControls() const {
  return {form->MakeRoadsBtn,       form->MakeHouse1Btn, form->MakeHouse2Btn,
          form->RepairVandalismBtn, form->EditFenceBtn,  form->WaterButton,
          form->UndergroundRideBtn};
}

QString MainFormTest::PanelText() const {
  return form->StatusBar->PanelText();
}

}  // namespace pomvale::test
