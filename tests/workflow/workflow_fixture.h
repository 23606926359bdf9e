// WorkflowFixture: a session, a scripted window and a temp folder of save files for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "failing_file_system.h"
#include "support/park_builder.h"
#include "support/scripted_window.h"
#include "support/temp_folder.h"
#include "workflow/workflow.h"

namespace pomvale::test {

// A small park with one of everything the edits change: a qualifying tarmac path with a
// vandalised object, a Sphinx, a mine shaft, a fence, and the track of two rides (slots 0 and 9,
// listed in that order).
inline ParkBuilder EditablePark() {
  ParkBuilder park;
  park.SetTile(1, 1, {Surface(14, 14), Path(16, 0x09, 0x30)})
      .SetTile(2, 2, {Surface(14, 14), LargeScenery(2)})
      .SetTile(3, 3, {Surface(14, 14), LargeScenery(9)})
      .SetTile(4, 4, {Surface(14, 14), Fence(0, 1, 0, 2)})
      .SetTile(5, 5, {Surface(14, 14), Track(9, 20, 24)})
      .SetTile(6, 6, {Surface(14, 14), Track(0, 20, 24)})
      .AddRide(0, 1, 1)
      .AddNamedRide(9, 2, 0, "Big Wheel");
  return park;
}

inline std::vector<std::uint8_t> GridBytes(const TileElementGrid& grid) {
  std::vector<std::uint8_t> bytes(sizeof(TileElementGrid));
  std::memcpy(bytes.data(), &grid, bytes.size());
  return bytes;
}

// Everything an open or a save may replace.
struct SessionSnapshot {
  std::vector<std::uint8_t> saveData;
  std::vector<std::uint8_t> grid;
  std::string fileName;
  std::uint8_t editState;
  SaveVariant variant;
  std::vector<RideListEntry> rides;
  bool canUndo;
  bool canRedo;
  friend bool operator==(const SessionSnapshot&, const SessionSnapshot&) = default;
};

inline SessionSnapshot Snapshot(const Session& session) {
  return {{session.SaveData.Bytes().begin(), session.SaveData.Bytes().end()},
          GridBytes(*session.TileElements),
          session.FileName,
          session.EditState,
          session.SaveVariant,
          session.RideList,
          session.history.CanUndo(),
          session.history.CanRedo()};
}

class WorkflowFixture : public ::testing::Test {
 protected:
  WorkflowFixture() { workflow.FormCreate("Pomvale"); }

  // Writes a save of `park` into the temp folder and returns its path.
  std::string WriteSave(const std::string& name, const ParkBuilder& park,
                        SaveVariant variant = SaveVariant::kExpansion) {
    const std::string path = folder / name;
    WriteFileBytes(path, park.BuildSave(variant));
    return path;
  }

  // An expansion save whose image keeps the builder's inner checksum field as it stands, so that
  // a test can tell whether anything refreshed it in the session's image.
  std::string WriteStaleExpansionSave(const std::string& name, const ParkBuilder& park) {
    std::vector<std::uint8_t> bytes = park.BuildSave(SaveVariant::kBase);
    const std::size_t at = bytes.size() - kTrailerSize;
    const std::uint32_t trailer = ReadLittleEndian32(bytes, at) - kBaseAddend + kExpansionAddend;
    for (std::size_t i = 0; i < kTrailerSize; ++i) {
      bytes[at + i] = static_cast<std::uint8_t>(trailer >> (8 * i));
    }
    const std::string path = folder / name;
    WriteFileBytes(path, bytes);
    return path;
  }

  // Opens `path` through the menu, answering `answer` if asked.
  void Open(const std::string& path, bool answer = true) {
    window.answers.push_back(answer);
    window.openDialogPaths.push_back(path);
    workflow.OpenItemClick();
    window.answers.clear();
  }

  // Saves to `path` through the menu.
  void Save(const std::string& path) {
    window.saveDialogPaths.push_back(path);
    workflow.SaveItemClick();
  }

  TempFolder folder;
  Session session;
  ScriptedWindow window{session.Progress};
  FailingFileSystem files;
  Workflow workflow{session, window, files};
};

}  // namespace pomvale::test
