// Workflow: the window's open, save, close and edit handlers over one Session.
#include "workflow/workflow.h"

#include <optional>
#include <string_view>
#include <utility>

#include "edits/edits.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "workflow/park_io.h"

namespace pomvale {

namespace {

// The edits whose buttons act once per file, and those buttons.
struct OneShotEdit {
  std::string_view stepName;
  EditControl control;
};
constexpr OneShotEdit kOneShotEdits[] = {
    {kMakeRoadsStep, EditControl::kMakeRoadsBtn},
    {kMakeHouse1Step, EditControl::kMakeHouse1Btn},
    {kMakeHouse2Step, EditControl::kMakeHouse2Btn},
    {kRepairVandalismStep, EditControl::kRepairVandalismBtn},
};

std::optional<EditControl> OneShotControlOf(std::string_view stepName) {
  for (const OneShotEdit& edit : kOneShotEdits) {
    if (edit.stepName == stepName) return edit.control;
  }
  return std::nullopt;
}

}  // namespace

Workflow::Workflow(Session& session, MainWindowPort& window, FileSystem& files)
    : session_(session), window_(window), files_(files) {}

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

void Workflow::OpenItemClick() {
  if (session_.EditState == kUnsavedEdits && !window_.AskYesNo(kOpenQuestion, kQuestionTitle)) {
    return;
  }
  const std::optional<std::string> path = window_.ExecuteOpenDialog();
  if (!path) return;
  OpenFile(*path);
}

void Workflow::OpenFile(const std::string& path) {
  std::string message;
  std::optional<ValidatedFile> file = ReadSaveFile(files_, path, message);
  if (!file) {
    window_.ShowMessage(message);
    return;
  }

  // The whole file is decoded and checked before anything of the loaded park is replaced, so a
  // damaged file leaves the park and its unsaved edits as they were.
  window_.ProcessPendingEvents();
  window_.SetStatusText(kDecodingStatus);
  if (!DecodeSaveFile(
          *file, path, session_.Progress, [this] { window_.UpdateProgress(); }, message)) {
    window_.ShowMessage(message);
    return;
  }

  std::swap(session_.SaveData, file->bytes);
  session_.SaveData.Seek(session_.SaveData.Size());
  session_.FileName = path;
  window_.SetCaption(CaptionFor(session_.BaseCaption, path));
  window_.SetSaveEnabled(true);
  session_.EditState = kNoUnsavedEdits;
  session_.SaveVariant = file->variant;
  ReloadTileElements(session_.SaveData, *session_.TileElements);
  session_.RideList = FillRideList(session_.SaveData.Bytes());
  window_.FillRideComboBox(session_.RideList);
  for (EditControl control : kAllEditControls) window_.SetEditControlEnabled(control, true);
  session_.history.Clear();
  ShowUndoRedo();
  window_.ParkChanged();
}

void Workflow::SaveItemClick() {
  if (session_.EditState == kNoFileLoaded) return;
  const std::optional<std::string> path = window_.ExecuteSaveDialog(session_.FileName);
  if (!path) return;
  session_.FileName = *path;
  window_.SetCaption(CaptionFor(session_.BaseCaption, *path));
  StoreTileElements(session_.SaveData, *session_.TileElements);

  window_.ProcessPendingEvents();
  window_.SetStatusText(kEncodingStatus);
  std::string message;
  if (!WriteSaveFile(
          files_, *path, session_.SaveData.Bytes(), session_.SaveVariant, session_.Progress,
          [this] { window_.UpdateProgress(); }, message)) {
    window_.ShowMessage(message);
    return;
  }
  session_.EditState = kNoUnsavedEdits;
  session_.history.MarkSaved();
  window_.SetOpenDialogFileName(*path);
}

bool Workflow::FormCloseQuery() {
  if (session_.EditState != kUnsavedEdits) return true;
  return window_.AskYesNo(kCloseQuestion, kQuestionTitle);
}

template <class Edit>
void Workflow::RunEdit(const char* stepName, Edit&& edit) {
  window_.ProcessPendingEvents();
  window_.SetStatusText(kModifyingStatus);
  EditStep step{stepName, {}};
  edit(&step.changes);
  window_.SetStatusText("");
  FinishEdit(std::move(step));
}

void Workflow::FinishEdit(EditStep step) {
  session_.EditState = kUnsavedEdits;
  session_.history.Push(std::move(step));
  ShowUndoRedo();
  window_.ParkChanged();
}

void Workflow::MakeRoadsBtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit(kMakeRoadsStep, [this](ChangeLog* log) {
    MakeRoads(*session_.TileElements, log);
    window_.SetEditControlEnabled(EditControl::kMakeRoadsBtn, false);
  });
}

