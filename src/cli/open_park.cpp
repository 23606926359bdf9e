// The open path of the command-line tool: the same steps, in the same order, as the window's.
#include "cli/open_park.h"

#include <utility>

#include "codec/checksum.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "workflow/file_system.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

std::optional<SaveFileFacts> OpenPark(const std::string& path, Session& session,
                                      std::string& message) {
  std::optional<ValidatedFile> file = ReadSaveFile(LocalFileSystem(), path, message);
  if (!file) return std::nullopt;

  const std::span<const std::uint8_t> bytes = file->bytes.Bytes();
  SaveFileFacts facts;
  facts.fileSize = bytes.size();
  facts.trailer = ReadLittleEndian32(bytes, bytes.size() - kTrailerSize);
  facts.outerChecksum = OuterChecksum(bytes.first(bytes.size() - kTrailerSize));

  if (!DecodeSaveFile(*file, path, session.Progress, {}, message)) return std::nullopt;

  std::swap(session.SaveData, file->bytes);
  session.SaveData.Seek(session.SaveData.Size());
  session.FileName = path;
  session.EditState = kNoUnsavedEdits;
  session.SaveVariant = file->variant;
  LoadTileElements(session.SaveData, *session.TileElements);
  session.RideList = FillRideList(session.SaveData.Bytes());
  return facts;
}

}  // namespace pomvale::cli
