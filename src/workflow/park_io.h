// The open and save paths shared by every front end, without any dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/memory_stream.h"
#include "codec/progress.h"
#include "codec/save_variant.h"
#include "park/tile_elements.h"
#include "workflow/file_names.h"
#include "workflow/file_system.h"
#include "workflow/session.h"

namespace pomvale {

// The one-sentence messages of the open and save paths, each naming the file.
std::string RejectionMessage(const std::string& path);
std::string TooLargeMessage(const std::string& path);
// These two add the system's reason when there is one: "Cannot open file x.SV4: Permission denied".
std::string CannotOpenMessage(const std::string& path, const std::string& reason = {});
std::string CannotCreateMessage(const std::string& path, const std::string& reason = {});
// A save whose packed file would be over kLargestSaveFileSize, which no open accepts.
std::string TooLargeToSaveMessage(const std::string& path);
// An image for encoding over kLargestImageSize, which no save unpacks to.
std::string ImageTooLargeMessage(const std::string& path);

// Saved games are a few megabytes; these bounds keep a hostile file from making the program hold
// more memory than it can get, while leaving any real save far inside them.
inline constexpr std::uint64_t kLargestSaveFileSize = 64u << 20;
inline constexpr std::size_t kLargestImageSize = 64u << 20;

// What a front end shows while a file is decoded or encoded. Either may be empty.
struct CodecCallbacks {
  // Called once, just before the codec starts, and only when it is going to run.
  std::function<void()> starting;
  // Called at every progress report, and once more after the fraction is reset to 0.
  ProgressHook progress;
};

// A save file read whole, accepted by its trailer, decoded and checked: ready to install.
struct OpenedFile {
  std::string path;
  // The decoded image.
  MemoryStream image;
  SaveVariant variant = SaveVariant::kBase;
  // The file as it lay on disk: its size, its trailer, and the outer checksum of all before it.
  std::size_t fileSize = 0;
  std::uint32_t trailer = 0;
  std::uint32_t outerChecksum = 0;
  // Each tile's count of elements, found by the check of the map region, for the grid's load.
  TileLengths tileLengths{};
  // The image's inner checksum (InnerChecksumOf), when the open was asked to sum it and the save
  // keeps one: only expansion saves do.
  std::optional<std::uint32_t> innerChecksum;
};

// What an open works out beyond its checks, for a front end that shows it.
enum class OpenSums : std::uint8_t { kNone, kInnerChecksum };

// The opened file, or the one sentence that says why the file cannot be opened.
struct [[nodiscard]] OpenResult {
  std::optional<OpenedFile> file;
  std::string message;
};

// Reads `path` whole, accepts it by its trailer, decodes it and checks that its map region and
// ride tables are whole. Refuses, with the sentence to show: a file that cannot be read ("Cannot
// open file ..."), one too large to be a save, one whose trailer matches neither variant, one
// that would unpack to more than kLargestImageSize (found before anything is unpacked), and an
// image whose map ends early, holds a tile of more than 64 elements or lacks the ride tables.
// `callbacks.starting` runs once the file has been accepted by its trailer; `progress` is the
// fraction that the decoder reports through `callbacks.progress`, and ends at 0. Nothing else is
// touched, so a refused file leaves whatever was loaded before as it was. With
// OpenSums::kInnerChecksum the decoder sums an expansion save's image as it writes it, into
// `innerChecksum`; a base-game save keeps no inner checksum. With no callbacks, nothing shows
// when the trailer is checked, so the checksum is summed beside the decode and checked after it
// (the results are the same; a refused file has then been decoded in vain).
[[nodiscard]] OpenResult OpenSaveFile(FileSystem& files, const std::string& path, float& progress,
                                      const CodecCallbacks& callbacks = {},
                                      OpenSums sums = OpenSums::kNone);

// Makes `file` the session's park: SaveData holds its image, FileName its path, SaveVariant its
// variant, EditState is 1 (no unsaved edits), the grid is reloaded from the image, RideList is
// refilled and the history is cleared. The file is spent.
void InstallOpenedFile(Session& session, OpenedFile&& file);

// Whether a save reached the disk, and if not, the one sentence that says why. A save that
// reached the disk has a message only when the backup of the file it replaced could not be kept.
struct [[nodiscard]] SaveResult {
  bool saved = false;
  std::string message;
};

// Saves the session's park to `targetPath`: stores the grid into SaveData, encodes a copy with
// the session's SaveVariant and the trailer that the target's name asks for (a "TD4" extension
// gets the track-design trailer), and replaces the file whole. `callbacks.starting` runs after the
// store, before encoding; the encoder reports through the session's Progress, which ends at 0.
// On success the history counts the grid as saved and EditState becomes 1. On failure ("Cannot
// create file ...") the old file is unchanged and EditState and the history are as they were.
// FileName is left to the caller.
[[nodiscard]] SaveResult SaveSession(Session& session, FileSystem& files,
                                     const std::string& targetPath,
                                     const CodecCallbacks& callbacks = {});

// What a save does with the file it replaces.
enum class ReplacedFile { kKeepAsBackup, kDiscard };

// Encodes a copy of `image` with `variant` and the trailer that `targetPath`'s name asks for,
// sets `progress` to 0 and calls `hook`, then replaces the file whole; with kKeepAsBackup the
// file it replaces, if any, is then kept as BackupPathFor(targetPath), replacing an older one.
// For writing an image that is not a session's park; SaveSession saves through it, keeping a
// backup when session.keepBackups says so. Refuses to write what an open would refuse for its
// size: an image over kLargestImageSize (before anything is encoded) or a packed file over
// kLargestSaveFileSize; and, keeping a backup, an existing target that cannot be read or is
// larger than any save. On failure ("Cannot create file ...", "Cannot keep the replaced file as
// ...", or the size refusal) the old file is unchanged.
[[nodiscard]] SaveResult WriteSaveFile(FileSystem& files, const std::string& targetPath,
                                       std::span<const std::uint8_t> image, SaveVariant variant,
                                       ReplacedFile replaced, float& progress,
                                       const ProgressHook& hook = {});

// An image read whole for encoding, or the one sentence that says why it cannot be.
struct [[nodiscard]] ImageResult {
  std::optional<std::vector<std::uint8_t>> image;
  std::string message;
};

// Reads `path` whole as an image to encode. An image over kLargestImageSize is refused, before
// it is read when its size can be told, since no save may unpack to it.
[[nodiscard]] ImageResult ReadImageFile(FileSystem& files, const std::string& path);

}  // namespace pomvale
