// The page's park session: open, edit, undo, save and draw through the shared core.
#include "web/page_editor.h"

#include <utility>

#include "mapview/hover_text.h"
#include "park/tile_elements.h"
#include "render/map_render.h"

namespace pomvale::web {

PageEditor::PageEditor() : workflow_(session_, window_, files_) {
  // A download replaces nothing on the page's side; what the browser does with it is its own.
  session_.keepBackups = false;
  workflow_.FormCreate(kApplicationTitle);
}

std::string PageEditor::Open(const std::string& name, std::vector<std::uint8_t> bytes) {
  files_.Hand(name, std::move(bytes));
  workflow_.OpenFile(name);
  // A file refused before it was read is not kept.
  files_.DropHanded();
  return window_.TakeMessage();
}

std::string PageEditor::OpenBySize(const std::string& name, std::uint64_t size) {
  // Only a size is on hand, so a read of this name fails even if the size were accepted.
  files_.Announce(name, size);
  workflow_.OpenFile(name);
  files_.DropHanded();
  return window_.TakeMessage();
}

std::string PageEditor::Save(const std::string& name) {
  // Dropped first, so that after a failed save SavedBytes is empty and does not show the previous
  // file.
  files_.DropWritten();
  savedName_ = name;
  window_.ChooseSaveName(name);
  workflow_.SaveItemClick();
  return window_.TakeMessage();
}

std::span<const std::uint8_t> PageEditor::SavedBytes() const {
  // A view into `files_`, good until the next Save or DropSaved.
  return files_.Written(savedName_);
}

void PageEditor::RunEdit(int index, int first, int second, bool includeEntrance, bool includeExit) {
  if (index < 0 || static_cast<std::size_t>(index) >= kEditCatalogue.size()) return;
  const EditCatalogueEntry& edit = kEditCatalogue[static_cast<std::size_t>(index)];
  // The handlers are called directly, so the control's state has to be checked here.
  if (!window_.EditControlEnabled(edit.control)) return;
  switch (edit.kind) {
    case EditKind::kMakeRoads:
      workflow_.MakeRoadsBtnClick();
      break;
    case EditKind::kSphinxToHouse:
      workflow_.MakeHouse1BtnClick();
      break;
    case EditKind::kMineShaftToHouse:
      workflow_.MakeHouse2BtnClick();
      break;
    case EditKind::kRepairVandalism:
      workflow_.RepairVandalismBtnClick();
      break;
    case EditKind::kConvertFences:
      workflow_.EditFenceBtnClick(first, second);
      break;
    case EditKind::kWaterTable:
      workflow_.WaterButtonClick(first);
      break;
    case EditKind::kMakeUnderground:
      workflow_.UndergroundRideBtnClick(first, includeEntrance, includeExit);
      break;
  }
}

const CanvasPicture& PageEditor::DrawMap(int scale, int rideIndex, int previewLevel) {
  MapRenderOptions options;
  options.scale = scale;
  // The renderer wants a slot, not a list position: with slots 0 and 9 listed, index 1 highlights
  // 9.
  if (rideIndex >= 0 && static_cast<std::size_t>(rideIndex) < session_.RideList.size()) {
    options.highlightRide = session_.RideList[static_cast<std::size_t>(rideIndex)].slot;
  }
  if (previewLevel >= 0) options.previewWaterLevel = previewLevel;
  const MapPicture picture = RenderParkMap(*session_.TileElements, options);

  picture_.width = picture.width;
  picture_.height = picture.height;
  const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
  picture_.rgba.resize(pixels * 4);
  // Widens three bytes to four: pixel 2 is read from bytes 6 to 8 and written to 8 to 11.
  for (std::size_t i = 0; i < pixels; ++i) {
    picture_.rgba[i * 4] = picture.rgb[i * 3];
    picture_.rgba[i * 4 + 1] = picture.rgb[i * 3 + 1];
    picture_.rgba[i * 4 + 2] = picture.rgb[i * 3 + 2];
    picture_.rgba[i * 4 + 3] = 255;
  }
  return picture_;
}

std::string PageEditor::HoverText(int column, int row) const {
  if (session_.EditState == kNoFileLoaded) return {};
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return {};
  // The grid is indexed row first. The qualifier is needed because this method hides the free
  // function of the same name.
  return pomvale::HoverText((*session_.TileElements)[row][column], TileCoord{column, row});
}

}  // namespace pomvale::web
