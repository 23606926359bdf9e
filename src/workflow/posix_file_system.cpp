// PosixFileSystem: whole-file reads and replacement through a flushed temporary and a rename.
#include "workflow/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace pomvale {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kModeBits = 07777;
constexpr int kTemporaryNameTries = 100;
// Leaves room for the dot and the random suffix within the usual 255-byte name limit.
constexpr std::size_t kLongestStem = 200;

// The folder part of `path` ("" for a bare name) and the name part.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder.clear();
    name = path;
  } else {
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
  }
}

// A symbolic link is saved through: the file it names is the one replaced.
std::string ResolveTarget(const std::string& path) {
  struct stat linkInfo {};
  if (::lstat(path.c_str(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::uint64_t> PosixFileSystem::FileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool PosixFileSystem::ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  // Non-blocking so that a pipe chosen by mistake is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  std::vector<std::uint8_t> content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  std::size_t used = 0;
  for (;;) {
    content.resize(used + kReadChunk);
    const ssize_t got = ::read(fd, content.data() + used, kReadChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  content.resize(used);
  bytes = std::move(content);
  return true;
}

bool PosixFileSystem::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return false;
  const std::string target = ResolveTarget(path);

  struct stat info {};
  bool keepMode = false;
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return false;
    // The mode bits refuse a read-only file even to the superuser, whom access() grants
    // everything; access() refuses someone else's file that the rename could still replace.
    if ((info.st_mode & kAnyWriteBit) == 0 || ::access(target.c_str(), W_OK) != 0) return false;
    keepMode = true;
  } else if (errno != ENOENT) {
    return false;
  }

  std::string folder;
  std::string name;
  SplitPath(target, folder, name);
  if (name.empty()) return false;

  int fd = -1;
  std::string temporaryPath;
  // Built by append: gcc 12 at -O3 misreads `"." + name` as an overlapping copy.
  const std::string stem = std::string(".").append(name, 0, kLongestStem);
  if (!CreateTemporary(folder, stem, kNewFileMode, fd, temporaryPath)) {
    return false;
  }
  bool sound = WriteAll(fd, bytes);
  if (sound && keepMode) sound = SetMode(fd, info.st_mode & kModeBits);
  if (sound) sound = Sync(fd);
  // A failed close can mean the data never reached the disk.
  if (!Close(fd)) sound = false;
  if (sound) sound = Rename(temporaryPath, target);
  if (!sound) {
    Remove(temporaryPath);
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool PosixFileSystem::CreateTemporary(const std::string& folder, const std::string& stem,
                                      mode_t mode, int& fd, std::string& temporaryPath) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string candidate = folder + stem + ".";
    for (int i = 0; i < 6; ++i) candidate += kLetters[pick(source)];
    if (CreateExclusive(candidate, mode, fd)) {
      temporaryPath = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PosixFileSystem::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t written = 0;
    if (!WriteChunk(fd, bytes.data() + done, bytes.size() - done, written)) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write that makes no progress would loop for ever; treat it as a full disk.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    done += written;
  }
  return true;
}

bool PosixFileSystem::CreateExclusive(const std::string& path, mode_t mode, int& fd) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  return fd >= 0;
}

bool PosixFileSystem::WriteChunk(int fd, const std::uint8_t* data, std::size_t size,
                                 std::size_t& written) {
  const ssize_t result = ::write(fd, data, size);
  if (result < 0) {
    written = 0;
    return false;
  }
  written = static_cast<std::size_t>(result);
  return true;
}

bool PosixFileSystem::SetMode(int fd, mode_t mode) {
  return ::fchmod(fd, mode) == 0;
}

bool PosixFileSystem::Sync(int fd) {
  return ::fsync(fd) == 0;
}

bool PosixFileSystem::Close(int fd) {
  return ::close(fd) == 0;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

FileSystem& LocalFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace pomvale
