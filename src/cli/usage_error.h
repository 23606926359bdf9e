// UsageError: a command-line value that a verb refuses before it touches any file.
#pragma once

#include <stdexcept>
#include <string>

namespace pomvale::cli {

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pomvale::cli
