// Workflow: the open, edit, save and close cycle of the main window, free of any toolkit.
#pragma once

#include <string>

#include "workflow/file_system.h"
#include "workflow/main_window_port.h"
#include "workflow/session.h"

namespace pomvale {

inline constexpr char kApplicationTitle[] = "Pomvale";

class Workflow {
 public:
  Workflow(Session& session, MainWindowPort& window, FileSystem& files = LocalFileSystem());

  // The window's creation: records `caption` as BaseCaption, EditState 0, saving and edits off.
  void FormCreate(const std::string& caption);

  // File menu and tool bar.
  void OpenItemClick();
  // Opens `path` exactly as if it had been chosen in the open dialog (no question asked).
  void OpenFile(const std::string& path);
  void SaveItemClick();
  // True when the window may close.
  bool FormCloseQuery();

  // The seven edit buttons; the window passes its controls' values.
  void MakeRoadsBtnClick();
  void MakeHouse1BtnClick();
  void MakeHouse2BtnClick();
  void RepairVandalismBtnClick();
  void EditFenceBtnClick(int sourceIndex, int destIndex);
  // `selectedIndex` is RideComboBox's selected entry, -1 when none.
  void UndergroundRideBtnClick(int selectedIndex, bool includeEntrance, bool includeExit);
  void WaterButtonClick(int level);

  Session& session() { return session_; }

 private:
  Session& session_;
  MainWindowPort& window_;
  FileSystem& files_;
};

}  // namespace pomvale
