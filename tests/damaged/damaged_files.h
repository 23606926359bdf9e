// The table of damaged save files, each with the one sentence that refusing it must give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/park_builder.h"

namespace pomvale::test {

using Bytes = std::vector<std::uint8_t>;

struct DamagedFile {
  std::string label;     // names the case in test output
  std::string fileName;  // the name it is saved under; the message names it
  std::function<Bytes()> make;
  // The premise of the case: whether the trailer still seals the bytes before it.
  bool trailerMatches;
  std::string message;
};

const std::vector<DamagedFile>& DamagedFiles();

// Test output names a case by its label.
inline void PrintTo(const DamagedFile& file, std::ostream* out) {
  *out << file.label;
}

// True when the last four bytes are the checksum of the rest plus either addend, whatever the size.
bool TrailerSeals(const Bytes& file);

// A sound park with two rides and one tarmac path that the roads edit converts.
ParkBuilder SoundPark();
// Offset in SoundPark's image of the path type byte that the roads edit rewrites.
inline constexpr std::size_t kSoundParkPathTypeOffset = 16 + 8 + 4;

}  // namespace pomvale::test
