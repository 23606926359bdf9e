// OpenInput: how the open fuzz target reads its input: the file to open, the edits and the target.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codec/save_variant.h"
#include "edit_checks.h"

namespace pomvale::fuzzing {

// How the payload after the seven parameter bytes becomes the file that is opened.
enum class PayloadKind : std::uint8_t {
  kFile = 0,     // the file's bytes as they stand
  kPackets = 1,  // a packet area, sealed with the trailer of the chosen variant
  kImage = 2,    // a decoded image, encoded as a save of the chosen variant
  kPark = 3,     // a park description (see BuildDescribedPark), encoded likewise
};

struct OpenInput {
  PayloadKind kind = PayloadKind::kFile;
  std::vector<std::uint8_t> file;
  std::uint8_t editMask = 0;  // bit k: run the edit of EditKind k, in the catalogue's order
  EditRequest editValues;     // the values those edits read; the kind is set for each
  std::string saveTarget;
};

// Byte 0: bits 0-1 the payload kind, bit 2 the variant it is sealed with, bits 3-4 the save
// target. Byte 1: the edit mask. Byte 2: bits 2-3 entrance and exit. Bytes 3 to 5: water level,
// fence source and fence destination as signed bytes. Byte 6: the ride slot.
// Missing parameter bytes read as zero.
OpenInput ReadOpenInput(std::span<const std::uint8_t> data);

// A full-size park image from a short description: two bytes (little-endian) giving the length
// of the raw map bytes that follow and are laid down from offset 16; a list left open by them is
// closed with one flagged surface and the remaining tiles get one surface each (unless a list
// already runs past 64 elements). Then one byte giving a number of ride records of five bytes
// (slot, type, name id low and high, ride number), then bytes for the custom name table.
std::vector<std::uint8_t> BuildDescribedPark(std::span<const std::uint8_t> description);

}  // namespace pomvale::fuzzing
