// The exit statuses of pomvale-cli.
#pragma once

namespace pomvale::cli {

inline constexpr int kExitSuccess = 0;
// The input was rejected or damaged, or the output could not be written.
inline constexpr int kExitFailure = 1;
// The command line itself was wrong.
inline constexpr int kExitUsage = 2;

// How --help states the statuses above.
inline constexpr char kExitStatusHelp[] =
    "Exit status: 0 success; 1 an input was refused or an output could not be written (nothing\n"
    "is created or changed); 2 the command line was wrong.";

}  // namespace pomvale::cli
