// Standard input and output as files of the tool, and the checks on an output's name.
#include "cli/standard_streams.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/console_session.h"
#include "cli/usage_error.h"
#include "workflow/park_io.h"

namespace pomvale::cli {

namespace {

// Lets the verbs use "-" like any file name by passing other paths to the local file system and
// serving "-" from stdin or stdout. Input is read once and kept in the single object that
// ToolFileSystem returns, so later reads see the same bytes. The checks on output names throw
// UsageError and belong before any writing.
constexpr std::size_t kReadChunk = 1 << 16;

class StandardStreamFiles : public FileSystem {
 public:
  // The length of standard input is not known before it is read, so no size is given.
  std::optional<std::uint64_t> FileSize(const std::string& path) override {
    if (path == kStandardStream) return std::nullopt;
    return LocalFileSystem().FileSize(path);
  }

  bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) override {
    if (path != kStandardStream) return LocalFileSystem().ReadWholeFile(path, bytes);
    if (!input_) {
      std::vector<std::uint8_t> read;
      // One byte past the largest save is enough for the open path to say it is too large.
      while (read.size() <= kLargestSaveFileSize) {
        const std::size_t used = read.size();
        // Room for a full chunk is added first and then cut back to what arrived. An input of
        // 70,000 bytes takes two rounds, 65,536 and 4,464, and the short second one ends the loop.
        read.resize(used + kReadChunk);
        const std::size_t got = std::fread(read.data() + used, 1, kReadChunk, stdin);
        read.resize(used + got);
        if (got < kReadChunk) break;
      }
      // A short read means either the end or an error; this tells them apart. After an error
      // nothing is kept in `input_`.
      if (std::ferror(stdin)) return false;
      input_ = std::move(read);
    }
    // A copy, so that the kept bytes are still there for the next read.
    bytes = *input_;
    return true;
  }

  bool ReadWholeFileInto(const std::string& path, ByteBuffer& bytes) override {
    if (path != kStandardStream) return LocalFileSystem().ReadWholeFileInto(path, bytes);
    // The qualified name picks the base class's version; an unqualified call would come back here
    // without end.
    return FileSystem::ReadWholeFileInto(path, bytes);
  }

  bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    if (path != kStandardStream) return LocalFileSystem().ReplaceFile(path, bytes);
    // fwrite may only fill a buffer, so the flush is needed to find a write that fails later, such
    // as on a full disk.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
  }

  std::string FailureReason() const override { return LocalFileSystem().FailureReason(); }

 private:
  std::optional<std::vector<std::uint8_t>> input_;
};

// Equal spelling settles it without asking the disk; equivalent() also catches links and other
// spellings of one path. With an error code it returns false on failure instead of throwing, so an
// output that does not exist yet counts as a different file.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == kStandardStream || b == kStandardStream) return false;
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

FileSystem& ToolFileSystem() {
  // One object for the whole run; a new one per call would lose the input already read from stdin.
  static StandardStreamFiles files;
  return files;
}

void CheckOutputStream(const std::string& output) {
  if (output == kStandardStream && StandardOutputIsTerminal()) {
    throw UsageError("-o -: standard output is a terminal; send it to a file or a pipe.");
  }
}

void CheckOutputIsNotInput(const std::string& input, const std::string& output) {
  CheckOutputStream(output);
  if (SameFile(input, output)) {
    throw UsageError("-o: \"" + output + "\" is the input file; write to another file.");
  }
}

}  // namespace pomvale::cli
