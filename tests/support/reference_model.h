// A second, deliberately plain model of the save format, one byte at a time, that the tests and
// the fuzz targets hold the codec to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec/checksum.h"
#include "codec/memory_stream.h"
#include "codec/progress.h"
#include "codec/save_variant.h"

namespace pomvale::test {

// Outer checksum: add into the low byte without carry, then rotate left by 3.
std::uint32_t ModelOuterChecksum(std::span<const std::uint8_t> bytes);

// Inner checksum over all but the last four bytes: seed 49, rotate left by 13, then add.
std::uint32_t ModelInnerChecksum(std::span<const std::uint8_t> image);

// True when the target's extension, upper-cased and cut to three characters, is "TD4".
bool ModelIsTd4Target(std::string_view path);

// The trailer written after packets whose checksum is `checksum`: + 108156 for a base save,
// + 110001 for an expansion save, - 108156 for a TD4 target.
std::uint32_t ModelTrailer(std::uint32_t checksum, TrailerRule rule);

// The acceptance rule: over 50 bytes and a trailer that is the checksum plus one addend.
std::optional<SaveVariant> ModelValidate(std::span<const std::uint8_t> file);

// The image of `image` as it is packed: with the inner field refreshed for an expansion save.
std::vector<std::uint8_t> ModelSealedImage(std::span<const std::uint8_t> image,
                                           SaveVariant variant);

struct ModelDecoded {
  std::vector<std::uint8_t> image;
  std::uint32_t trailer = 0;
  std::size_t packets = 0;     // packets begun, as the progress counter counts them
  bool endsAtTrailer = false;  // the last packet ended exactly four bytes before the end
};

// Decodes a whole file byte by byte; bytes missing at the end of the file are simply absent.
ModelDecoded ModelDecode(std::span<const std::uint8_t> file);

// The packets that the three-state scanner writes for `image` (no trailer).
std::vector<std::uint8_t> ModelEncodePackets(std::span<const std::uint8_t> image);

// The model in the codec's own form, to compare progress reports too. Encoding seals the image,
// writes its packets and the trailer of `trailer`, and reports progress after every 10,001 bytes
// scanned; decoding reports after every 5,001 packets and leaves progress at 0. Either replaces
// the stream's bytes with its result.
void ModelEncodeSave(MemoryStream& image, TrailerRule trailer, float& progress, SaveVariant variant,
                     const ProgressHook& hook);
void ModelDecodeSave(MemoryStream& saveData, std::uint32_t& trailer, float& progress,
                     const ProgressHook& hook);

enum class ModelMapVerdict { kSound, kEndsInsideMap, kTileTooLong };

struct ModelMap {
  ModelMapVerdict verdict = ModelMapVerdict::kSound;
  std::size_t regionEnd = 0;  // just past the map region, when it is sound
  int faultTile = 0;          // row * 128 + column of the tile at fault, when there is one
};

// Where a tile's bytes come from in the image.
struct ModelTileBytes {
  std::size_t offset = 0;
  std::size_t length = 0;  // 0: the tile is left empty
};

// One tile's list, as the walk of the tile lists meets it.
struct ModelTileList {
  ModelTileBytes bytes;  // what loading the map puts into the tile; the rest of it is cleared
  ModelMapVerdict verdict = ModelMapVerdict::kSound;  // kSound: a flag ends the list
};

// The list of the tile that starts at offset `at`, by the last-element flags: up to and including
// the flagged element, and the next tile starts just past it; at a tile of more than 64 elements
// its first 64 (too long); where the image ends inside the list, the bytes of it that exist. The
// tiles after a fault are left empty.
ModelTileList ModelWalkTile(std::span<const std::uint8_t> image, std::size_t at);

// Walks the 16,384 tile lists from offset 16 by their last-element flags.
ModelMap ModelCheckMap(std::span<const std::uint8_t> image);

}  // namespace pomvale::test
