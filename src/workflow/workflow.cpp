// Workflow: the window's open, save, close and edit handlers over one Session.
#include "workflow/workflow.h"

#include <utility>

#include "edits/edits.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "workflow/park_io.h"

namespace pomvale {

namespace {

// Fence lists: entry k of the gated list is fence type k + 16.
constexpr int kGatedFenceOffset = 16;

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
  LoadTileElements(session_.SaveData, *session_.TileElements);
  session_.RideList = FillRideList(session_.SaveData.Bytes());
  window_.FillRideComboBox(session_.RideList);
  for (EditControl control : kAllEditControls) window_.SetEditControlEnabled(control, true);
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
  window_.SetOpenDialogFileName(*path);
}

bool Workflow::FormCloseQuery() {
  if (session_.EditState != kUnsavedEdits) return true;
  return window_.AskYesNo(kCloseQuestion, kQuestionTitle);
}

template <class Edit>
void Workflow::RunEdit(Edit&& edit) {
  window_.ProcessPendingEvents();
  window_.SetStatusText(kModifyingStatus);
  edit();
  window_.SetStatusText("");
  session_.EditState = kUnsavedEdits;
}

void Workflow::MakeRoadsBtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit([this] {
    MakeRoads(*session_.TileElements);
    window_.SetEditControlEnabled(EditControl::kMakeRoadsBtn, false);
  });
}

void Workflow::MakeHouse1BtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit([this] {
    ConvertLargeScenery(*session_.TileElements, true, false);
    window_.SetEditControlEnabled(EditControl::kMakeHouse1Btn, false);
  });
}

void Workflow::MakeHouse2BtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit([this] {
    ConvertLargeScenery(*session_.TileElements, false, true);
    window_.SetEditControlEnabled(EditControl::kMakeHouse2Btn, false);
  });
}

void Workflow::RepairVandalismBtnClick() {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit([this] {
    // Disabled before the edit runs, unlike the other one-shot buttons.
    window_.SetEditControlEnabled(EditControl::kRepairVandalismBtn, false);
    RepairVandalism(*session_.TileElements);
  });
}

void Workflow::EditFenceBtnClick(int sourceIndex, int destIndex) {
  if (session_.EditState == kNoFileLoaded) return;
  RunEdit(
      [&] { ConvertFences(*session_.TileElements, sourceIndex, destIndex + kGatedFenceOffset); });
}

void Workflow::UndergroundRideBtnClick(int selectedIndex, bool includeEntrance, bool includeExit) {
  if (session_.EditState == kNoFileLoaded) return;
  // With no ride chosen the slot would default to 0 and bury a ride nobody picked.
  if (selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= session_.RideList.size()) {
    return;
  }
  const std::uint8_t slot = RideSlotOfListIndex(session_.SaveData.Bytes(), selectedIndex);
  MakeRideUnderground(*session_.TileElements, slot, includeEntrance, includeExit);
  session_.EditState = kUnsavedEdits;
}

void Workflow::WaterButtonClick(int level) {
  if (session_.EditState == kNoFileLoaded) return;
  SetWaterTable(*session_.TileElements, level);
  session_.EditState = kUnsavedEdits;
}

}  // namespace pomvale
