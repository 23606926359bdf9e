// FileSystem: whole-file reads and all-or-nothing replacement of a file; a seam for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/byte_buffer.h"

namespace pomvale {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The size of the file in bytes, or nothing when it cannot be told without reading it.
  virtual std::optional<std::uint64_t> FileSize(const std::string&) { return std::nullopt; }

  // Reads the whole file into `bytes`; false when it cannot be opened or read.
  [[nodiscard]] virtual bool ReadWholeFile(const std::string& path,
                                           std::vector<std::uint8_t>& bytes) = 0;

  // The same, into the buffer that an open hands on to the decoder. By default the bytes are read
  // as above and copied; a file system that can read straight into the buffer saves the copy.
  [[nodiscard]] virtual bool ReadWholeFileInto(const std::string& path, ByteBuffer& bytes) {
    std::vector<std::uint8_t> read;
    if (!ReadWholeFile(path, read)) return false;
    bytes.assign(read.begin(), read.end());
    return true;
  }

  // Writes `bytes` to a temporary file in the target's folder, flushes it and renames it over
  // `path`. False when any step fails; then the old target is unchanged and no temporary remains.
  [[nodiscard]] virtual bool ReplaceFile(const std::string& path,
                                         std::span<const std::uint8_t> bytes) = 0;

  // The system's reason for the failure of the call just made, such as "Permission denied"; ""
  // when there is none to give. Ask right after the call that failed.
  virtual std::string FailureReason() const { return {}; }
};

// The machine's own file system.
FileSystem& LocalFileSystem();

}  // namespace pomvale
