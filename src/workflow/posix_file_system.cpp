// PosixFileSystem: whole-file reads and replacement through a flushed, unnamed temporary.
#include "workflow/posix_file_system.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "codec/large_pages.h"
#include "workflow/signal_cleanup.h"

namespace pomvale {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kModeBits = 07777;
constexpr int kTemporaryNameTries = 100;
// Leaves room for the dot and the random suffix within the usual 255-byte name limit.
constexpr std::size_t kLongestStem = 200;
// As many links as the kernel itself follows before it reports a loop.
constexpr int kMostLinkHops = 40;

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

// Follows symbolic links from `path` to the file they finally name, which need not exist yet:
// a dangling link is saved through like any other.
bool ResolveTarget(const std::string& path, std::string& target) {
  std::string current = path;
  for (int hop = 0; hop < kMostLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      target = std::move(current);
      return true;
    }
    std::string linked(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), linked.data(), linked.size());
    if (length < 0) return false;
    if (length == 0 || static_cast<std::size_t>(length) >= linked.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    linked.resize(static_cast<std::size_t>(length));
    if (linked.front() != '/') {
      std::string folder;
      std::string name;
      SplitPath(current, folder, name);
      linked.insert(0, folder);
    }
    current = std::move(linked);
  }
  errno = ELOOP;
  return false;
}

// A candidate temporary name: `stem`, a dot and six random letters, in `folder`.
std::string RandomName(const std::string& folder, const std::string& stem,
                       std::random_device& source) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
  std::string candidate = folder + stem + ".";
  for (int i = 0; i < 6; ++i) candidate += kLetters[pick(source)];
  return candidate;
}

// fsync on macOS stops at the drive's own cache; F_FULLFSYNC has the drive write it out. Where
// the file system refuses that, fsync is the best there is.
bool FlushToDisk(int fd) {
#if defined(__APPLE__)
  if (::fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
  return ::fsync(fd) == 0;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the save.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FlushToDisk(fd);
  ::close(fd);
}

// Sizes `bytes` to `size` bytes for a read.
void PrepareRoom(std::vector<std::uint8_t>& bytes, std::size_t size) {
  bytes.resize(size);
}

#if defined(MADV_POPULATE_WRITE)
// Whether every page from `first` (on a page) to `end` is in memory. Asked in rounds, so that the
// answer for a file of any size fits on the stack.
bool PagesPresent(std::uintptr_t first, std::uintptr_t end, std::uintptr_t page) {
  constexpr std::size_t kRoundPages = 512;
  unsigned char present[kRoundPages];
  while (first < end) {
    const std::size_t pages = std::min<std::size_t>(kRoundPages, (end - first) / page);
    if (::mincore(reinterpret_cast<void*>(first), pages * page, present) != 0) return false;
    for (std::size_t k = 0; k < pages; ++k) {
      if ((present[k] & 1) == 0) return false;
    }
    first += pages * page;
  }
  return true;
}
#endif

// The buffer that an open decodes from starts on a page: the kernel copies a file into memory
// that begins a few bytes past a page boundary, as the C library's smaller blocks do, about ten
// times slower on some processors (a whole save's read went from 0.02 ms to 0.18 ms). Its pages
// are made present in one call before the read: a new process would otherwise take a fault for
// every 4 KiB of it inside the read, each costing more than the copy of its bytes. Memory that a
// long-running window takes back is mostly present already, and asking for it again walks every
// page for nothing, at about the cost of the read itself, so the call is made only when needed.
void PrepareRoom(ByteBuffer& bytes, std::size_t size) {
  // The buffer gives blocks of a large page or more a large page's alignment.
  bytes.reserve(std::max(size, kLargePageSize));
  bytes.resize(size);
#if defined(MADV_POPULATE_WRITE)
  const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(bytes.data()) & ~(page - 1);
  const std::uintptr_t end =
      (reinterpret_cast<std::uintptr_t>(bytes.data()) + size + page - 1) & ~(page - 1);
  // Only a hint: where it is refused, the read faults the pages in as before.
  if (!PagesPresent(start, end, page)) {
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  }
#endif
}

// Reads the whole file at `path` into `bytes`, a std::vector or a ByteBuffer.
template <typename Bytes>
bool ReadWhole(const std::string& path, Bytes& bytes) {
  // Non-blocking so that a pipe chosen by mistake is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool statusKnown = ::fstat(fd, &info) == 0;
  if (!statusKnown || !S_ISREG(info.st_mode)) {
    // open accepts a folder or a device, so the reason to show is ours.
    const int error = !statusKnown ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return false;
  }
  // Room for the size that fstat gave and one byte more, so that the whole file usually comes in
  // one read and the next one finds its end, with nothing moved; a file that grows meanwhile is
  // read on a chunk at a time.
  Bytes content;
  PrepareRoom(content, static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(used + kReadChunk);
    const ssize_t got = ::read(fd, content.data() + used, content.size() - used);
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

}  // namespace

std::optional<std::uint64_t> PosixFileSystem::FileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

bool PosixFileSystem::ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  return ReadWhole(path, bytes);
}

bool PosixFileSystem::ReadWholeFileInto(const std::string& path, ByteBuffer& bytes) {
  return ReadWhole(path, bytes);
}

bool PosixFileSystem::ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  std::string target;
  if (!ResolveTarget(path, target)) return false;

  struct stat info {};
  const struct stat* old = nullptr;
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
      return false;
    }
    // The mode bits refuse a read-only file even to the superuser, whom access() grants
    // everything; access() refuses someone else's file that the rename could still replace.
    if ((info.st_mode & kAnyWriteBit) == 0) {
      errno = EACCES;
      return false;
    }
    if (::access(target.c_str(), W_OK) != 0) return false;
    old = &info;
  } else if (errno != ENOENT) {
    return false;
  }

  std::string folder;
  std::string name;
  SplitPath(target, folder, name);
  if (name.empty()) {
    errno = EISDIR;
    return false;
  }
  // Built by append: gcc 12 at -O3 misreads `"." + name` as an overlapping copy.
  const std::string stem = std::string(".").append(name, 0, kLongestStem);

  switch (ReplaceThroughUnnamed(folder, stem, target, bytes, old)) {
    case Outcome::kSaved:
      return true;
    case Outcome::kFailed:
      return false;
    case Outcome::kUnsupported:
      break;
  }
  return ReplaceThroughNamed(folder, stem, target, bytes, old);
}

