// TMainForm: the main window, with its menu, tool bar, edit pages and two-panel status bar.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_provider.h"
#include "ui/window_settings.h"
#include "workflow/main_window_port.h"
#include "workflow/session.h"
#include "workflow/workflow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QFrame;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace pomvale {

class EditableComboBox;
class HintRouter;
class ParkMapWindow;
class SpinEdit;
class StatusPanelBar;
class TAboutBox;
struct PanelRect;

class TMainForm : public QMainWindow, public MainWindowPort {
  Q_OBJECT

 public:
  // Dialogs and message boxes go through `dialogs` when given, else through real dialogs.
  explicit TMainForm(DialogProvider* dialogs = nullptr, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The box that About1 shows.
  void SetAboutBox(TAboutBox& aboutBox) { aboutBox_ = &aboutBox; }
  // Opens `path` as if it had been chosen in the open dialog.
  void OpenFile(const QString& path);
  // Opens `path` as Open does once a file is picked: asks first when there are unsaved edits.
  void OpenChosenFile(const QString& path);

  const Session& session() const { return session_; }
  Session& session() { return session_; }

  QMenuBar* MainMenu;
  QMenu* FileMenu;
  QAction* OpenItem;
  QAction* SaveItem;
  // "Open Recent": the last files opened or saved, newest first.
  QMenu* RecentMenu;
  // Checked: a save that replaces a file keeps the old one beside it as NAME.bak.
  QAction* KeepBackupsItem;
  QAction* ExitItem;
  QAction* N1;
  QFileDialog* OpenDialog;
  QFileDialog* SaveDialog;
  QMenu* EditMenu;
  QAction* UndoItem;
  QAction* RedoItem;
  QAction* EditFenceItem;
  QMenu* ViewMenu;
  QAction* ParkMapItem;
  QMenu* Help1;
  QAction* About1;
  QFrame* SpeedPanel;
  QToolButton* OpenBtn;
  QToolButton* SaveBtn;
  QToolButton* ExitBtn;
  StatusPanelBar* StatusBar;
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  EditableComboBox* RideComboBox;
  QPushButton* UndergroundRideBtn;
  QComboBox* SourceFenceComboBox;
  QFrame* Panel1;
  QPushButton* MakeRoadsBtn;
  QPushButton* MakeHouse1Btn;
  QPushButton* MakeHouse2Btn;
  QPushButton* RepairVandalismBtn;
  QComboBox* DestFenceComboBox;
  QToolButton* EditFenceBtn;
  QCheckBox* EntranceCheckBox;
  QCheckBox* ExitCheckBox;
  SpinEdit* WaterHeightSpinEdit;
  QPushButton* WaterButton;
  // The "Park Map" tool window; hidden until ParkMapItem shows it.
  ParkMapWindow* ParkMap;

  void ShowHint();
  void ExitItemClick();
  void OpenItemClick();
  void SaveItemClick();
  void About1Click();
  void FormCreate();
  void StatusBarDrawPanel(QPainter& canvas, int panel, const PanelRect& rect);
  void FormCloseQuery(bool& canClose);
  void MakeRoadsBtnClick();
  void MakeHouse1BtnClick();
  void MakeHouse2BtnClick();
  void RepairVandalismBtnClick();
  void EditFenceBtnClick();
  void UndergroundRideBtnClick();
  void WaterButtonClick();
  void UndoItemClick();
  void RedoItemClick();
  void ParkMapItemClick();

  // MainWindowPort.
  std::optional<std::string> ExecuteOpenDialog() override;
  void SetOpenDialogFileName(const std::string& path) override;
  std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void ShowMessage(const std::string& text) override;
  void SetCaption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void SetSaveEnabled(bool enabled) override;
  void SetEditControlEnabled(EditControl control, bool enabled) override;
  void FillRideComboBox(const std::vector<RideListEntry>& entries) override;
  void ProcessPendingEvents() override;
  void UpdateProgress() override;
  void SetUndoRedo(bool canUndo, const std::string& undoCaption, bool canRedo,
                   const std::string& redoCaption) override;
  void ParkChanged() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateMenu();
  void CreateEditMenu();
  void CreateViewMenu();
  void CreateSpeedPanel(QWidget& client);
  void CreatePages(QWidget& client);
  void CreateRidesPage();
  void CreateSceneryPage();
  void CreateStatusBar(QWidget& client);
  void CreateDialogs();
  void FillRecentMenu();
  // Runs an open of the workflow; when it opened a file, the next Open starts there and the file
  // heads the recent files.
  template <class Open>
  void RunOpen(Open&& open);
  // Runs an edit of the workflow; when it changed the park, the map says how much.
  template <class Edit>
  void RunEdit(Edit&& edit);
  // The map's status line: what `step`, the edit just made, changed.
  void ShowEditResult(const EditStep& step);
  void CreateParkMap();
  void DescribeControls();
  void SetTabOrder();
  // The map marks the ride chosen in RideComboBox, or none while no entry is chosen.
  void ShowChosenRideOnMap();
  // The map shows what a water table at the spin edit's level would flood, until it is applied
  // or another park is opened.
  void PreviewWaterTable(int level);
  void EndWaterPreview();
  QWidget* EditControlWidget(EditControl control) const;

  QtDialogProvider qtDialogs_;
  DialogProvider& dialogs_;
  TAboutBox* aboutBox_ = nullptr;
  HintRouter* hints_ = nullptr;
  WindowSettings settings_;
  // Set when the workflow fills the ride list, which it does only for a file it has opened.
  bool opened_ = false;
  // Counts the workflow's reports of a changed park.
  int parkChanges_ = 0;
  bool placed_ = false;
  bool mapPlaced_ = false;
  Session session_;
  Workflow workflow_;
};

}  // namespace pomvale
