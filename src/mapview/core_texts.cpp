// Translations of the core's texts. Texts that carry a file name or numbers are matched by their
// fixed parts, and what varies is put back into the translated text.
#include "mapview/core_texts.h"

#include <QRegularExpression>
#include <array>

#include "edits/fence_types.h"
#include "workflow/workflow.h"

namespace pomvale {

namespace {

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// The length is passed along because a string_view need not end in a null character; the bytes are
// read as UTF-8.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A core text pattern: `english` with its varying parts as groups, and the translation that
// takes them as %1, %2, ... in the same order.
struct Pattern {
  // A pattern needs one to three capturing groups; Translated picks its arg call by their count,
  // so a further group written just for grouping must be non-capturing.
  QRegularExpression english;
  QString translated;
};

// All parts go in at once, so that a file name holding "%2" stays as it is.
QString Translated(const Pattern& pattern, const QRegularExpressionMatch& match) {
  // The count is that of the pattern, not of the match, so a given row of the table takes the same
  // branch whatever its text holds. One arg call with several strings replaces its markers in a
  // single pass; chained calls would look for markers again inside text just put in.
  switch (pattern.english.captureCount()) {
    case 3:
      return pattern.translated.arg(match.captured(1), match.captured(2), match.captured(3));
    case 2:
      return pattern.translated.arg(match.captured(1), match.captured(2));
    default:
      return pattern.translated.arg(match.captured(1));
  }
}

QRegularExpression Matching(const char* english) {
  return QRegularExpression(QString::fromLatin1(english));
}

}  // namespace

QString CoreTexts::EditCaption(EditKind kind) {
  switch (kind) {
    case EditKind::kMakeRoads:
      return tr("Convert double wide tarmac paths to roads");
    case EditKind::kSphinxToHouse:
      return tr("Convert Sphinx to house");
    case EditKind::kMineShaftToHouse:
      return tr("Convert mine shaft to house");
    case EditKind::kRepairVandalism:
      return tr("Repair Vandalized objects");
    case EditKind::kConvertFences:
      return tr("Convert Fences");
    case EditKind::kWaterTable:
      return tr("Water Table");
    case EditKind::kMakeUnderground:
      return tr("Make Underground");
  }
  // Reached by a kind without a case above: it shows the catalogue's English caption rather than
  // nothing.
  return FromView(CatalogueEntry(kind).caption);
}

QString CoreTexts::FenceName(int code) {
  // The position is the fence-type code, so the order has to stay that of kPlainFenceNames. The
  // array is built on every call, so the names follow the translator installed at that moment; a
  // static one would keep the first language.
  const std::array<QString, kFenceListEntries> plain = {
      tr("mesh fence"),       tr("hedge"),           tr("white railing"),
      tr("wood panel fence"), tr("barb wire fence"), tr("railing"),
      tr("brick wall"),       tr("stone wall"),      tr("conifer hedge")};
  if (code >= 0 && code < kFenceListEntries) return plain[static_cast<std::size_t>(code)];
  // Code 20 gives 4, so "barb wire fence" goes into the gated text; codes 9 to 15 give a negative
  // value and end at the numbered text, as do codes from 25 up.
  const int gated = code - kGatedFenceOffset;
  if (gated >= 0 && gated < kFenceListEntries) {
    return tr("%1 with gate").arg(plain[static_cast<std::size_t>(gated)]);
  }
  return tr("fence type %1").arg(code);
}

// Tries whole texts first, then Undo and Redo captions, then patterns with varying parts; the
// first hit returns.
QString CoreTexts::Message(const std::string& english) {
  const QString text = FromStd(english);
  if (english == kOpenQuestion) {
    return tr("There are unsaved edits. Do you want to abandon them and load a new file?");
  }
  if (english == kCloseQuestion) return tr("There are unsaved edits. Do you want to abandon them?");
  if (english == kQuestionTitle) return tr("Message Box");
  if (english == kDecodingStatus) return tr("Decoding");
  if (english == kEncodingStatus) return tr("Encoding");
  if (english == kModifyingStatus) return tr("Modifying");
  if (english == kUndoCaption) return tr("Undo");
  if (english == kRedoCaption) return tr("Redo");
  // The comparison uses the catalogue's English caption, while the translated one from EditCaption
  // goes into %1. The text must be the word, one space and the caption exactly, so "Undo Water
  // Table" can match here, while a bare "Undo" was already answered above.
  for (const auto& entry : kEditCatalogue) {
    const std::string caption(entry.caption);
    if (english == std::string(kUndoCaption) + " " + caption) {
      return tr("Undo %1").arg(EditCaption(entry.kind));
    }
    if (english == std::string(kRedoCaption) + " " + caption) {
      return tr("Redo %1").arg(EditCaption(entry.kind));
    }
  }

  // The system's reason for a failure, after the last ": ", has no colon of its own.
  const std::array<Pattern, 16> patterns = {{
      {Matching("^Cannot open file (.*): ([^:]*)$"), tr("Cannot open file %1: %2")},
      {Matching("^Cannot open file (.*)$"), tr("Cannot open file %1")},
      {Matching("^Cannot create file (.*): ([^:]*)$"), tr("Cannot create file %1: %2")},
      {Matching("^Cannot create file (.*)$"), tr("Cannot create file %1")},
      {Matching("^Saved (.*), but cannot keep the replaced file as (.*): ([^:]*)$"),
       tr("Saved %1, but cannot keep the replaced file as %2: %3")},
      {Matching("^Saved (.*), but cannot keep the replaced file as (.*)$"),
       tr("Saved %1, but cannot keep the replaced file as %2")},
      {Matching("^Cannot keep the replaced file as (.*): ([^:]*)$"),
       tr("Cannot keep the replaced file as %1: %2")},
      {Matching("^Cannot keep the replaced file as (.*)$"),
       tr("Cannot keep the replaced file as %1")},
      {Matching("^Cannot save (.*): packed, it would be larger than 64 MB, too large to be "
                "opened as a saved game\\.$"),
       tr("Cannot save %1: packed, it would be larger than 64 MB, too large to be opened as a "
          "saved game.")},
      {Matching("^Cannot encode (.*): at more than 64 MB it is larger than any saved game's "
                "image\\.$"),
       tr("Cannot encode %1: at more than 64 MB it is larger than any saved game's image.")},
      {Matching("^Cannot load \"(.*)\"\\. Not a valid file for this program!$"),
       tr("Cannot load \"%1\". Not a valid file for this program!")},
      {Matching("^Cannot load \"(.*)\"\\. At more than 64 MB it is far too large to be a saved "
                "game\\.$"),
       tr("Cannot load \"%1\". At more than 64 MB it is far too large to be a saved game.")},
      {Matching("^Cannot load \"(.*)\"\\. It unpacks to more than 64 MB, far more than any saved "
                "game\\.$"),
       tr("Cannot load \"%1\". It unpacks to more than 64 MB, far more than any saved game.")},
      {Matching("^Cannot load \"(.*)\"\\. Its park map ends before the last tile\\.$"),
       tr("Cannot load \"%1\". Its park map ends before the last tile.")},
      {Matching("^Cannot load \"(.*)\"\\. Its park map has more than 64 elements on the tile "
                "at row (\\d+), column (\\d+)\\.$"),
       tr("Cannot load \"%1\". Its park map has more than 64 elements on the tile at row %2, "
          "column %3.")},
      {Matching("^Cannot load \"(.*)\"\\. It ends before its ride table\\.$"),
       tr("Cannot load \"%1\". It ends before its ride table.")},
  }};
  // Order matters: a row with a reason stands before its shorter twin, whose (.*) would swallow
  // the reason as part of the file name. For "Cannot open file C:\a.dat: Access denied" the greedy
  // first group runs to the last ": ", giving "C:\a.dat" and "Access denied"; "Cannot open file
  // C:\a.dat" has no colon followed by a space and falls to the second row.
  for (const Pattern& pattern : patterns) {
    const QRegularExpressionMatch match = pattern.english.match(text);
    if (match.hasMatch()) return Translated(pattern, match);
  }
  // A message reworded in the workflow but not here ends up untranslated, without any error.
  return text;
}

}  // namespace pomvale
