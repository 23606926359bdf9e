// MainFormTest: a fresh main window with scripted dialogs, and saved parks in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>

#include "qt_print.h"
#include "scripted_dialogs.h"
#include "support/park_builder.h"
#include "ui/main.h"

namespace pomvale::test {

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest();

  // Writes `bytes` as `name` in the scratch folder; its full path.
  QString WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes);
  // The demo park saved as "Demo Park.SV4".
  QString DemoParkFile();
  // Opens `path` through the open dialog.
  void OpenThroughDialog(const QString& path);

  template <class Widget>
  Widget* Find(const char* name) {
    auto* found = form->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString PanelText() const;
  // The seven edit controls.
  std::vector<QWidget*> EditControls() const;

  QTemporaryDir folder;
  ScriptedDialogs dialogs;
  bool settingsCleared;
  std::unique_ptr<TMainForm> form;
};

}  // namespace pomvale::test
