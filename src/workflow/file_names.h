// The rules that read a path: its folder, its extension, the caption and the trailer it asks for.
#pragma once

#include <string>
#include <string_view>

#include "codec/checksum.h"
#include "codec/save_variant.h"

namespace pomvale {

// The file's name without its folder ("\", ":" and "/" end a folder), extension kept.
std::string FileNameWithoutFolder(std::string_view path);
// The file's name without folder and without extension, as the caption shows it.
std::string FileNameForCaption(std::string_view path);
// BaseCaption, " - ", then the file's name without folder and extension.
std::string CaptionFor(const std::string& baseCaption, std::string_view path);

// The upper-cased extension of `path` without its dot, cut to three characters; empty when the
// last dot is followed by a folder separator or there is no dot.
[[nodiscard]] std::string TargetExtension(std::string_view path);

// The trailer a save written to `targetPath` gets: the track-design rule for an extension "TD4",
// otherwise the addend of `variant`.
[[nodiscard]] TrailerRule TrailerRuleFor(std::string_view targetPath, SaveVariant variant);

}  // namespace pomvale
