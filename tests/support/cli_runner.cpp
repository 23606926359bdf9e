// Starts the tool as a child process with its stdout and stderr captured in files.
#include "support/cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Starts the program under test directly, without a shell, and sends its output streams to
// temporary files that are read back after it has ended. Because these are files and not pipes,
// the child cannot block on a full pipe while the parent waits for it.
extern char** environ;

namespace pomvale::test {

namespace {

// A file for one captured stream, removed again when the run is over.
class CaptureFile {
 public:
  CaptureFile() {
    path_ = (std::filesystem::temp_directory_path() / "pomvale-cli-capture-XXXXXX").string();
    // mkstemp creates the file and writes its unique name over the six X characters in `path_`.
    // The descriptor can be closed at once, since the child and Contents() open the file by name.
    const int fd = mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot create a capture file");
    close(fd);
  }
  ~CaptureFile() { std::filesystem::remove(path_); }
  // A copy would remove the same file a second time, possibly while the other object still needs
  // it.
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  const std::string& path() const { return path_; }
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};

}  // namespace

std::string BuiltCli() {
  return POMVALE_BUILT_CLI;
}

std::string CliUnderTest() {
  const char* other = std::getenv("POMVALE_CLI_UNDER_TEST");
  // A variable that is set but empty counts as unset.
  return other != nullptr && *other != '\0' ? other : POMVALE_CLI_UNDER_TEST;
}

CliResult RunCli(const std::vector<std::string>& arguments, const CliStreams& streams) {
  CaptureFile out;
  CaptureFile err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, streams.input.c_str(), O_RDONLY, 0);
  // When the caller names an output file, the capture file stays empty, and so does
  // CliResult::out.
  const std::string& output = streams.output.empty() ? out.path() : streams.output;
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.path().c_str(), O_WRONLY | O_TRUNC,
                                   0);

  std::string program = CliUnderTest();
  std::vector<char*> argv = {program.data()};
  // argv needs writable strings. The copies are complete before a pointer is taken and are not
  // resized afterwards, so the pointers stay valid for the spawn.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  CliResult result;
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  pid_t waited = 0;
  // A signal can interrupt the wait before the child ends, so EINTR means wait again.
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited == child && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.out = out.Contents();
  result.err = err.Contents();
  return result;
}

}  // namespace pomvale::test
