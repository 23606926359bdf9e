// The info verb: a save file's variant, sizes, element and ride counts and checksum states.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/each_file.h"
#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"
#include "cli/variant_names.h"
#include "cli/verb_help.h"
#include "codec/checksum.h"
#include "park/rides.h"
#include "park/tile_elements.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

// Reports the facts of each save file as aligned text or as JSON. RunInfo hands its printers to
// RunOnEachFile, and each printer has Collect reduce the opened file to a ParkInfo first, so both
// formats show the same values. The files must be opened with the inner checksum computed, since
// Collect takes that sum from the opened file for expansion saves.
struct InfoOptions {
  std::vector<std::string> files;
  bool json = false;
};

// The sum read from the image beside the one computed when the file was opened. A difference is
// shown to the user as a result and does not make the verb fail.
struct InnerChecksumState {
  std::uint32_t stored = 0;
  std::uint32_t computed = 0;
  bool Matches() const { return stored == computed; }
};

// Plain values with no view into the image, so a ParkInfo stays valid after the opened file is
// gone.
struct ParkInfo {
  SaveFileFacts file;
  SaveVariant variant = SaveVariant::kBase;
  std::size_t imageSize = 0;
  std::size_t elementCount = 0;
  std::size_t rideCount = 0;
  // Only expansion saves keep an inner checksum; base saves carry those bytes as they stand.
  std::optional<InnerChecksumState> innerChecksum;
};

// The number that separates the trailer from the outer checksum, as the text report spells out.
// Any variant other than expansion gets the base addend.
std::uint32_t Addend(SaveVariant variant) {
  return variant == SaveVariant::kExpansion ? kExpansionAddend : kBaseAddend;
}

// Eight digits with leading zeros, so 255 gives "0x000000FF". The buffer holds exactly "0x", the
// digits and the terminating null: 2 + 8 + 1 = 11.
std::string Hex(std::uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

ParkInfo Collect(const OpenedFile& file) {
  const std::span<const std::uint8_t> image = file.image.Bytes();
  ParkInfo info;
  // Filled by position in the order of SaveFileFacts. The trailer and the outer checksum have the
  // same type there, so swapping them would compile and go unnoticed.
  info.file = {file.fileSize, file.trailer, file.outerChecksum};
  info.variant = file.variant;
  info.imageSize = image.size();
  // The open's check of the map counted each tile's elements; a second walk would count them again.
  info.elementCount =
      std::accumulate(file.tileLengths.begin(), file.tileLengths.end(), std::size_t{0});
  info.rideCount = FillRideList(image).size();
  // The stored sum starts kTrailerSize bytes before the end of the image. Calling value() throws
  // if the file was opened without the inner sum, which is why RunInfo asks for kInnerChecksum.
  if (file.variant == SaveVariant::kExpansion) {
    info.innerChecksum = InnerChecksumState{ReadLittleEndian32(image, image.size() - kTrailerSize),
                                            file.innerChecksum.value()};
  }
  return info;
}

// Labels are padded to 16 columns, the width of "inner checksum: ", so a longer label means
// padding all the others again. The path loses its folder and has its control characters escaped
// before it is printed.
void PrintText(const std::string& path, const ParkInfo& info) {
  std::cout << "file:           " << PrintableText(FileNameWithoutFolder(path)) << '\n'
            << "variant:        " << NameOf(info.variant) << '\n'
            << "file size:      " << info.file.fileSize << " bytes\n"
            << "image size:     " << info.imageSize << " bytes\n"
            << "elements:       " << info.elementCount << '\n'
            << "rides:          " << info.rideCount << '\n'
            << "trailer:        " << Hex(info.file.trailer) << " = outer checksum "
            << Hex(info.file.outerChecksum) << " + " << Addend(info.variant) << " ("
            << NameOf(info.variant) << " addend)\n";
  if (info.innerChecksum) {
    std::cout << "inner checksum: " << (info.innerChecksum->Matches() ? "matches" : "differs")
              << " (stored " << Hex(info.innerChecksum->stored) << ", computed "
              << Hex(info.innerChecksum->computed) << ")\n";
  } else {
    std::cout << "inner checksum: not kept by base-game saves\n";
  }
}

// Unlike the text report, this keeps the path as given and writes the sums as plain numbers
// instead of hexadecimal text. The ordered type keeps the keys in the order written here.
nlohmann::ordered_json InfoJson(const std::string& path, const ParkInfo& info) {
  nlohmann::ordered_json json = {
      {"file", path},
      {"variant", NameOf(info.variant)},
      {"file_size", info.file.fileSize},
      {"image_size", info.imageSize},
      {"element_count", info.elementCount},
      {"ride_count", info.rideCount},
      {"trailer",
       {{"value", info.file.trailer},
        {"outer_checksum", info.file.outerChecksum},
        {"addend", Addend(info.variant)}}},
  };
  if (info.innerChecksum) {
    json["inner_checksum"] = {{"stored", info.innerChecksum->stored},
                              {"computed", info.innerChecksum->computed},
                              {"matches", info.innerChecksum->Matches()}};
  } else {
    // The key stays with a null value, so a reader finds the same keys for both variants.
    json["inner_checksum"] = nullptr;
  }
  return json;
}

int RunInfo(const InfoOptions& options) {
  // Serves both JSON forms, for one file and for several, because the object already names its
  // file.
  const auto json = [](const std::string& path, const OpenedFile& file) {
    return InfoJson(path, Collect(file));
  };
  return RunOnEachFile(options.files, options.json,
                       {[](const std::string& path, const OpenedFile& file, bool) {
                          PrintText(path, Collect(file));
                        },
                        json, json, OpenSums::kInnerChecksum});
}

}  // namespace

// The parser's targets and the returned run share one options object, which must outlive this
// function; a local InfoOptions would leave both with dangling references.
Command AddInfoCommand(CLI::App& parent) {
  auto options = std::make_shared<InfoOptions>();
  CLI::App* app = parent.add_subcommand(
      "info", "Show a save file's variant, sizes, element and ride counts and checksum states.");
  app->add_option("FILE", options->files, "Save files (- for standard input)")->required();
  app->add_flag("--json", options->json,
                "Print a JSON object; with several files one per line (JSON Lines)");
  app->footer(VerbHelpFooter("pomvale-cli info \"Park 1.SV4\" \"Park 2.SV4\" --json"));
  return {app, [options] { return RunInfo(*options); }};
}

}  // namespace pomvale::cli
