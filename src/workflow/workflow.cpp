// Workflow: the window's open, save, close and edit handlers over one Session.
#include "workflow/workflow.h"

#include <optional>
#include <utility>

#include "edits/fence_types.h"
#include "park/rides.h"
#include "workflow/park_io.h"

namespace pomvale {

Workflow::Workflow(Session& session, MainWindowPort& window, FileSystem& files)
    : session_(session), window_(window), files_(files) {}

// Puts session and window into the state where no file is loaded: saving and the edit controls
// stay off until OpenFile succeeds. The history is cleared before ShowUndoRedo reads it.
void Workflow::FormCreate(const std::string& caption) {
  session_.SaveData.Clear();
  window_.SetStatusText("");
  session_.BaseCaption = caption;
  session_.EditState = kNoFileLoaded;
  window_.SetSaveEnabled(false);
  for (EditControl control : kAllEditControls) window_.SetEditControlEnabled(control, false);
  session_.history.Clear();
  ShowUndoRedo();
}

// The question is put only when edits would be lost; otherwise the || ends at its left side and no
// dialog appears.
bool Workflow::MayOpenAnother() {
  return session_.EditState != kUnsavedEdits || window_.AskYesNo(kOpenQuestion, kQuestionTitle);
}

void Workflow::OpenItemClick() {
  if (!MayOpenAnother()) return;
  const std::optional<std::string> path = window_.ExecuteOpenDialog();
  if (!path) return;
  OpenFile(*path);
}

// For a path that is already known: the same question as OpenItemClick, without the file dialog.
void Workflow::OpenChosenFile(const std::string& path) {
  if (!MayOpenAnother()) return;
  OpenFile(path);
}

void Workflow::OpenFile(const std::string& path) {
  // The whole file is decoded and checked before anything of the loaded park is replaced, so a
  // damaged file leaves the park and its unsaved edits as they were.
  OpenResult opened = OpenSaveFile(files_, path, session_.Progress, Callbacks(kDecodingStatus));
  if (!opened.file) {
    window_.ShowMessage(opened.message);
    return;
  }
  // The decoded file is moved into the session, so opened.file is spent after this line. It has to
  // run before the window is filled, since the ride list and the undo state below are read from
  // the session.
  InstallOpenedFile(session_, std::move(*opened.file));
  window_.SetCaption(CaptionFor(session_.BaseCaption, path));
  window_.SetSaveEnabled(true);
  window_.FillRideComboBox(session_.RideList);
  // This also turns back on the one-shot controls that edits to the previous park had switched
  // off.
  for (EditControl control : kAllEditControls) window_.SetEditControlEnabled(control, true);
  ShowUndoRedo();
  window_.ParkChanged();
}

void Workflow::SaveItemClick() {
  if (session_.EditState == kNoFileLoaded) return;
  const std::optional<std::string> path = window_.ExecuteSaveDialog(session_.FileName);
  if (!path) return;
  const SaveResult saved = SaveSession(session_, files_, *path, Callbacks(kEncodingStatus));
  if (!saved.saved) {
    window_.ShowMessage(saved.message);
    return;
  }
  // Named only once written: a failed save must not leave the window naming a file that does
  // not exist, nor the next save dialog starting from it.
  session_.FileName = *path;
  window_.SetCaption(CaptionFor(session_.BaseCaption, *path));
  // Saved, but the file it replaced could not be kept: the player should know there is no backup.
  if (!saved.message.empty()) window_.ShowMessage(saved.message);
  window_.SetOpenDialogFileName(*path);
}

// Both callbacks hold this object and the bare statusText pointer, so neither may be called after
// the Workflow is gone, and the text must live as long as they do. The status text is set after
// pending events have run.
CodecCallbacks Workflow::Callbacks(const char* statusText) {
  return {[this, statusText] {
            window_.ProcessPendingEvents();
            window_.SetStatusText(statusText);
          },
          [this] { window_.UpdateProgress(); }};
}

// True lets the window close. The player is asked only while there are unsaved edits.
bool Workflow::FormCloseQuery() {
  if (session_.EditState != kUnsavedEdits) return true;
  return window_.AskYesNo(kCloseQuestion, kQuestionTitle);
}

// The common path of every edit button. The catalogue entry for the request's kind decides whether
// a status text is shown and whether the control is used up. ApplyEdit changes the grid in place
// and receives step.changes to fill, and the finished step then goes to the history so that Undo
// can reverse it.
void Workflow::RunEdit(const EditRequest& request) {
  if (session_.EditState == kNoFileLoaded) return;
  const EditCatalogueEntry& entry = CatalogueEntry(request.kind);
  if (entry.showsModifying) {
    window_.ProcessPendingEvents();
    window_.SetStatusText(kModifyingStatus);
  }
  // A one-shot control goes off before or after the edit, as its entry says. Either way Undo
  // switches it on again and Redo off.
  if (entry.oneShot == OneShot::kBeforeTheEdit) window_.SetEditControlEnabled(entry.control, false);
  EditStep step{request.kind, {}};
  ApplyEdit(*session_.TileElements, request, &step.changes);
  if (entry.oneShot == OneShot::kAfterTheEdit) window_.SetEditControlEnabled(entry.control, false);
  if (entry.showsModifying) window_.SetStatusText("");
  FinishEdit(std::move(step));
}

// The step must be pushed before ShowUndoRedo, which takes the button captions from the history.
void Workflow::FinishEdit(EditStep step) {
  session_.EditState = kUnsavedEdits;
  session_.history.Push(std::move(step));
  ShowUndoRedo();
  window_.ParkChanged();
}

void Workflow::MakeRoadsBtnClick() {
  RunEdit({.kind = EditKind::kMakeRoads});
}

void Workflow::MakeHouse1BtnClick() {
  RunEdit({.kind = EditKind::kSphinxToHouse});
}

void Workflow::MakeHouse2BtnClick() {
  RunEdit({.kind = EditKind::kMineShaftToHouse});
}

void Workflow::RepairVandalismBtnClick() {
  RunEdit({.kind = EditKind::kRepairVandalism});
}

// Only the destination is shifted: its index 0 stands for fence type kGatedFenceOffset, while the
// source index is passed on as it is.
void Workflow::EditFenceBtnClick(int sourceIndex, int destIndex) {
  RunEdit({.kind = EditKind::kConvertFences,
           .fenceSource = sourceIndex,
           .fenceDest = destIndex + kGatedFenceOffset});
}

void Workflow::UndergroundRideBtnClick(int selectedIndex, bool includeEntrance, bool includeExit) {
  // RunEdit makes the same test, but too late for this handler: the ride slot is looked up in the
  // save data while the request is still being built.
  if (session_.EditState == kNoFileLoaded) return;
  // With no ride chosen the slot would default to 0 and bury a ride nobody picked.
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= session_.RideList.size()) {
    return;
  }
  // The selected index is a position in the ride list, not a slot in the save, so it is translated
  // through the save's bytes first.
  RunEdit({.kind = EditKind::kMakeUnderground,
           .rideSlot = RideSlotOfListIndex(session_.SaveData.Bytes(), selectedIndex),
           .includeEntrance = includeEntrance,
           .includeExit = includeExit});
}

