// Turning the open fuzz target's bytes into a file, edit parameters and a save target.
#include "open_input.h"

#include <algorithm>
#include <array>

#include "park/rides.h"
#include "park/tile_elements.h"
#include "support/reference_model.h"

namespace pomvale::fuzzing {
namespace {

// Turns one run of fuzz bytes into a file to open, the values for its edits and a path to save to.
// ReadOpenInput cuts the parameters off the front, and the payload kind then decides how much is
// built around the rest. The longest route makes an image in BuildDescribedPark, packs it in
// Encode and ends in Seal, which appends the trailer; the other kinds join that route later or
// skip it. Short input is not refused: what is absent reads as zero or as an empty part.
constexpr std::size_t kParameterBytes = 7;
constexpr std::size_t kElementSize = 8;
constexpr std::size_t kRideRecordSize = 5;
constexpr std::size_t kTailBytes = 64;
// The 0x80 in the second byte is the bit LayMap takes as the end of a tile's list, so one copy is
// a whole list by itself or closes an open one.
constexpr std::array<std::uint8_t, kElementSize> kFlaggedSurface = {0x00, 0x80, 14, 14, 0, 0, 0, 0};
// A folder name with a dot stands among them, so that the folder's "extension" is never taken.
constexpr std::array<const char*, 4> kSaveTargets = {"saved/park.SV4", "saved/park.td4",
                                                     "saved/park", "saved.TD4/park"};

std::vector<std::uint8_t> Seal(std::vector<std::uint8_t> packets, SaveVariant variant) {
  const std::uint32_t addend = variant == SaveVariant::kExpansion ? kExpansionAddend : kBaseAddend;
  const std::uint32_t trailer = test::ModelOuterChecksum(packets) + addend;
  // Lowest byte first: a trailer of 0x12345678 is appended as 78 56 34 12. The sum above wraps at
  // 32 bits.
  for (int i = 0; i < 4; ++i) packets.push_back(static_cast<std::uint8_t>(trailer >> (8 * i)));
  return packets;
}

// Made with the model rather than the encoder under test, so that the file opened does not
// depend on the code being checked (and the model's loops are not traced, which keeps runs quick).
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& image, SaveVariant variant) {
  // The order matters: the image is sealed before it is packed, and the outer checksum is taken
  // over the packed bytes.
  return Seal(test::ModelEncodePackets(test::ModelSealedImage(image, variant)), variant);
}

void AppendElement(std::vector<std::uint8_t>& image) {
  image.insert(image.end(), kFlaggedSurface.begin(), kFlaggedSurface.end());
}

// Lays the raw map bytes down and completes the 16,384 lists after them.
void LayMap(std::vector<std::uint8_t>& image, std::span<const std::uint8_t> raw) {
  image.insert(image.end(), raw.begin(), raw.end());
  // Rounds up to whole elements, so 13 raw bytes become 16, the last three zero. This counts on
  // the image being exactly kMapRegionOffset long on entry.
  image.resize(kMapRegionOffset + (raw.size() + kElementSize - 1) / kElementSize * kElementSize);
  std::size_t at = kMapRegionOffset;
  int tiles = 0;
  while (tiles < kTileCount) {
    int slot = 0;
    // The size test has to come before the flag is read, or the walk would read past the end of
    // the image.
    while (slot < kTileSlots && at + kElementSize <= image.size() && (image[at + 1] & 0x80) == 0) {
      at += kElementSize;
      ++slot;
    }
    // A list this long without a flag cannot be closed within its slots, so the map is left as it
    // stands and no surfaces are added.
    if (slot == kTileSlots) return;
    if (at + kElementSize > image.size()) {
      // The raw bytes ended inside a list; the added surface closes it and the tile counts as
      // done. With slot at 0 no list was open, and the loop below supplies this tile too.
      if (slot > 0) {
        AppendElement(image);
        ++tiles;
      }
      break;
    }
    at += kElementSize;
    ++tiles;
  }
  for (; tiles < kTileCount; ++tiles) AppendElement(image);
}

}  // namespace

