// MemoryFileSystem: files kept in a map, so that fuzz runs open and save without touching the disk.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "workflow/file_system.h"

namespace pomvale::fuzzing {

class MemoryFileSystem : public FileSystem {
 public:
  bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) override {
    const auto found = files.find(path);
    if (found == files.end()) return false;
    bytes = found->second;
    return true;
  }

  bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    files[path].assign(bytes.begin(), bytes.end());
    return true;
  }

  std::map<std::string, std::vector<std::uint8_t>> files;
};

}  // namespace pomvale::fuzzing
