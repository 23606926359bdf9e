// OpenPark: the window's open path for one save file, into the tool's Session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "workflow/park_io.h"
#include "workflow/session.h"

namespace pomvale::cli {

// What the file on disk held besides its image.
struct SaveFileFacts {
  std::size_t fileSize = 0;
  std::uint32_t trailer = 0;
  // Outer checksum of every byte before the trailer.
  std::uint32_t outerChecksum = 0;
};

// Opens `path` with OpenSaveFile and installs it into the session with InstallOpenedFile. On
// failure returns nothing with the one sentence to show in `message`, and the session is left as
// it was.
[[nodiscard]] std::optional<SaveFileFacts> OpenPark(const std::string& path, Session& session,
                                                    std::string& message);

// Opens `path` with OpenSaveFile alone, for the verbs that only read the image: no session and no
// grid, whose 8 MiB would be most of the process's memory and time, and with the sums that the
// verb shows. On failure returns nothing with the one sentence to show in `message`.
[[nodiscard]] std::optional<OpenedFile> OpenParkImage(const std::string& path, std::string& message,
                                                      OpenSums sums = OpenSums::kNone);

}  // namespace pomvale::cli
