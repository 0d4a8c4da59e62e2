#pragma once
// The vantoro command line. Parsing never exits the process: the binary decides what to do
// with a help request or a bad argument.
#include <optional>
#include <string>

#include "runtime/backend/LaunchOptions.h"

namespace rt {

// Defaults that come from outside the command line.
struct LaunchDefaults {
    std::string appDir; // the install folder
    std::string server; // VANTORO_SERVER

    // appDir: `compiledAppDir` when that folder exists, else AppPaths::defaultAppDir() (beside the
    // executable);
    // server: the VANTORO_SERVER environment variable.
    static LaunchDefaults fromEnvironment(const std::string& compiledAppDir);
};

struct ParsedLaunch {
    LaunchOptions options;
    // Set when the program should end at once: 0 after --help, 2 after a bad command line.
    std::optional<int> exitCode;
    // The help text (to stdout) or the error message (to stderr) that goes with exitCode.
    std::string message;
};

ParsedLaunch parseLaunchOptions(int argc, const char* const* argv, const LaunchDefaults& defaults);

} // namespace rt
