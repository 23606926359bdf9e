// ScratchFolder: made with mkdtemp so that parallel test runs never share a folder.
#include "scratch_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pomvale::test {

// Gives a test a temporary folder of its own: the constructor creates it, the member functions
// resolve names below it, and the destructor deletes the whole tree. Failing to create the folder
// or to open a file for reading throws, while a failed clean-up is ignored. mkdtemp fills in the X
// characters in place, so `pattern` holds the real path afterwards.
ScratchFolder::ScratchFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "pomvale-damaged-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  root_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string ScratchFolder::PathOf(const std::string& name) const {
  // `name` must be relative, as joining an absolute path would discard root_.
  return (root_ / name).string();
}

std::string ScratchFolder::Write(const std::string& name,
                                 const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path path = root_ / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path.string();
}

std::vector<std::string> ScratchFolder::Entries() const {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    entries.push_back(std::filesystem::relative(entry.path(), root_).string());
  }
  // Directory iteration has no fixed order, so sorting is what makes two listings comparable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace pomvale::test
