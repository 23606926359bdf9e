// POMVALE_REQUIRE: ends a fuzz run with the failed expectation when a property does not hold.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace pomvale::fuzzing {

[[noreturn]] inline void Fail(const char* expectation, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: expectation failed: %s\n", file, line, expectation);
  std::abort();
}

}  // namespace pomvale::fuzzing

#define POMVALE_REQUIRE(condition) \
  ((condition) ? static_cast<void>(0) : ::pomvale::fuzzing::Fail(#condition, __FILE__, __LINE__))
