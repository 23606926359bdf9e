// The page's way into the core: PageEditor and the facts the page shows, bound for JavaScript.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "edits/edit_catalogue.h"
#include "edits/fence_types.h"
#include "edits/water_table.h"
#include "mapview/legend_entries.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "web/page_editor.h"
#include "workflow/park_io.h"
#include "workflow/workflow.h"

namespace pomvale::web {

namespace {

using emscripten::val;

// Bytes of the core handed to JavaScript as a copy that it owns (a typed array made from a view
// copies it), so that nothing it holds points into memory the core may move or free.
val CopyToJs(std::span<const std::uint8_t> bytes) {
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data()));
}

val Colour(const Rgb& rgb) {
  val colour = val::array();
  colour.call<void>("push", rgb.r);
  colour.call<void>("push", rgb.g);
  colour.call<void>("push", rgb.b);
  return colour;
}

const char* ShapeName(SwatchShape shape) {
  switch (shape) {
    case SwatchShape::kFill:
      return "fill";
    case SwatchShape::kGradient:
      return "gradient";
    case SwatchShape::kStripes:
      return "stripes";
    case SwatchShape::kInset:
      return "inset";
    case SwatchShape::kRing:
      return "ring";
  }
  return "fill";
}

// What the page shows that never changes: edit captions, fence lists, water levels, questions,
// the map's size and its legend.
val Facts() {
  val facts = val::object();
  val edits = val::array();
  for (const EditCatalogueEntry& edit : kEditCatalogue) {
    edits.call<void>("push", std::string(edit.caption));
  }
  facts.set("edits", edits);

  val plainFences = val::array();
  val gatedFences = val::array();
  for (int entry = 0; entry < kFenceListEntries; ++entry) {
    plainFences.call<void>("push", FenceTypeName(entry));
    gatedFences.call<void>("push", FenceTypeName(entry + kGatedFenceOffset));
  }
  facts.set("plainFences", plainFences);
  facts.set("gatedFences", gatedFences);

  // Level 0 is no water.
  facts.set("lowestWaterLevel", 0);
  facts.set("highestWaterLevel", kHighestWaterLevel);
  facts.set("openQuestion", std::string(kOpenQuestion));
  facts.set("closeQuestion", std::string(kCloseQuestion));
  facts.set("questionTitle", std::string(kQuestionTitle));
  facts.set("title", std::string(kApplicationTitle));
  facts.set("largestSaveFileSize", static_cast<double>(kLargestSaveFileSize));
  facts.set("mapColumns", kMapColumns);
  facts.set("mapRows", kMapRows);

  val legend = val::array();
  for (const LegendEntry& entry : LegendEntries()) {
    val item = val::object();
    item.set("words", entry.words);
    item.set("shape", std::string(ShapeName(entry.shape)));
    item.set("colour", Colour(entry.colour));
    item.set("second", Colour(entry.second));
    legend.call<void>("push", item);
  }
  facts.set("legend", legend);
  return facts;
}

std::string Open(PageEditor& editor, const std::string& name, const val& bytes) {
  return editor.Open(name, emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes));
}

// Sizes come from JavaScript as numbers; one that is no whole size is taken as too large.
std::string OpenBySize(PageEditor& editor, const std::string& name, double size) {
  const bool whole = size >= 0 && size < 1.8e19 && std::floor(size) == size;
  return editor.OpenBySize(
      name, whole ? static_cast<std::uint64_t>(size) : std::numeric_limits<std::uint64_t>::max());
}

// The saved file's bytes, or the sentence that says why there are none.
val Save(PageEditor& editor, const std::string& name) {
  const std::string message = editor.Save(name);
  if (!message.empty()) return val(message);
  val bytes = CopyToJs(editor.SavedBytes());
  editor.DropSaved();
  return bytes;
}

// Everything the page's controls show after a call.
val State(const PageEditor& editor) {
  const Session& session = editor.session();
  const PageWindow& window = editor.window();
  val state = val::object();
  state.set("editState", session.EditState);
  state.set("variant", session.SaveVariant == SaveVariant::kExpansion ? "expansion" : "base");
  state.set("fileName", session.FileName);
  state.set("caption", window.caption);
  state.set("status", window.status);
  state.set("saveEnabled", window.saveEnabled);
  val enabled = val::array();
  for (const EditCatalogueEntry& edit : kEditCatalogue) {
    enabled.call<void>("push", window.EditControlEnabled(edit.control));
  }
  state.set("editEnabled", enabled);
  state.set("canUndo", window.canUndo);
  state.set("undoCaption", window.undoCaption);
  state.set("canRedo", window.canRedo);
  state.set("redoCaption", window.redoCaption);
  val rides = val::array();
  for (const RideListEntry& entry : session.RideList) {
    val ride = val::object();
    ride.set("slot", entry.slot);
    ride.set("name", Windows1252ToUtf8(entry.name));
    rides.call<void>("push", ride);
  }
  state.set("rides", rides);
  return state;
}

val DrawMap(PageEditor& editor, int scale, int rideIndex, int previewLevel) {
  const CanvasPicture& picture = editor.DrawMap(scale, rideIndex, previewLevel);
  val result = val::object();
  result.set("width", picture.width);
  result.set("height", picture.height);
  result.set("rgba",
             val::global("Uint8ClampedArray")
                 .new_(emscripten::typed_memory_view(picture.rgba.size(), picture.rgba.data())));
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(pomvale_page) {
  emscripten::function("facts", &Facts);
  emscripten::class_<PageEditor>("Editor")
      .constructor<>()
      .function("open", &Open)
      .function("openBySize", &OpenBySize)
      .function("save", &Save)
      .function("state", &State)
      .function("runEdit", &PageEditor::RunEdit)
      .function("undo", &PageEditor::Undo)
      .function("redo", &PageEditor::Redo)
      .function("drawMap", &DrawMap)
      .function("hoverText", &PageEditor::HoverText);
}

}  // namespace pomvale::web
