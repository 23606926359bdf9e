// FailingFileSystem: fails the chosen step with the error a real disk would give.
#include "failing_file_system.h"

#include <algorithm>
#include <cerrno>

namespace pomvale::test {

bool FailingFileSystem::CreateUnnamed(const std::string& folder, mode_t mode, int& fd) {
  if (!unnamedFiles) {
    errno = EOPNOTSUPP;
    return false;
  }
  if (failAt == Step::kCreate) {
    errno = EACCES;
    return false;
  }
  if (!PosixFileSystem::CreateUnnamed(folder, mode, fd)) return false;
  bytesWritten_ = 0;
  return true;
}

bool FailingFileSystem::LinkUnnamed(int fd, const std::string& path) {
  if (!namingUnnamed) {
    errno = ENOENT;
    return false;
  }
  if (!PosixFileSystem::LinkUnnamed(fd, path)) return false;
  temporaries.push_back(path);
  return true;
}

bool FailingFileSystem::CreateExclusive(const std::string& path, mode_t mode, int& fd) {
  if (failAt == Step::kCreate) {
    errno = EACCES;
    return false;
  }
  if (!PosixFileSystem::CreateExclusive(path, mode, fd)) return false;
  temporaries.push_back(path);
  bytesWritten_ = 0;
  return true;
}

bool FailingFileSystem::WriteChunk(int fd, const std::uint8_t* data, std::size_t size,
                                   std::size_t& written) {
  if (failAt == Step::kWrite) {
    const std::size_t room = bytesUntilFull - std::min(bytesUntilFull, bytesWritten_);
    if (room == 0) {
      written = 0;
      errno = ENOSPC;
      return false;
    }
    size = std::min(size, room);
  }
  if (!PosixFileSystem::WriteChunk(fd, data, size, written)) return false;
  bytesWritten_ += written;
  return true;
}

bool FailingFileSystem::SetOwner(int fd, uid_t owner, gid_t group) {
  if (failAt == Step::kOwner) {
    errno = EPERM;
    return false;
  }
  return PosixFileSystem::SetOwner(fd, owner, group);
}

bool FailingFileSystem::Sync(int fd) {
  if (failAt == Step::kSync) {
    errno = EIO;
    return false;
  }
  return PosixFileSystem::Sync(fd);
}

bool FailingFileSystem::Close(int fd) {
  const bool closed = PosixFileSystem::Close(fd);
  if (failAt == Step::kClose) {
    errno = EIO;
    return false;
  }
  return closed;
}

bool FailingFileSystem::Rename(const std::string& from, const std::string& to) {
  if (failAt == Step::kRename) {
    errno = EXDEV;
    return false;
  }
  return PosixFileSystem::Rename(from, to);
}

}  // namespace pomvale::test
