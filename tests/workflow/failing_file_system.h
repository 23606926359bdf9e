// FailingFileSystem: the real file system with one chosen low-level step made to fail.
#pragma once

#include <cstddef>
#include <string>

#include "workflow/posix_file_system.h"

namespace pomvale::testing {

class FailingFileSystem : public PosixFileSystem {
 public:
  enum class Step {
    kNothing,
    kCreate,  // the folder refuses new files (EACCES)
    kWrite,   // the disk fills up (ENOSPC) once `bytesUntilFull` bytes have been written
    kSync,    // flushing reports an I/O error
    kClose,   // closing reports an I/O error
    kRename,  // the rename is refused
  };

  Step failAt = Step::kNothing;
  std::size_t bytesUntilFull = 0;

  // Names of the temporary files that were created, to check that none is left.
  std::vector<std::string> temporaries;

 protected:
  bool CreateExclusive(const std::string& path, mode_t mode, int& fd) override;
  bool WriteChunk(int fd, const std::uint8_t* data, std::size_t size,
                  std::size_t& written) override;
  bool Sync(int fd) override;
  bool Close(int fd) override;
  bool Rename(const std::string& from, const std::string& to) override;

 private:
  std::size_t bytesWritten_ = 0;
};

}  // namespace pomvale::testing
