// The open and save paths shared by every front end.
#include "workflow/park_io.h"

#include <cassert>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "workflow/backup.h"

namespace pomvale {

namespace {

std::string CannotLoad(const std::string& path, const std::string& reason) {
  return "Cannot load \"" + FileNameWithoutFolder(path) + "\". " + reason;
}

OpenResult Refused(std::string message) {
  return {std::nullopt, std::move(message)};
}

// Reads the whole file into `bytes`; the sentence that refuses it when it cannot be read or is
// larger than any save.
std::optional<std::string> ReadWholeSave(FileSystem& files, const std::string& path,
                                         ByteBuffer& bytes) {
  const std::optional<std::uint64_t> size = files.FileSize(path);
  if (size && *size > kLargestSaveFileSize) return TooLargeMessage(path);
  if (!files.ReadWholeFileInto(path, bytes)) return CannotOpenMessage(path, files.FailureReason());
  if (bytes.size() > kLargestSaveFileSize) return TooLargeMessage(path);
  return std::nullopt;
}

// A file of `fileSize` bytes that its trailer accepted as `variant`, with no image yet.
OpenedFile AcceptedFile(const std::string& path, std::size_t fileSize, std::uint32_t trailer,
                        SaveVariant variant) {
  OpenedFile file;
  file.path = path;
  file.variant = variant;
  file.fileSize = fileSize;
  file.trailer = trailer;
  // The trailer matched, so it is the checksum plus the variant's addend.
  file.outerChecksum =
      file.trailer - (variant == SaveVariant::kExpansion ? kExpansionAddend : kBaseAddend);
  return file;
}

// What is wrong with a decoded image that the grid and the ride list cannot take, if anything.
// The check's count of elements of each tile goes into `lengths`.
std::optional<std::string> ImageFault(std::span<const std::uint8_t> image, const std::string& path,
                                      TileLengths& lengths) {
  const MapCheck map = CheckMapRegion(image, &lengths);
  switch (map.fault) {
    case MapFault::kEndsInsideMap:
      return CannotLoad(path, "Its park map ends before the last tile.");
    case MapFault::kTileTooLong:
      return CannotLoad(path, "Its park map has more than 64 elements on the tile at row " +
                                  std::to_string(map.row) + ", column " +
                                  std::to_string(map.column) + ".");
    case MapFault::kNone:
      break;
  }
  if (image.size() < kRideTableEnd) return CannotLoad(path, "It ends before its ride table.");
  return std::nullopt;
}

// The open for a caller that shows no progress: the file is decoded with its outer checksum summed
// on the way, and accepted or refused by its trailer afterwards.
OpenResult DecodeThenAccept(const std::string& path, ByteBuffer&& bytes, OpenSums sums) {
  const std::size_t fileSize = bytes.size();
  const std::uint32_t trailer = ReadLittleEndian32(bytes, fileSize - kTrailerSize);
  MemoryStream image;
  image.Assign(std::move(bytes));
  const DecodedFile decoded = DecodeSummingFile(image, sums == OpenSums::kInnerChecksum);
  const std::optional<SaveVariant> variant = VariantSealedBy(decoded.outerChecksum, trailer);
  if (!variant) return Refused(RejectionMessage(path));
  OpenResult opened{AcceptedFile(path, fileSize, trailer, *variant), {}};
  OpenedFile& file = *opened.file;
  if (sums == OpenSums::kInnerChecksum && *variant == SaveVariant::kExpansion) {
    file.innerChecksum = decoded.innerChecksum;
  }
  file.image = std::move(image);
  if (std::optional<std::string> fault = ImageFault(file.image.Bytes(), path, file.tileLengths)) {
    return Refused(std::move(*fault));
  }
  return opened;
}

// The old file is read before it is replaced and written as the backup afterwards, so a save
// that fails changes nothing at all, and the target and the backup each go through the file
// layer's all-or-nothing replacement: neither is ever missing or half-written.
SaveResult ReplaceKeepingBackup(FileSystem& files, const std::string& targetPath,
                                std::span<const std::uint8_t> bytes) {
  const std::string backupPath = BackupPathFor(targetPath);
  const std::optional<std::uint64_t> oldSize = files.FileSize(targetPath);
  // Anything this large is no save and is not held in memory; it is kept by refusing the save.
  if (oldSize && *oldSize > kLargestSaveFileSize) {
    return {false, CannotKeepBackupMessage(targetPath, "it is larger than any saved game")};
  }
  std::vector<std::uint8_t> old;
  const bool oldRead = files.ReadWholeFile(targetPath, old);
  // A file that is there but cannot be read would be lost without its backup.
  if (!oldRead && oldSize) {
    return {false, CannotKeepBackupMessage(targetPath, files.FailureReason())};
  }
  if (!files.ReplaceFile(targetPath, bytes)) {
    return {false, CannotCreateMessage(targetPath, files.FailureReason())};
  }
  if (oldRead && !files.ReplaceFile(backupPath, old)) {
    return {true, SavedWithoutBackupMessage(targetPath, files.FailureReason())};
  }
  return {true, {}};
}

#ifndef NDEBUG
// The reload clears only what each tile's old list held, and takes those lists' lengths from the
// session, kept from the image the grid was last loaded from, so it is sound only while no slot
// after a tile's flagged element holds anything and each tile's list is as long as the kept
// length and as that image's list for it.
bool HoldsListsOf(const TileElementGrid& grid, std::span<const std::uint8_t> loadedFrom,
                  const TileLengths& kept) {
  constexpr TTileElement kClear{};
  const bool wholeMap = CheckMapRegion(loadedFrom).fault == MapFault::kNone;
  std::size_t offset = kMapRegionOffset;
  std::size_t index = 0;
  for (const TileRow& row : grid) {
    for (const Tile& tile : row) {
      const std::size_t length = TileElementsOf(tile).size();
      if (length != kept[index++]) return false;
      for (std::size_t slot = length; slot < tile.size(); ++slot) {
        if (tile[slot] != kClear) return false;
      }
      if (!wholeMap) continue;
      std::size_t imageLength = 1;
      while ((loadedFrom[offset + (imageLength - 1) * sizeof(TTileElement) + 1] &
              kLastElementFlag) == 0) {
        ++imageLength;
      }
      if (imageLength != length) return false;
      offset += imageLength * sizeof(TTileElement);
    }
  }
  return true;
}

// Until its first open a session's grid is as it was made: all zeros.
bool IsClear(const TileElementGrid& grid) {
  static const std::unique_ptr<TileElementGrid> kClearGrid = std::make_unique<TileElementGrid>();
  return std::memcmp(&grid, kClearGrid.get(), sizeof(grid)) == 0;
}
#endif

}  // namespace

std::string RejectionMessage(const std::string& path) {
  return CannotLoad(path, "Not a valid file for this program!");
}

std::string TooLargeMessage(const std::string& path) {
  return CannotLoad(path, "At more than 64 MB it is far too large to be a saved game.");
}

std::string CannotOpenMessage(const std::string& path, const std::string& reason) {
  return "Cannot open file " + path + (reason.empty() ? "" : ": " + reason);
}

std::string TooLargeToSaveMessage(const std::string& path) {
  return "Cannot save " + path +
         ": packed, it would be larger than 64 MB, too large to be opened as a saved game.";
}

std::string ImageTooLargeMessage(const std::string& path) {
  return "Cannot encode " + path + ": at more than 64 MB it is larger than any saved game's image.";
}

std::string CannotCreateMessage(const std::string& path, const std::string& reason) {
  return "Cannot create file " + path + (reason.empty() ? "" : ": " + reason);
}

OpenResult OpenSaveFile(FileSystem& files, const std::string& path, float& progress,
                        const CodecCallbacks& callbacks, OpenSums sums) {
  ByteBuffer bytes;
  if (std::optional<std::string> refusal = ReadWholeSave(files, path, bytes)) {
    return Refused(std::move(*refusal));
  }
  // With no progress shown, nothing tells whether the trailer was checked before the decode or
  // after it, so its sum runs beside the decode. A file that might unpack too large is checked
  // first, so that it is refused for its trailer before it is for its size.
  if (!callbacks.starting && !callbacks.progress && bytes.size() > kLargestInvalidFileSize &&
      LargestDecodedSize(bytes.size()) <= kLargestImageSize) {
    progress = 0.0f;
    return DecodeThenAccept(path, std::move(bytes), sums);
  }
  const std::optional<SaveVariant> variant = ValidateSave(std::span<const std::uint8_t>(bytes));
  if (!variant) return Refused(RejectionMessage(path));
  OpenResult read{AcceptedFile(path, bytes.size(),
                               ReadLittleEndian32(bytes, bytes.size() - kTrailerSize), *variant),
                  {}};
  OpenedFile& file = *read.file;
  file.image.Assign(std::move(bytes));
  if (callbacks.starting) callbacks.starting();
  if (LargestDecodedSize(file.image.Size()) > kLargestImageSize &&
      DecodedImageSize(file.image.Bytes()) > kLargestImageSize) {
    return Refused(
        CannotLoad(path, "It unpacks to more than 64 MB, far more than any saved game."));
  }
  // Base-game saves keep no inner checksum, so their images are not summed.
  if (sums == OpenSums::kInnerChecksum && file.variant == SaveVariant::kExpansion) {
    std::uint32_t innerChecksum = 0;
    DecodeSave(file.image, progress, callbacks.progress, innerChecksum);
    file.innerChecksum = innerChecksum;
  } else {
    DecodeSave(file.image, progress, callbacks.progress);
  }
  progress = 0.0f;
  if (callbacks.progress) callbacks.progress();

  if (std::optional<std::string> fault = ImageFault(file.image.Bytes(), path, file.tileLengths)) {
    return Refused(std::move(*fault));
  }
  return read;
}

void InstallOpenedFile(Session& session, OpenedFile&& file) {
  // The image the grid was loaded from tells the reload how long each old list was.
  std::swap(session.SaveData, file.image);
  session.SaveData.Seek(session.SaveData.Size());
  session.FileName = std::move(file.path);
  session.EditState = kNoUnsavedEdits;
  session.SaveVariant = file.variant;
  if (file.image.Size() == 0) {
    assert(IsClear(*session.TileElements));
    LoadCheckedTileElements(session.SaveData, file.tileLengths, *session.TileElements);
  } else {
    assert(HoldsListsOf(*session.TileElements, file.image.Bytes(), session.gridLengths));
    ReloadCheckedTileElements(session.SaveData, file.tileLengths, session.gridLengths,
                              *session.TileElements);
  }
  session.gridLengths = file.tileLengths;
  file.image = MemoryStream();
  session.RideList = FillRideList(session.SaveData.Bytes());
  session.history.Clear();
}

SaveResult SaveSession(Session& session, FileSystem& files, const std::string& targetPath,
                       const CodecCallbacks& callbacks) {
  StoreTileElements(session.SaveData, *session.TileElements);
  if (callbacks.starting) callbacks.starting();
  SaveResult result =
      WriteSaveFile(files, targetPath, session.SaveData.Bytes(), session.SaveVariant,
                    session.keepBackups ? ReplacedFile::kKeepAsBackup : ReplacedFile::kDiscard,
                    session.Progress, callbacks.progress);
  if (result.saved) {
    session.EditState = kNoUnsavedEdits;
    session.history.MarkSaved();
  }
  return result;
}

SaveResult WriteSaveFile(FileSystem& files, const std::string& targetPath,
                         std::span<const std::uint8_t> image, SaveVariant variant,
                         ReplacedFile replaced, float& progress, const ProgressHook& hook) {
  if (image.size() > kLargestImageSize) return {false, TooLargeToSaveMessage(targetPath)};
  MemoryStream encoded(image);
  EncodeSave(encoded, TrailerRuleFor(targetPath, variant), progress, variant, hook);
  progress = 0.0f;
  if (hook) hook();
  // Literals of 125 bytes pack a little looser than the 128 the format allows, so an image that
  // came in under the limit can go out over it.
  if (encoded.Size() > kLargestSaveFileSize) return {false, TooLargeToSaveMessage(targetPath)};
  if (replaced == ReplacedFile::kDiscard) {
    if (!files.ReplaceFile(targetPath, encoded.Bytes())) {
      return {false, CannotCreateMessage(targetPath, files.FailureReason())};
    }
    return {true, {}};
  }
  return ReplaceKeepingBackup(files, targetPath, encoded.Bytes());
}

ImageResult ReadImageFile(FileSystem& files, const std::string& path) {
  const std::optional<std::uint64_t> size = files.FileSize(path);
  if (size && *size > kLargestImageSize) return {std::nullopt, ImageTooLargeMessage(path)};
  std::vector<std::uint8_t> image;
  if (!files.ReadWholeFile(path, image)) {
    return {std::nullopt, CannotOpenMessage(path, files.FailureReason())};
  }
  if (image.size() > kLargestImageSize) return {std::nullopt, ImageTooLargeMessage(path)};
  return {std::move(image), {}};
}

}  // namespace pomvale
