// pomvale-make-demo: writes the generated demo park as an expansion-pack save to the given path.
#include <fstream>
#include <iostream>
#include <string_view>

#include "support/demo_park.h"

int main(int argc, char** argv) {
  constexpr std::string_view kUsage = "usage: pomvale-make-demo FILE\n";
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  // An option is never meant as the file to write.
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  const std::vector<std::uint8_t> save = pomvale::test::DemoParkSave();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
  out.close();
  if (!out) {
    std::cerr << "pomvale-make-demo: could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
