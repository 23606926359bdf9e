// Workflow: the open, edit, save and close cycle of the main window, free of any toolkit.
#pragma once

#include <string>

#include "workflow/file_system.h"
#include "workflow/main_window_port.h"
#include "workflow/session.h"

namespace pomvale {

inline constexpr char kApplicationTitle[] = "Pomvale";

inline constexpr char kOpenQuestion[] =
    "There are unsaved edits. Do you want to abandon them and load a new file?";
inline constexpr char kCloseQuestion[] = "There are unsaved edits. Do you want to abandon them?";
inline constexpr char kQuestionTitle[] = "Message Box";
inline constexpr char kDecodingStatus[] = "Decoding";
inline constexpr char kEncodingStatus[] = "Encoding";
inline constexpr char kModifyingStatus[] = "Modifying";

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
  // The step order of the five edits that show "Modifying": events, status word, `edit` (which
  // also disables its button, if any), empty status, unsaved edits.
  template <class Edit>
  void RunEdit(Edit&& edit);

  Session& session_;
  MainWindowPort& window_;
  FileSystem& files_;
};

}  // namespace pomvale