OpenInput ReadOpenInput(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, kParameterBytes> parameters{};
  const std::size_t given = std::min(data.size(), kParameterBytes);
  std::copy_n(data.begin(), given, parameters.begin());
  const std::span<const std::uint8_t> payload = data.subspan(given);

  OpenInput input;
  // For example 0x0E gives kind 2 (an image), the expansion variant and save target 1,
  // "saved/park.td4". The masks keep the kind and the index within their four values.
  input.kind = static_cast<PayloadKind>(parameters[0] & 0x03);
  const SaveVariant variant =
      (parameters[0] & 0x04) != 0 ? SaveVariant::kExpansion : SaveVariant::kBase;
  input.saveTarget = kSaveTargets[(parameters[0] >> 3) & 0x03];
  input.editMask = parameters[1];
  EditRequest& edits = input.editValues;
  edits.includeEntrance = (parameters[2] & 0x04) != 0;
  edits.includeExit = (parameters[2] & 0x08) != 0;
  // Signed, so 0xFF becomes -1 and the edits also get values below their ranges.
  edits.waterLevel = static_cast<std::int8_t>(parameters[3]);
  edits.fenceSource = static_cast<std::int8_t>(parameters[4]);
  edits.fenceDest = static_cast<std::int8_t>(parameters[5]);
  edits.rideSlot = parameters[6];

  std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
  switch (input.kind) {
    case PayloadKind::kFile:
      input.file = std::move(bytes);
      break;
    case PayloadKind::kPackets:
      input.file = Seal(std::move(bytes), variant);
      break;
    case PayloadKind::kImage:
      input.file = Encode(bytes, variant);
      break;
    case PayloadKind::kPark:
      input.file = Encode(BuildDescribedPark(payload), variant);
      break;
  }
  return input;
}

std::vector<std::uint8_t> BuildDescribedPark(std::span<const std::uint8_t> description) {
  std::size_t at = 0;
  // Hands out the next bytes, fewer or none once the description runs out. Each call moves the
  // shared position, so the order of the calls is the format.
  const auto take = [&](std::size_t count) {
    const std::span<const std::uint8_t> part =
        description.subspan(at, std::min(count, description.size() - at));
    at += part.size();
    return part;
  };
  const std::span<const std::uint8_t> lengthBytes = take(2);
  std::size_t mapLength = 0;
  for (std::size_t i = 0; i < lengthBytes.size(); ++i) {
    mapLength |= std::size_t{lengthBytes[i]} << (8 * i);
  }

  std::vector<std::uint8_t> image(kMapRegionOffset);
  for (std::size_t i = 0; i < kMapRegionOffset; ++i) image[i] = static_cast<std::uint8_t>(i);
  LayMap(image, take(mapLength));
  image.resize(std::max(image.size(), kCustomNameTableOffset));
  // Fixes the final length whatever the map took: a shorter image is filled with zeros, a longer
  // one is cut.
  image.resize(kRideTableEnd + kTailBytes);
  for (std::size_t i = 0; i < kTailBytes; ++i) {
    image[kRideTableEnd + i] = static_cast<std::uint8_t>(i * 37);
  }
  // Must run before the records are read, as it would wipe the types they set.
  for (int slot = 0; slot < kRideSlots; ++slot) {
    image[kRideTableOffset + kRideSlotSize * static_cast<std::size_t>(slot)] = kEmptyRideType;
  }

  const std::span<const std::uint8_t> countByte = take(1);
  const std::size_t rides = countByte.empty() ? 0 : countByte[0];
  for (std::size_t ride = 0; ride < rides; ++ride) {
    const std::span<const std::uint8_t> record = take(kRideRecordSize);
    // A partial record has used up the last bytes, so the name table below then gets none.
    if (record.size() < kRideRecordSize) break;
    // The remainder brings any byte to a valid slot; a later record for the same slot overwrites
    // the earlier one.
    const std::size_t slotAt = kRideTableOffset + kRideSlotSize * (record[0] % kRideSlots);
    image[slotAt] = record[1];
    image[slotAt + 34] = record[2];
    image[slotAt + 35] = record[3];
    image[slotAt + 38] = record[4];
  }
  const std::span<const std::uint8_t> names = take(kCustomNameEntrySize * kCustomNameEntries);
  std::copy(names.begin(), names.end(),
            image.begin() + static_cast<std::ptrdiff_t>(kCustomNameTableOffset));
  return image;
}

}  // namespace pomvale::fuzzing
