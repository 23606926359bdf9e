// ScratchFolder: a fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pomvale::test {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The full path of `name` inside the folder (which may hold subfolders).
  std::string PathOf(const std::string& name) const;
  // Writes `bytes` to `name`, making its subfolders, and returns the full path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  // Every file and folder below the folder, as relative paths in sorted order.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path root_;
};

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

}  // namespace pomvale::test
