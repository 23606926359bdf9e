// A save to be killed: replaces TARGET with SIZE pattern bytes made from SEED, after telling the
// test through standard output that the save is about to begin.
//
// Usage: save_helper [--named] TARGET SIZE SEED   (--named: the folder takes no unnamed files)
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "failing_file_system.h"
#include "pattern_bytes.h"

int main(int argc, char** argv) {
  int first = 1;
  pomvale::test::FailingFileSystem files;
  if (argc > 1 && std::string(argv[1]) == "--named") {
    files.unnamedFiles = false;
    ++first;
  }
  if (argc - first != 3) return 2;
  const std::vector<std::uint8_t> bytes = pomvale::test::PatternBytes(
      std::strtoull(argv[first + 1], nullptr, 10),
      static_cast<std::uint8_t>(std::strtoul(argv[first + 2], nullptr, 10)));
  const char ready = 'r';
  if (::write(STDOUT_FILENO, &ready, 1) != 1) return 2;
  return files.ReplaceFile(argv[first], bytes) ? 0 : 1;
}
