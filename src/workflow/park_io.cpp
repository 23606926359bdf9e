// The open and save paths shared by the window and the command-line tool.
#include "workflow/park_io.h"

#include <utility>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "park/rides.h"

namespace pomvale {

namespace {

constexpr char kFolderSeparators[] = "\\:/";

std::string CannotLoad(const std::string& path, const std::string& reason) {
  return "Cannot load \"" + FileNameWithoutFolder(path) + "\". " + reason;
}

}  // namespace

std::string FileNameWithoutFolder(const std::string& path) {
  const std::size_t separator = path.find_last_of(kFolderSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FileNameForCaption(const std::string& path) {
  std::string name = FileNameWithoutFolder(path);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string CaptionFor(const std::string& baseCaption, const std::string& path) {
  return baseCaption + " - " + FileNameForCaption(path);
}

std::string RejectionMessage(const std::string& path) {
  return CannotLoad(path, "Not a valid file for this program!");
}

std::string TooLargeMessage(const std::string& path) {
  return CannotLoad(path, "At more than 64 MB it is far too large to be a saved game.");
}

std::string CannotOpenMessage(const std::string& path) {
  return "Cannot open file " + path;
}

std::string CannotCreateMessage(const std::string& path) {
  return "Cannot create file " + path;
}

std::optional<ValidatedFile> ReadSaveFile(FileSystem& files, const std::string& path,
                                          std::string& message) {
  const std::optional<std::uint64_t> size = files.FileSize(path);
  if (size && *size > kLargestSaveFileSize) {
    message = TooLargeMessage(path);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  if (!files.ReadWholeFile(path, bytes)) {
    message = CannotOpenMessage(path);
    return std::nullopt;
  }
  if (bytes.size() > kLargestSaveFileSize) {
    message = TooLargeMessage(path);
    return std::nullopt;
  }
  const std::optional<SaveVariant> variant = ValidateSave(std::span<const std::uint8_t>(bytes));
  if (!variant) {
    message = RejectionMessage(path);
    return std::nullopt;
  }
  ValidatedFile file;
  file.bytes.Assign(std::move(bytes));
  file.variant = *variant;
  return file;
}

bool DecodeSaveFile(ValidatedFile& file, const std::string& path, float& progress,
                    const ProgressHook& hook, std::string& message) {
  if (DecodedImageSize(file.bytes.Bytes()) > kLargestImageSize) {
    message = CannotLoad(path, "It unpacks to more than 64 MB, far more than any saved game.");
    return false;
  }
  std::uint32_t trailer = 0;
  DecodeSave(file.bytes, trailer, progress, hook);
  progress = 0.0f;
  if (hook) hook();

  const std::span<const std::uint8_t> image = file.bytes.Bytes();
  const MapCheck map = CheckMapRegion(image);
  switch (map.fault) {
    case MapFault::kEndsInsideMap:
      message = CannotLoad(path, "Its park map ends before the last tile.");
      return false;
    case MapFault::kTileTooLong:
      message = CannotLoad(path, "Its park map has more than 64 elements on the tile at row " +
                                     std::to_string(map.row) + ", column " +
                                     std::to_string(map.column) + ".");
      return false;
    case MapFault::kNone:
      break;
  }
  if (image.size() < kRideTableEnd) {
    message = CannotLoad(path, "It ends before its ride table.");
    return false;
  }
  return true;
}

bool WriteSaveFile(FileSystem& files, const std::string& path, std::span<const std::uint8_t> image,
                   SaveVariant variant, float& progress, const ProgressHook& hook,
                   std::string& message) {
  MemoryStream encoded(std::vector<std::uint8_t>(image.begin(), image.end()));
  EncodeSave(encoded, path, progress, variant, hook);
  progress = 0.0f;
  if (hook) hook();
  if (!files.ReplaceFile(path, encoded.Bytes())) {
    message = CannotCreateMessage(path);
    return false;
  }
  return true;
}

}  // namespace pomvale
