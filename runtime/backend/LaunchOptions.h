#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// Everything the command line can set (one binary: vantoro). Parsed by the backend, read by
// the runtime services and the game.
struct LaunchOptions {
    bool headless = false;
    std::optional<long long> frames;      // stop after this many ticks
    std::string screenshot;                // PNG of the last frame
    int screenshotEvery = 0;               // with screenshotDir: a PNG every K ticks
    std::string screenshotDir;
    std::string inputScript;               // --input FILE
    std::string dataDir;                   // application storage; empty: the XDG default
    std::string server;                    // app server URL; empty: none (VANTORO_SERVER fills it)
    std::string caFile;                    // extra certificate authority
    std::string privacyUrl;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    bool debug = false;
    std::string appDir;                    // the install folder (assets); set by the binary
    std::string bootSymbol;                // development aid: a library symbol put on the stage
};

} // namespace rt
