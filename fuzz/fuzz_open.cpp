// Fuzz target: the whole open path, every edit and the save path, as the window runs them.
//
// The input is read by ReadOpenInput (open_input.h): parameter bytes, then a file, a packet area,
// an image or a park description. A refused file must leave the session as it was; an accepted
// one is loaded, edited and saved, and the saved file must decode to the stored image.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "edit_checks.h"
#include "edits/edits.h"
#include "history/edit_history.h"
#include "memory_file_system.h"
#include "open_input.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "require.h"
#include "support/reference_model.h"
#include "support/scripted_window.h"
#include "workflow/park_io.h"
#include "workflow/session.h"
#include "workflow/workflow.h"

namespace {

using namespace pomvale;
using namespace pomvale::fuzzing;
using namespace pomvale::test;

constexpr char kOpenPath[] = "parks/opened.SV4";

constexpr TTileElement kPreviousElement{{0x3C, 0x80, 1, 2, 3, 4, 5, 6}};

struct Harness {
  Session session;
  ScriptedWindow window{session.Progress};
  MemoryFileSystem files;
  Workflow workflow{session, window, files};
  Harness() {
    workflow.FormCreate(kApplicationTitle);
    ResetWindow();
  }

  // A window that has seen nothing yet, which holds every progress report to the range 0 to 1.
  void ResetWindow() {
    window = ScriptedWindow(session.Progress);
    window.onCall = [this](const std::string& call) {
      if (call != "UpdateProgress()") return;
      POMVALE_REQUIRE(window.progressSeen.back() >= 0.0f && window.progressSeen.back() <= 1.0f);
    };
  }

  // Stands in for a park opened and edited before: what a refused open must leave alone.
  void LoadPreviousPark() {
    session.SaveData.Assign({'p', 'r', 'e', 'v'});
    session.RideList = {RideListEntry{7, "previous ride"}};
    session.FileName = "previous.SV4";
    session.EditState = kUnsavedEdits;
    session.SaveVariant = SaveVariant::kExpansion;
    // Only a state that opens and edits can leave: nothing after any tile's flagged element, and
    // the session knows each tile's count of elements.
    std::memset(session.TileElements.get(), 0, sizeof(TileElementGrid));
    (*session.TileElements)[0][0][0] = kPreviousElement;
    (*session.TileElements)[127][127][63] = kPreviousElement;
    for (int index = 0; index < kTileCount; ++index) {
      session.gridLengths[index] = static_cast<std::uint8_t>(
          TileLength((*session.TileElements)[index / kMapColumns][index % kMapColumns]));
    }
  }

  // Frees all that a run allocated, so that each run frees what it allocates and the fuzzer's
  // leak check has nothing to chase.
  void ReleaseAll() {
    session.SaveData = MemoryStream();
    session.RideList = {};
    session.FileName = std::string();
    files.files.clear();
    ResetWindow();
  }
};

// Releases the harness's allocations however a run ends.
struct ReleaseAtExit {
  Harness& harness;
  ~ReleaseAtExit() { harness.ReleaseAll(); }
};

// What a refused open must leave exactly as it was.
struct SessionSnapshot {
  std::uint8_t editState;
  SaveVariant variant;
  std::string fileName;
  const std::uint8_t* imageBytes;
  std::vector<std::uint8_t> image;
  std::vector<RideListEntry> rideList;

  explicit SessionSnapshot(const Session& session)
      : editState(session.EditState),
        variant(session.SaveVariant),
        fileName(session.FileName),
        imageBytes(session.SaveData.Bytes().data()),
        image(session.SaveData.Bytes().begin(), session.SaveData.Bytes().end()),
        rideList(session.RideList) {}

