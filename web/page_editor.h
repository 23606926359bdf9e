// PageEditor: one park session for the browser page, driven through the window's own workflow.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "edits/edit_catalogue.h"
#include "web/page_file_system.h"
#include "web/page_window.h"
#include "workflow/session.h"
#include "workflow/workflow.h"

namespace pomvale::web {

// A map picture ready for a canvas: four bytes (red, green, blue, opaque alpha) per pixel.
struct CanvasPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class PageEditor {
 public:
  PageEditor();

  // Opens `bytes` as the file `name`. Returns the empty text, or the sentence that says why the
  // file was refused; then the park loaded before stays as it was.
  std::string Open(const std::string& name, std::vector<std::uint8_t> bytes);
  // Opens the file `name` of `size` bytes without its bytes, for a file too large for the page
  // to copy: the open refuses it by its size, with its sentence.
  std::string OpenBySize(const std::string& name, std::uint64_t size);

  // Saves the park as `name` (whose extension decides the trailer, as on disk). Returns the
  // empty text with the file's bytes in SavedBytes(), or the sentence that says why not.
  std::string Save(const std::string& name);
  std::span<const std::uint8_t> SavedBytes() const;
  // Lets go of the saved bytes once the page has them.
  void DropSaved() { files_.DropWritten(); }

  // Runs edit `index` of the edit catalogue as its control would, unless the control is disabled.
  // The values are those of the page's controls: the two fence lists' entries, the water level,
  // and the ride list's entry with its two check boxes; each edit reads only its own. An index
  // out of range does nothing.
  void RunEdit(int index, int first, int second, bool includeEntrance, bool includeExit);
  void Undo() { workflow_.Undo(); }
  void Redo() { workflow_.Redo(); }

  // The park map at `scale` pixels per tile; `rideIndex` (an entry of the ride list, or -1)
  // stands out and `previewLevel` (or -1 for none) shows the land a water table would flood.
  const CanvasPicture& DrawMap(int scale, int rideIndex, int previewLevel);
  // What the tile at `column`, `row` holds, or the empty text outside the map or with no park.
  std::string HoverText(int column, int row) const;

  const Session& session() const { return session_; }
  const PageWindow& window() const { return window_; }

 private:
  Session session_;
  PageFileSystem files_;
  PageWindow window_;
  Workflow workflow_;
  std::string savedName_;
  CanvasPicture picture_;
};

}  // namespace pomvale::web