void Workflow::MakeHouse1BtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit(kMakeHouse1Step, [this](ChangeLog* log) {
    ConvertLargeScenery(*session_.TileElements, true, false, log);
    window_.SetEditControlEnabled(EditControl::kMakeHouse1Btn, false);
  });
}

void Workflow::MakeHouse2BtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit(kMakeHouse2Step, [this](ChangeLog* log) {
    ConvertLargeScenery(*session_.TileElements, false, true, log);
    window_.SetEditControlEnabled(EditControl::kMakeHouse2Btn, false);
  });
}

void Workflow::RepairVandalismBtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit(kRepairVandalismStep, [this](ChangeLog* log) {
    // Disabled before the edit runs, unlike the other one-shot buttons.
    window_.SetEditControlEnabled(EditControl::kRepairVandalismBtn, false);
    RepairVandalism(*session_.TileElements, log);
  });
}

void Workflow::EditFenceBtnClick(int sourceIndex, int destIndex) {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit(kEditFenceStep, [&](ChangeLog* log) {
    ConvertFences(*session_.TileElements, sourceIndex, destIndex + kGatedFenceOffset, log);
  });
}

void Workflow::UndergroundRideBtnClick(int selectedIndex, bool includeEntrance, bool includeExit) {
  if (session_.EditState == kNoFileLoaded) return;
  // With no ride chosen the slot would default to 0 and bury a ride nobody picked.
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= session_.RideList.size()) {
    return;
  }
  const std::uint8_t slot = RideSlotOfListIndex(session_.SaveData.Bytes(), selectedIndex);
  EditStep step{kUndergroundRideStep, {}};
  MakeRideUnderground(*session_.TileElements, slot, includeEntrance, includeExit, &step.changes);
  FinishEdit(std::move(step));
}

void Workflow::WaterButtonClick(int level) {
  if (session_.EditState == kNoFileLoaded) return;
  EditStep step{kWaterStep, {}};
  SetWaterTable(*session_.TileElements, level, &step.changes);
  FinishEdit(std::move(step));
}

void Workflow::Undo() {
  if (!session_.history.CanUndo()) return;
  const EditStep& step = session_.history.Undo(*session_.TileElements);
  if (const std::optional<EditControl> control = OneShotControlOf(step.name)) {
    window_.SetEditControlEnabled(*control, true);
  }
  FinishHistoryMove();
}

void Workflow::Redo() {
  if (!session_.history.CanRedo()) return;
  const EditStep& step = session_.history.Redo(*session_.TileElements);
  if (const std::optional<EditControl> control = OneShotControlOf(step.name)) {
    window_.SetEditControlEnabled(*control, false);
  }
  FinishHistoryMove();
}

void Workflow::FinishHistoryMove() {
  session_.EditState = session_.history.MatchesSaved() ? kNoUnsavedEdits : kUnsavedEdits;
  ShowUndoRedo();
  window_.ParkChanged();
}

void Workflow::ShowUndoRedo() {
  const EditHistory& history = session_.history;
  const bool canUndo = history.CanUndo();
  const bool canRedo = history.CanRedo();
  window_.SetUndoRedo(canUndo,
                      canUndo ? std::string(kUndoCaption) + " " + history.NextUndo().name
                              : std::string(kUndoCaption),
                      canRedo,
                      canRedo ? std::string(kRedoCaption) + " " + history.NextRedo().name
                              : std::string(kRedoCaption));
}

}  // namespace pomvale
