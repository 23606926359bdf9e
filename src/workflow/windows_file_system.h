// WindowsFileSystem: the machine's file system through wide Windows calls, for UTF-8 names.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "workflow/file_system.h"

namespace pomvale {

class WindowsFileSystem : public FileSystem {
 public:
  // The size of a regular file; nothing for a folder, a device or a name that cannot be read.
  std::optional<std::uint64_t> FileSize(const std::string& path) override;

  // Refuses anything but a file on disk (folders, devices, pipes, the console).
  bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) override;

  // Refuses a folder and a read-only file. The bytes go to a new file in the target's folder,
  // are flushed to the disk and then renamed over the target in one step; the new file takes the
  // old one's attributes (hidden, system, archive) and creation time. Until just before the
  // rename the new file is marked to be deleted when it is closed, so that a process killed
  // while writing leaves nothing behind. A symbolic link is saved through: the file it names is
  // replaced.
  bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override;

  // The system's sentence for why the call just made failed; "" after one that succeeded.
  std::string FailureReason() const override { return lastFailure_; }

 private:
  // Each records the reason and returns false: the system's sentence for `code`, or our own.
  bool Fail(unsigned long code);
  bool Refuse(const char* reason);

  std::string lastFailure_;
};

}  // namespace pomvale
