// The open and save paths shared by the window and the command-line tool, without any dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/memory_stream.h"
#include "codec/progress.h"
#include "codec/save_variant.h"
#include "park/tile_elements.h"
#include "workflow/file_system.h"

namespace pomvale {

// The file's name without its folder ("\", ":" and "/" end a folder), extension kept.
std::string FileNameWithoutFolder(const std::string& path);
// The file's name without folder and without extension, as the caption shows it.
std::string FileNameForCaption(const std::string& path);
// BaseCaption, " - ", then the file's name without folder and extension.
std::string CaptionFor(const std::string& baseCaption, const std::string& path);

// The one-sentence messages of the open and save paths, each naming the file.
std::string RejectionMessage(const std::string& path);
std::string TooLargeMessage(const std::string& path);
std::string CannotOpenMessage(const std::string& path);
std::string CannotCreateMessage(const std::string& path);

// Saved games are a few megabytes; these bounds keep a hostile file from making the program hold
// more memory than it can get, while leaving any real save far inside them.
inline constexpr std::uint64_t kLargestSaveFileSize = 64u << 20;
inline constexpr std::size_t kLargestImageSize = 64u << 20;

// A file read whole and accepted by its trailer.
struct ValidatedFile {
  MemoryStream bytes;
  SaveVariant variant = SaveVariant::kBase;
};

// Reads `path` whole and applies the acceptance rule. On failure returns nothing and sets
// `message` to the one sentence to show ("Cannot open file ...", the rejection message, or that
// the file is too large to be a save).
std::optional<ValidatedFile> ReadSaveFile(FileSystem& files, const std::string& path,
                                          std::string& message);

// Decodes an accepted file in place and checks that its map region and ride tables are whole; an
// image that would be larger than kLargestImageSize is refused before it is made.
// Afterwards `progress` is 0 and `hook` has been called once more. On a fault returns false with
// `message` naming the file and what is wrong; `file` is then spent but nothing else was touched.
bool DecodeSaveFile(ValidatedFile& file, const std::string& path, float& progress,
                    const ProgressHook& hook, std::string& message);

// Encodes a copy of `image` for `path` with `variant`, sets `progress` to 0 and calls `hook`,
// then replaces the file whole. On failure returns false with `message` ("Cannot create file
// ..."); the old file is then unchanged.
bool WriteSaveFile(FileSystem& files, const std::string& path, std::span<const std::uint8_t> image,
                   SaveVariant variant, float& progress, const ProgressHook& hook,
                   std::string& message);

}  // namespace pomvale
