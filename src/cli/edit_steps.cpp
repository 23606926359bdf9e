// The edits of the edit verb, each bound to the values given on the command line.
#include "cli/edit_steps.h"

#include <algorithm>

#include "cli/arguments.h"

namespace pomvale::cli {

namespace {

// The option's name as a report names it: "--mine-shaft" gives "mine shaft".
std::string OptionWords(std::string_view option) {
  while (!option.empty() && option.front() == '-') option.remove_prefix(1);
  std::string words(option);
  std::replace(words.begin(), words.end(), '-', ' ');
  return words;
}

}  // namespace

// Label and request start from the catalogue row alone; the switch then lets each kind that takes
// a value parse it, store the result in the request and append it to the label. Parsing errors
// leave through the parsers, so no half-filled edit is returned.
CommandEdit MakeCommandEdit(const EditCatalogueEntry& entry, std::string_view value) {
  CommandEdit edit{OptionWords(entry.option), {.kind = entry.kind}};
  EditRequest& request = edit.request;
  switch (entry.kind) {
    // These kinds are complete with their kind alone, so `value` is not read and the label stays
    // the option's words.
    case EditKind::kMakeRoads:
    case EditKind::kSphinxToHouse:
    case EditKind::kMineShaftToHouse:
    case EditKind::kRepairVandalism:
      break;
    case EditKind::kConvertFences: {
      const FenceConversion fences = ParseFenceConversion(value);
      request.fenceSource = fences.sourceType;
      request.fenceDest = fences.destType;
      // Built from the parsed numbers rather than the typed text: source 3 and destination 7 add "
      // 3:7".
      edit.label += " " + std::to_string(fences.sourceType) + ":" + std::to_string(fences.destType);
      break;
    }
    case EditKind::kWaterTable:
      request.waterLevel = ParseWaterLevel(value);
      edit.label += " " + std::to_string(request.waterLevel);
      break;
    case EditKind::kMakeUnderground: {
      const Burial burial = ParseBurial(value);
      request.rideSlot = burial.rideSlot;
      request.includeEntrance = burial.includeEntrance;
      request.includeExit = burial.includeExit;
      edit.label += " " + std::to_string(burial.rideSlot);
      // Burying slot 12 with both flags set ends the label in " 12,entrance,exit"; with neither it
      // ends in " 12".
      if (burial.includeEntrance) edit.label += ",entrance";
      if (burial.includeExit) edit.label += ",exit";
      break;
    }
  }
  return edit;
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 elements changed".
std::string ChangeReport(const std::string& label, int changed) {
  return label + ": " + std::to_string(changed) + (changed == 1 ? " element" : " elements") +
         " changed";
}

}  // namespace pomvale::cli
