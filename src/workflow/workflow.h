// Workflow: the open, edit, save and close cycle of the main window, free of any toolkit.
#pragma once

#include <string>

#include "edits/apply_edit.h"
#include "workflow/file_system.h"
#include "workflow/main_window_port.h"
#include "workflow/park_io.h"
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

// Each edit is undone and redone under its caption in the edit catalogue.
inline constexpr char kUndoCaption[] = "Undo";
inline constexpr char kRedoCaption[] = "Redo";

class Workflow {
 public:
  Workflow(Session& session, MainWindowPort& window, FileSystem& files = LocalFileSystem());

  // The window's creation: records `caption` as BaseCaption, EditState 0, saving and edits off.
  void FormCreate(const std::string& caption);

  // File menu and tool bar.
  void OpenItemClick();
  // Opens `path` exactly as if it had been chosen in the open dialog (no question asked).
  void OpenFile(const std::string& path);
  // Open with `path` in place of the dialog (a dropped file, a recent file): the same question
  // about unsaved edits first, then OpenFile.
  void OpenChosenFile(const std::string& path);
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

  // The Edit menu. Undo puts back the last edit and enables its button again if it acts once per
  // file; Redo applies the last undone edit again and disables that button again. Either sets
  // EditState to 1 when the grid is back to what was last opened or saved, and to 2 otherwise.
  // Nothing happens when there is nothing to undo or redo.
  void Undo();
  void Redo();

  Session& session() { return session_; }

 private:
  // Runs the edit and records it. Those that show "Modifying" first hand over pending events and
  // set the status word, and clear it afterwards; a one-shot edit disables its control.
  void RunEdit(const EditRequest& request);
  // Unsaved edits; `step` becomes the one to undo; the window hears of both.
  void FinishEdit(EditStep step);
  // After an undo or redo: EditState from the history, and the window hears of it.
  void FinishHistoryMove();
  // The window's part in an open or a save: events handed over and its status word shown just
  // before the codec runs, and the progress panel repainted at every report.
  CodecCallbacks Callbacks(const char* statusText);
  // Tells the window what Undo and Redo would do now.
  void ShowUndoRedo();
  // True when there are no unsaved edits or the user agrees to abandon them for another file.
  bool MayOpenAnother();

  Session& session_;
  MainWindowPort& window_;
  FileSystem& files_;
};

}  // namespace pomvale