  bool Matches(const Session& session) const {
    const TileElementGrid& grid = *session.TileElements;
    return editState == session.EditState && variant == session.SaveVariant &&
           fileName == session.FileName && imageBytes == session.SaveData.Bytes().data() &&
           image == session.SaveData.Buffer() && rideList == session.RideList &&
           grid[0][0][0] == kPreviousElement && grid[127][127][63] == kPreviousElement;
  }
};

bool Opens(const std::vector<std::uint8_t>& image) {
  return ModelCheckMap(image).verdict == ModelMapVerdict::kSound && image.size() >= kRideTableEnd;
}

void RequireDecoderAgreesWithModel(const std::vector<std::uint8_t>& file,
                                   const ModelDecoded& model) {
  MemoryStream stream(file);
  float progress = 0.5f;
  std::size_t reports = 0;
  const std::uint32_t trailer = DecodeSave(stream, progress, [&] {
    POMVALE_REQUIRE(progress >= 0.0f && progress <= 1.0f);
    ++reports;
  });
  POMVALE_REQUIRE(stream.Buffer() == model.image);
  POMVALE_REQUIRE(stream.Position() == model.image.size());
  POMVALE_REQUIRE(trailer == model.trailer);
  POMVALE_REQUIRE(progress == 0.0f);
  POMVALE_REQUIRE(reports == model.packets / kPacketsPerDecodeReport);
}

constexpr Tile kEmptyTile{};

// Each tile holds its list from the image in slots 0 to n - 1 and zeros after it.
void RequireGridHoldsMap(const TileElementGrid& grid, std::span<const std::uint8_t> image) {
  std::size_t at = kMapRegionOffset;
  for (const TileRow& row : grid) {
    for (const Tile& tile : row) {
      const std::size_t length = TileElementsOf(tile).size() * sizeof(TTileElement);
      POMVALE_REQUIRE(at + length <= image.size());
      POMVALE_REQUIRE(std::memcmp(tile.data(), image.data() + at, length) == 0);
      const auto* rest = reinterpret_cast<const std::uint8_t*>(tile.data()) + length;
      POMVALE_REQUIRE(std::memcmp(rest, kEmptyTile.data(), sizeof(Tile) - length) == 0);
      at += length;
    }
  }
  POMVALE_REQUIRE(at == ModelCheckMap(image).regionEnd);
}

void RequireRideListMatchesTable(std::span<const std::uint8_t> image,
                                 const std::vector<RideListEntry>& list) {
  std::size_t next = 0;
  for (int slot = 0; slot < kRideSlots; ++slot) {
    const std::size_t at = kRideTableOffset + kRideSlotSize * static_cast<std::size_t>(slot);
    if (image[at] == kEmptyRideType) continue;
    POMVALE_REQUIRE(next < list.size());
    const RideListEntry& entry = list[next];
    POMVALE_REQUIRE(entry.slot == slot);
    POMVALE_REQUIRE(RideSlotOfListIndex(image, static_cast<int>(next)) == slot);
    const unsigned nameId = image[at + 34] | unsigned{image[at + 35]} << 8;
    if ((nameId & 0x8000) != 0) {
      const std::size_t nameAt = kCustomNameTableOffset + kCustomNameEntrySize * (nameId & 0x3FF);
      const auto* name = reinterpret_cast<const char*>(image.data() + nameAt);
      POMVALE_REQUIRE(entry.name == std::string(name, strnlen(name, kCustomNameEntrySize)));
    } else {
      POMVALE_REQUIRE(entry.name ==
                      RideTypeName(image[at]) + " " + std::to_string(unsigned{image[at + 38]}));
    }
    ++next;
  }
  POMVALE_REQUIRE(next == list.size());
  POMVALE_REQUIRE(RideSlotOfListIndex(image, -1) == 0);
  POMVALE_REQUIRE(RideSlotOfListIndex(image, static_cast<int>(list.size())) == 0);
}

// Runs the chosen edits, checks each one's log and what it promises, and undoes and redoes them
// all from their logs to prove that the logs name every change.
void RunEdits(TileElementGrid& grid, std::uint8_t mask, EditRequest request) {
  const auto before = std::make_unique<TileElementGrid>(grid);
  std::vector<ChangeLog> logs;
  for (int kind = 0; kind < kEditKinds; ++kind) {
    if ((mask >> kind & 1) != 0) {
      request.kind = static_cast<EditKind>(kind);
      logs.push_back(RunCheckedEdit(grid, request));
    }
  }

  for (auto log = logs.rbegin(); log != logs.rend(); ++log) {
    for (auto change = log->rbegin(); change != log->rend(); ++change) {
      POMVALE_REQUIRE(ElementAt(grid, change->index) == change->after);
      ElementAt(grid, change->index) = change->before;
    }
  }
  POMVALE_REQUIRE(std::memcmp(&grid, before.get(), sizeof(TileElementGrid)) == 0);
  for (const ChangeLog& log : logs) {
    for (const ElementChange& change : log) ElementAt(grid, change.index) = change.after;
  }
}

// Saves through the window's handler and checks the file against the stored image.
void SaveAndReopen(Harness& harness, const std::string& target,
                   const std::vector<std::uint8_t>& openedImage) {
  Session& session = harness.session;
  harness.window.saveDialogPaths.push_back(target);
  session.EditState = kUnsavedEdits;
  harness.workflow.SaveItemClick();
  POMVALE_REQUIRE(harness.window.messages.empty());
  POMVALE_REQUIRE(session.EditState == kNoUnsavedEdits);
  POMVALE_REQUIRE(session.FileName == target);

  // The store wrote the edited grid and nothing else.
  const std::span<const std::uint8_t> stored = session.SaveData.Bytes();
  POMVALE_REQUIRE(stored.size() == openedImage.size());
  RequireGridHoldsMap(*session.TileElements, stored);
  const std::size_t regionEnd = ModelCheckMap(openedImage).regionEnd;
  POMVALE_REQUIRE(std::memcmp(stored.data(), openedImage.data(), kMapRegionOffset) == 0);
  POMVALE_REQUIRE(std::memcmp(stored.data() + regionEnd, openedImage.data() + regionEnd,
                              stored.size() - regionEnd) == 0);

  const std::vector<std::uint8_t>& written = harness.files.files.at(target);
  const std::vector<std::uint8_t> sealed = ModelSealedImage(stored, session.SaveVariant);
  const ModelDecoded decoded = ModelDecode(written);
  POMVALE_REQUIRE(decoded.endsAtTrailer);
  POMVALE_REQUIRE(decoded.image == sealed);
  const bool td4 = ModelIsTd4Target(target);
  const std::optional<SaveVariant> accepted = ValidateSave(std::span(written));
  POMVALE_REQUIRE(accepted == (td4 ? std::nullopt : std::optional(session.SaveVariant)));
  if (td4) return;

  const SaveVariant variant = session.SaveVariant;
  harness.workflow.OpenFile(target);
  if (!Opens(sealed)) {
    POMVALE_REQUIRE(harness.window.messages.size() == 1);
    return;
  }
  POMVALE_REQUIRE(harness.window.messages.empty());
  POMVALE_REQUIRE(session.SaveData.Buffer() == sealed);
  POMVALE_REQUIRE(session.SaveVariant == variant);
  RequireGridHoldsMap(*session.TileElements, session.SaveData.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness& harness = *new Harness;
  const ReleaseAtExit release{harness};
  Session& session = harness.session;
  harness.LoadPreviousPark();

  const OpenInput input = ReadOpenInput(std::span(data, size));
  const std::optional<SaveVariant> variant = ModelValidate(input.file);
  POMVALE_REQUIRE(ValidateSave(std::span(input.file)) == variant);
  const ModelDecoded model = ModelDecode(input.file);
  RequireDecoderAgreesWithModel(input.file, model);

  harness.files.files[kOpenPath] = input.file;
  const SessionSnapshot snapshot(session);
  harness.workflow.OpenFile(kOpenPath);
  if (!variant || !Opens(model.image)) {
    POMVALE_REQUIRE(harness.window.messages.size() == 1);
    const std::string quotedName = "\"" + FileNameWithoutFolder(kOpenPath) + "\"";
    POMVALE_REQUIRE(harness.window.messages[0].find(quotedName) != std::string::npos);
    POMVALE_REQUIRE(snapshot.Matches(session));
    return 0;
  }

  POMVALE_REQUIRE(harness.window.messages.empty());
  POMVALE_REQUIRE(session.EditState == kNoUnsavedEdits);
  POMVALE_REQUIRE(session.SaveVariant == *variant);
  POMVALE_REQUIRE(session.FileName == kOpenPath);
  POMVALE_REQUIRE(session.SaveData.Buffer() == model.image);
  RequireGridHoldsMap(*session.TileElements, session.SaveData.Bytes());
  RequireRideListMatchesTable(session.SaveData.Bytes(), session.RideList);

  // A store straight after the load gives back the image byte for byte.
  MemoryStream restored(session.SaveData.Buffer());
  StoreTileElements(restored, *session.TileElements);
  POMVALE_REQUIRE(restored.Buffer() == model.image);

  RunEdits(*session.TileElements, input.editMask, input.editValues);
  SaveAndReopen(harness, input.saveTarget, model.image);
  return 0;
}