PosixFileSystem::Outcome PosixFileSystem::ReplaceThroughUnnamed(const std::string& folder,
                                                                const std::string& stem,
                                                                const std::string& target,
                                                                std::span<const std::uint8_t> bytes,
                                                                const struct stat* old) {
  int fd = -1;
  // Any refusal here is tried again with a named temporary, which then reports its own reason.
  if (!CreateUnnamed(folder, kNewFileMode, fd)) return Outcome::kUnsupported;
  if (!FillTemporary(fd, bytes, old)) {
    const int error = errno;
    Close(fd);
    errno = error;
    return Outcome::kFailed;
  }

  // From the name to the rename the three signals wait, so only SIGKILL in these few calls
  // could leave the named temporary behind.
  const SignalBlock block;
  std::string temporaryPath;
  if (!NameTemporary(fd, folder, stem, temporaryPath)) {
    Close(fd);
    return Outcome::kUnsupported;
  }
  // A failed close can mean the data never reached the disk.
  bool sound = Close(fd);
  if (sound) sound = Rename(temporaryPath, target);
  if (!sound) {
    const int error = errno;
    Remove(temporaryPath);
    errno = error;
    return Outcome::kFailed;
  }
  SyncFolder(folder);
  return Outcome::kSaved;
}

bool PosixFileSystem::ReplaceThroughNamed(const std::string& folder, const std::string& stem,
                                          const std::string& target,
                                          std::span<const std::uint8_t> bytes,
                                          const struct stat* old) {
  int fd = -1;
  std::string temporaryPath;
  SignalCleanup cleanup;
  {
    const SignalBlock block;
    if (!CreateTemporary(folder, stem, kNewFileMode, fd, temporaryPath)) return false;
    cleanup.Arm(temporaryPath);
  }
  bool sound = FillTemporary(fd, bytes, old);
  if (!Close(fd)) sound = false;

  const SignalBlock block;
  if (sound) sound = Rename(temporaryPath, target);
  if (!sound) {
    const int error = errno;
    Remove(temporaryPath);
    errno = error;
  }
  cleanup.Disarm();
  if (sound) SyncFolder(folder);
  return sound;
}

bool PosixFileSystem::FillTemporary(int fd, std::span<const std::uint8_t> bytes,
                                    const struct stat* old) {
  if (!WriteAll(fd, bytes)) return false;
  if (old != nullptr) {
    // Only the superuser may give a file away; others keep at least the group when they are in
    // it. Either refusal leaves the save with the owner it has.
    if (!SetOwner(fd, old->st_uid, old->st_gid)) {
      if (errno != EPERM && errno != EINVAL) return false;
      if (!SetOwner(fd, static_cast<uid_t>(-1), old->st_gid) && errno != EPERM && errno != EINVAL) {
        return false;
      }
    }
    // After the owner: a change of owner clears the set-user and set-group bits.
    if (!SetMode(fd, old->st_mode & kModeBits)) return false;
  }
  return Sync(fd);
}

bool PosixFileSystem::CreateTemporary(const std::string& folder, const std::string& stem,
                                      mode_t mode, int& fd, std::string& temporaryPath) {
  std::random_device source;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string candidate = RandomName(folder, stem, source);
    if (CreateExclusive(candidate, mode, fd)) {
      temporaryPath = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PosixFileSystem::NameTemporary(int fd, const std::string& folder, const std::string& stem,
                                    std::string& temporaryPath) {
  std::random_device source;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string candidate = RandomName(folder, stem, source);
    if (LinkUnnamed(fd, candidate)) {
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

bool PosixFileSystem::CreateUnnamed(const std::string& folder, mode_t mode, int& fd) {
#ifdef O_TMPFILE
  fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  return fd >= 0;
#else
  (void)folder;
  (void)mode;
  fd = -1;
  errno = EOPNOTSUPP;
  return false;
#endif
}

bool PosixFileSystem::LinkUnnamed(int fd, const std::string& path) {
#ifdef O_TMPFILE
  // Through /proc any user may name the file; AT_EMPTY_PATH asks for a privilege instead.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
#else
  (void)fd;
  (void)path;
  errno = EOPNOTSUPP;
  return false;
#endif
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

bool PosixFileSystem::SetOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group) == 0;
}

bool PosixFileSystem::SetMode(int fd, mode_t mode) {
  return ::fchmod(fd, mode) == 0;
}

bool PosixFileSystem::Sync(int fd) {
  return FlushToDisk(fd);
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

std::string PosixFileSystem::FailureReason() const {
  return errno == 0 ? std::string() : std::string(std::strerror(errno));
}

FileSystem& LocalFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace pomvale
