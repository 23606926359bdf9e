// Path rules. "/" ends a folder as well as "\" and ":", since it is this platform's separator.
#include "workflow/file_names.h"

#include <cctype>

namespace pomvale {

namespace {

// Takes paths apart as plain text, without touching the disk, to get the name shown in a caption
// and the extension that, together with the save variant, decides the trailer rule.
constexpr char kFolderSeparators[] = "\\:/";
constexpr std::string_view kTrackDesignExtension = "TD4";

}  // namespace

std::string FileNameWithoutFolder(std::string_view path) {
  const std::size_t separator = path.find_last_of(kFolderSeparators);
  return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FileNameForCaption(std::string_view path) {
  std::string name = FileNameWithoutFolder(path);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string CaptionFor(const std::string& baseCaption, std::string_view path) {
  return baseCaption + " - " + FileNameForCaption(path);
}

std::string TargetExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  // A separator after the last dot means the dot belongs to a folder: "parks.old/loop" has no
  // extension.
  if (path.find_first_of(kFolderSeparators, dot) != std::string_view::npos) return {};
  // At most three characters are kept, so "loop.td4x" also gives "TD4".
  std::string extension(path.substr(dot + 1, kTrackDesignExtension.size()));
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

TrailerRule TrailerRuleFor(std::string_view targetPath, SaveVariant variant) {
  // The track design extension outranks the variant, which counts only for other names.
  if (TargetExtension(targetPath) == kTrackDesignExtension) return TrailerRule::kTrackDesign;
  return TrailerRuleOf(variant);
}

}  // namespace pomvale
