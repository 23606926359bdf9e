// FailingFileSystem: the real file system with one chosen low-level step made to fail.
#pragma once

#include <cstddef>
#include <string>

#include "workflow/posix_file_system.h"

namespace pomvale::test {

class FailingFileSystem : public PosixFileSystem {
 public:
  enum class Step {
    kNothing,
    kCreate,  // the folder refuses new files (EACCES)
    kWrite,   // the disk fills up (ENOSPC) once `bytesUntilFull` bytes have been written
    kOwner,   // the owner and group may not be set (EPERM)
    kSync,    // flushing reports an I/O error
    kClose,   // closing reports an I/O error
    kRename,  // the rename is refused
  };

  Step failAt = Step::kNothing;
  std::size_t bytesUntilFull = 0;
  // False: the folder cannot hold an unnamed file, so the save takes a named temporary.
  bool unnamedFiles = true;
  // False: an unnamed file cannot be given a name (no /proc and no privilege for it).
  bool namingUnnamed = true;

  // Names of the temporary files that were created or given, to check that none is left.
  std::vector<std::string> temporaries;

 protected:
  bool CreateUnnamed(const std::string& folder, mode_t mode, int& fd) override;
  bool LinkUnnamed(int fd, const std::string& path) override;
  bool CreateExclusive(const std::string& path, mode_t mode, int& fd) override;
  bool WriteChunk(int fd, const std::uint8_t* data, std::size_t size,
                  std::size_t& written) override;
  bool SetOwner(int fd, uid_t owner, gid_t group) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const std::string& from, const std::string& to) override;

 private:
  std::size_t bytesWritten_ = 0;
};

}  // namespace pomvale::test
