// The exit statuses of pomvale-cli.
#pragma once

namespace pomvale::cli {

inline constexpr int kExitSuccess = 0;
// The input was rejected or damaged, or the output could not be written.
inline constexpr int kExitFailure = 1;
// The command line itself was wrong.
inline constexpr int kExitUsage = 2;

}  // namespace pomvale::cli
