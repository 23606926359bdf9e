// PosixFileSystem: the machine's file system through POSIX calls, with its low-level steps
// overridable so that tests can make any of them fail.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "workflow/file_system.h"

namespace pomvale {

class PosixFileSystem : public FileSystem {
 public:
  // The size of a regular file; nothing for anything else.
  std::optional<std::uint64_t> FileSize(const std::string& path) override;

  // Refuses anything but a regular file (folders, devices, pipes).
  bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) override;
  bool ReadWholeFileInto(const std::string& path, ByteBuffer& bytes) override;

  // Refuses a target that is a folder or an existing file without any write permission bit.
  // A symbolic link is saved through, dangling or not: the file it finally names is replaced
  // or created, and the link stays. A new file gets 0666 less the umask; an existing one keeps
  // its permission bits, and its owner and group where the process may set them.
  // The bytes go first to an unnamed file in the target's folder, which gets a name only just
  // before it is renamed over the target, so a save killed at any moment leaves no temporary.
  // Where the folder cannot hold an unnamed file, a named temporary is used instead and is
  // removed if SIGINT, SIGTERM or SIGHUP ends the process during the save.
  bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override;

  // The text of errno.
  std::string FailureReason() const override;

 protected:
  // Each returns false (with errno set) on failure. They are the only calls that ReplaceFile
  // makes to change the disk, so that a test can fail each one.

  // Creates a file without a name in `folder` ("" for the working folder), opened for writing.
  virtual bool CreateUnnamed(const std::string& folder, mode_t mode, int& fd);
  // Gives the unnamed file open as `fd` the new name `path`.
  virtual bool LinkUnnamed(int fd, const std::string& path);
  // Creates a new file of its own, opened for writing, with `mode` (the umask applies).
  virtual bool CreateExclusive(const std::string& path, mode_t mode, int& fd);
  // Writes up to `size` bytes; `written` receives how many were written (may be fewer).
  virtual bool WriteChunk(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written);
  virtual bool SetOwner(int fd, uid_t owner, gid_t group);
  virtual bool SetMode(int fd, mode_t mode);
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual bool Remove(const std::string& path);

 private:
  enum class Outcome { kSaved, kFailed, kUnsupported };

  // Writes through an unnamed file; kUnsupported when the folder or system cannot give one a
  // name, and nothing was left behind.
  Outcome ReplaceThroughUnnamed(const std::string& folder, const std::string& stem,
                                const std::string& target, std::span<const std::uint8_t> bytes,
                                const struct stat* old);
  bool ReplaceThroughNamed(const std::string& folder, const std::string& stem,
                           const std::string& target, std::span<const std::uint8_t> bytes,
                           const struct stat* old);
  // Writes the bytes and the old target's owner and mode, then flushes.
  bool FillTemporary(int fd, std::span<const std::uint8_t> bytes, const struct stat* old);
  // Creates a uniquely named temporary file in `folder` whose name starts with `stem`.
  bool CreateTemporary(const std::string& folder, const std::string& stem, mode_t mode, int& fd,
                       std::string& temporaryPath);
  // Gives the unnamed file a unique name in `folder` that starts with `stem`.
  bool NameTemporary(int fd, const std::string& folder, const std::string& stem,
                     std::string& temporaryPath);
  bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
};

}  // namespace pomvale