void Workflow::WaterButtonClick(int level) {
  RunEdit({.kind = EditKind::kWaterTable, .waterLevel = level});
}

// The history changes the grid back and returns the step it undid, whose kind leads to the control
// to switch on again.
void Workflow::Undo() {
  if (!session_.history.CanUndo()) return;
  const EditCatalogueEntry& entry =
      CatalogueEntry(session_.history.Undo(*session_.TileElements).kind);
  if (entry.oneShot != OneShot::kNo) window_.SetEditControlEnabled(entry.control, true);
  FinishHistoryMove();
}

// The mirror of Undo: the edit is in force again, so its one-shot control goes off.
void Workflow::Redo() {
  if (!session_.history.CanRedo()) return;
  const EditCatalogueEntry& entry =
      CatalogueEntry(session_.history.Redo(*session_.TileElements).kind);
  if (entry.oneShot != OneShot::kNo) window_.SetEditControlEnabled(entry.control, false);
  FinishHistoryMove();
}

// Unlike a new edit, a move through the history can end at the saved state. After two edits and a
// save, one Undo gives kUnsavedEdits and the Redo after it gives kNoUnsavedEdits.
void Workflow::FinishHistoryMove() {
  session_.EditState = session_.history.MatchesSaved() ? kNoUnsavedEdits : kUnsavedEdits;
  ShowUndoRedo();
  window_.ParkChanged();
}

void Workflow::ShowUndoRedo() {
  const EditHistory& history = session_.history;
  const bool canUndo = history.CanUndo();
  const bool canRedo = history.CanRedo();
  const auto caption = [](const char* verb, const EditStep& step) {
    return std::string(verb) + " " + std::string(CatalogueEntry(step.kind).caption);
  };
  // NextUndo and NextRedo are asked only when there is such a step; otherwise the button shows the
  // bare verb. With a step, the verb is followed by a space and the caption of that edit's
  // catalogue entry.
  window_.SetUndoRedo(canUndo, canUndo ? caption(kUndoCaption, history.NextUndo()) : kUndoCaption,
                      canRedo, canRedo ? caption(kRedoCaption, history.NextRedo()) : kRedoCaption);
}

}  // namespace pomvale
