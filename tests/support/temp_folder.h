// TempFolder: a fresh folder for one test, removed with everything in it afterwards; file helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pomvale::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // `name` inside the folder (which may name subfolders).
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Writes `bytes` to `name`, making its subfolders, and returns the full path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  // The names of the folder's entries, hidden ones included, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

// The names of a folder's entries, hidden ones included, sorted.
std::vector<std::string> EntriesOf(const std::string& folder);
// Writes the file whole; fails the test when it cannot be written.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The file's bytes; fails the test when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Permission bits of the file or folder.
unsigned ModeOf(const std::string& path);
bool RunningAsRoot();

}  // namespace pomvale::test
