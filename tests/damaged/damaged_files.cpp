// Damaged files built from a sound park: cut, overrun, resealed or stretched in one place each.
#include "damaged_files.h"

#include <span>

#include "codec/checksum.h"
#include "codec/save_variant.h"
#include "park/rides.h"
#include "park/tile_elements.h"

namespace pomvale::test {
namespace {

// Builds the damaged saves and lists them with the message expected for each. Some builders cut
// the image before encoding it, so that the trailer still matches and only the content is wrong;
// others change the packets or the trailer after encoding. Each row also records whether the
// trailer should match, which TrailerSeals lets a test confirm before it looks at the refusal.
constexpr std::size_t kElementBytes = 8;

// Appends the matching trailer, low byte first. `packets` must not have a trailer yet, or that
// would be summed as packet data.
Bytes Sealed(Bytes packets, SaveVariant variant) {
  const std::uint32_t trailer = MakeTrailer(OuterChecksum(packets), TrailerRuleOf(variant));
  for (int i = 0; i < 4; ++i) packets.push_back(static_cast<std::uint8_t>(trailer >> (8 * i)));
  return packets;
}

// `size` must not exceed the image's size, because resize would then pad with zeros instead of
// cutting.
Bytes CutImage(std::size_t size) {
  Bytes image = SoundPark().BuildImage();
  image.resize(size);
  return image;
}

// Exactly 50 bytes whose trailer does match: a literal of 45 bytes is 46 bytes of packets.
Bytes FiftyBytesSealed() {
  Bytes image(45);
  // Neighbours differ by 3, so no run forms: one control byte, 45 data bytes and 4 trailer bytes
  // make 50.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 3 + 1);
  return EncodeImage(image, SaveVariant::kBase);
}

Bytes TrailerChanged() {
  Bytes save = SoundPark().BuildSave(SaveVariant::kBase);
  // Flips one bit in the second byte of the trailer. The packets stay intact, so the mismatch is
  // the only damage.
  save[save.size() - 3] ^= 0x10;
  return save;
}

// A save cut inside its map whose last packet, a literal of 128 bytes, has only ten bytes left
// before the trailer: it takes the trailer as data and runs past the end of the file.
Bytes PacketRunsPastTheEnd() {
  Bytes packets = EncodeImage(CutImage(kMapRegionOffset + 100 * kElementBytes), SaveVariant::kBase);
  // The old trailer has to go before the packets grow, as Sealed computes a new one over all of
  // them.
  packets.resize(packets.size() - kTrailerSize);
  // This control asks for 128 bytes, but only 14 follow: the ten added below and the four of the
  // trailer.
  packets.push_back(0x7F);
  for (std::uint8_t i = 0; i < 10; ++i) packets.push_back(static_cast<std::uint8_t>(0x40 + i));
  return Sealed(packets, SaveVariant::kBase);
}

Bytes TileOf65Elements() {
  std::vector<TTileElement> elements;
  // One element more than the 64 that the expected message names.
  for (int i = 0; i < 65; ++i) elements.push_back(Surface(static_cast<std::uint8_t>(i), 70));
  return ParkBuilder().SetTile(3, 9, elements).BuildSave(SaveVariant::kExpansion);
}

}  // namespace

bool TrailerSeals(const Bytes& file) {
  // Checked first because the unsigned subtraction below would wrap for a shorter file.
  if (file.size() < kTrailerSize) return false;
  const std::span<const std::uint8_t> bytes(file);
  const std::uint32_t checksum = OuterChecksum(bytes.first(bytes.size() - kTrailerSize));
  const std::uint32_t trailer = ReadLittleEndian32(bytes, bytes.size() - kTrailerSize);
  return trailer == checksum + kBaseAddend || trailer == checksum + kExpansionAddend;
}

// kSoundParkPathTypeOffset relies on the path being the second element of tile 0, 0: its 8 skips
// the surface element and its 4 leads to the byte inside the path. A change to that tile must keep
// the two in step.
ParkBuilder SoundPark() {
  ParkBuilder park;
  park.SetTile(0, 0, {Surface(6, 6), Path(16, 0x02, 0x30)})
      .SetTile(40, 41, {Surface(2, 2), Track(9, 4, 12)})
      .AddNamedRide(4, 10, 2, "Loop the Loop")
      .AddRide(9, 5, 1);
  return park;
}

const std::vector<DamagedFile>& DamagedFiles() {
  // Built on the first call and then shared by reference.
  static const std::vector<DamagedFile> files = {
      {"FiftyBytesWithMatchingTrailer", "short.SV4", FiftyBytesSealed, true,
       "Cannot load \"short.SV4\". Not a valid file for this program!"},
      {"TrailerChanged", "trailer.SV4", TrailerChanged, false,
       "Cannot load \"trailer.SV4\". Not a valid file for this program!"},
      {"PacketRunsPastTheEnd", "overrun.SV4", PacketRunsPastTheEnd, true,
       "Cannot load \"overrun.SV4\". Its park map ends before the last tile."},
      {"MapCutShort", "cut map.SV4",
       [] {
         // The cut falls three bytes into an element, so the map ends neither at a tile nor at an
         // element boundary.
         return EncodeImage(CutImage(kMapRegionOffset + 5000 * kElementBytes + 3),
                            SaveVariant::kExpansion);
       },
       true, "Cannot load \"cut map.SV4\". Its park map ends before the last tile."},
      {"TileOf65Elements", "long tile.SV4", TileOf65Elements, true,
       "Cannot load \"long tile.SV4\". Its park map has more than 64 elements on the tile at "
       "row 3, column 9."},
      {"RideTablesMissing", "no tables.SV4",
       [] { return EncodeImage(CutImage(SoundPark().MapRegionEnd()), SaveVariant::kBase); }, true,
       "Cannot load \"no tables.SV4\". It ends before its ride table."},
      {"LastRideSlotCutByOneByte", "one short.SV4",
       [] { return EncodeImage(CutImage(kRideTableEnd - 1), SaveVariant::kBase); }, true,
       "Cannot load \"one short.SV4\". It ends before its ride table."},
  };
  return files;
}

}  // namespace pomvale::test
