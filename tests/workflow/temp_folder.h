// TempFolder: a fresh folder for one test, removed with everything in it afterwards.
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
  // `name` inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names of the folder's entries, hidden ones included, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

// The names of a folder's entries, hidden ones included, sorted.
std::vector<std::string> EntriesOf(const std::string& folder);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The file's bytes; fails the test when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Permission bits of the file or folder.
unsigned ModeOf(const std::string& path);
bool RunningAsRoot();

}  // namespace pomvale::test
