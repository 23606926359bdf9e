// PageFileSystem: the file the player handed to the page and the file made for download, in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "workflow/file_system.h"

namespace pomvale::web {

// A browser page reaches no disk: the player's file arrives as bytes and a save leaves as a
// download. This holds one of each, under the names the workflow uses for them.
class PageFileSystem : public FileSystem {
 public:
  // Makes `bytes` the file called `name`, replacing any file handed before.
  void Hand(std::string name, std::vector<std::uint8_t> bytes);
  // Tells only the size of the file called `name`: a file far too large to be a save need not
  // be copied in for the open to refuse it. Reading it fails.
  void Announce(std::string name, std::uint64_t size);

  std::optional<std::uint64_t> FileSize(const std::string& path) override;

  // Gives the handed file's bytes away: a file is opened once, and a park of a few megabytes is
  // not worth holding twice. False for any other name.
  bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) override;

  // Keeps `bytes` as the written file; it never fails.
  bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override;

  // The bytes last written under `path`; empty when none were.
  std::span<const std::uint8_t> Written(const std::string& path) const;

  // Forgets the handed file, or the written one.
  void DropHanded();
  void DropWritten();

 private:
  std::string handedName_;
  std::optional<std::vector<std::uint8_t>> handed_;
  std::optional<std::uint64_t> announcedSize_;
  std::string writtenName_;
  std::vector<std::uint8_t> written_;
};

}  // namespace pomvale::web
