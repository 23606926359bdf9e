// CommandEdit: one edit that the edit verb was asked for, ready to run on the grid.
#pragma once

#include <string>
#include <string_view>

#include "edits/apply_edit.h"
#include "edits/edit_catalogue.h"

namespace pomvale::cli {

struct CommandEdit {
  // How the edit is named in the report, e.g. "roads", "mine shaft" or "water 5".
  std::string label;
  EditRequest request;
};

// The edit of catalogue row `entry`, with the value its option was given (empty for a flag).
// Throws UsageError when the value is wrong.
CommandEdit MakeCommandEdit(const EditCatalogueEntry& entry, std::string_view value);

// "<label>: <n> elements changed" (or "1 element changed").
std::string ChangeReport(const std::string& label, int changed);

}  // namespace pomvale::cli
