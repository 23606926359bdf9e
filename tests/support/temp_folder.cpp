// TempFolder and small file helpers, failing the test instead of throwing.
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pomvale::test {

// Gives a test its own scratch folder under the system's temporary directory, with helpers to
// write, read and list files. The constructor makes the folder, the other members build their
// paths from path_, and the destructor deletes the tree. A failed create, write or read is
// recorded as a non-fatal gtest failure, so the test runs on.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pomvale-test-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
  // mkdtemp replaces the X's inside the string itself, so the real name is known only after the
  // call.
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Read-only folders made by a test, this one included, must become writable again before they
  // can be emptied.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  // The iterator enters a subfolder only when it advances, so rights added to an entry here come
  // in time for the walk to go into it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
    if (entry.is_directory(error)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  std::filesystem::remove_all(path_, error);
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  const std::string path = *this / name;
  std::error_code error;
  // An output stream does not create missing folders, so they must exist before the write.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  WriteFileBytes(path, bytes);
  return path;
}

std::vector<std::string> TempFolder::Entries() const {
  return EntriesOf(path_);
}

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  // The mask drops the file type: 0100644 becomes 0644.
  return info.st_mode & 07777;
}

bool RunningAsRoot() {
  return ::geteuid() == 0;
}

}  // namespace pomvale::test
