/*
 * Turns the command line into LaunchOptions, or into an exit code and a message for the caller to
 * act on. Defaults are copied in first, and CLI11 then overwrites the fields it was bound to.
 * --frames, --seed and --screenshot-every go through local variables instead and are converted
 * after the parse, with a range check as the last step. On failure the options may be only partly
 * filled.
 */
#include "runtime/backend/Options.h"

#include "runtime/system/AppPaths.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace rt {

namespace {

constexpr int kBadCommandLine = 2;

// CLI11 checks the type; the ranges are ours.
struct RangeChecks {
    // Returns the first problem as text, empty when there is none. 0 frames is allowed. The
    // interval is checked only with a folder set, since it is 0 when the option is not given.
    std::string operator()(const LaunchOptions& o) const {
        if (o.frames && *o.frames < 0) return "--frames: the number of ticks must not be negative";
        if (!o.screenshotDir.empty() && o.screenshotEvery < 1)
            return "--screenshot-every: K must be a whole number of ticks of at least 1";
        return {};
    }
};

} // namespace

LaunchDefaults LaunchDefaults::fromEnvironment(const std::string& compiledAppDir) {
    LaunchDefaults d;
    std::error_code ec;
    // The error_code overload reports a missing folder as false instead of throwing.
    if (!compiledAppDir.empty() && std::filesystem::is_directory(compiledAppDir, ec)) {
        d.appDir = compiledAppDir;
    } else {
        d.appDir = AppPaths::defaultAppDir().string();
    }
    // A variable that is set but empty is taken too, and means no server.
    if (const char* server = std::getenv("VANTORO_SERVER")) d.server = server;
    return d;
}

ParsedLaunch parseLaunchOptions(int argc, const char* const* argv, const LaunchDefaults& defaults) {
    ParsedLaunch result;
    LaunchOptions& o = result.options;
    o.appDir = defaults.appDir;
    o.server = defaults.server;

    CLI::App app{"vantoro: the restaurant-and-hunting game", "vantoro"};
    app.get_formatter()->column_width(34);
    // Kept apart from o.frames so that --frames 0 differs from no --frames, which leaves the
    // optional empty.
    long long frames = 0;
    // A pair makes the option take two values, K and DIR. K stays text so that the code after the
    // parse can judge it.
    std::pair<std::string, std::string> every;

    app.add_flag("--headless", o.headless, "Run without a window, on a virtual clock");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N ticks")->type_name("N");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE at exit")->type_name("FILE");
    auto* everyOpt = app.add_option("--screenshot-every", every, "Write DIR/frame-NNNNNN.png every K ticks")
                         ->type_name("K DIR");
    app.add_option("--input", o.inputScript, "Play a script of timed input events from FILE")->type_name("FILE");
    app.add_option("--data-dir", o.dataDir, "Application storage (default: $XDG_DATA_HOME/vantoro)")->type_name("DIR");
    app.add_option("--server", o.server, "App server URL (default: $VANTORO_SERVER; empty: none)")->type_name("URL");
    app.add_option("--ca-file", o.caFile, "Also trust the certificate authority in FILE")->type_name("FILE");
    app.add_option("--privacy-url", o.privacyUrl, "Privacy-policy page the title screen opens")->type_name("URL");
    // As text: CLI11 would wrap "-1" into a huge unsigned seed.
    std::string seedText;
    auto* seedOpt = app.add_option("--seed", seedText,
                                   "Seed of the random source (default: 1 headless, fresh in a window)")
                        ->type_name("N");
    app.add_flag("--debug", o.debug, "Enable the debug tools");
    app.add_option("--app-dir", o.appDir, "Install folder holding the assets (default: " + defaults.appDir + ")")
        ->type_name("DIR");
    app.add_option("--boot-symbol", o.bootSymbol, "Show this library symbol on the stage (development aid)")
        ->type_name("NAME");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = kBadCommandLine;
        result.message = std::string("vantoro: ") + e.what() + "\nRun with --help for the list of options.";
        return result;
    }

    if (framesOpt->count() > 0) o.frames = frames;
    o.seedGiven = seedOpt->count() > 0;
    if (o.seedGiven) {
        const char* end = seedText.data() + seedText.size();
        const auto [ptr, ec] = std::from_chars(seedText.data(), end, o.seed);
        // from_chars takes no sign or leading space for an unsigned target, so -1 and +1 fail; 12x
        // stops before the end, and 18446744073709551616 is out of range.
        if (seedText.empty() || ec != std::errc() || ptr != end) {
            result.exitCode = kBadCommandLine;
            result.message = "vantoro: --seed: " + seedText +
                             " is not a whole number from 0 to 18446744073709551615\nRun with --help for the list of "
                             "options.";
            return result;
        }
    }
    if (everyOpt->count() > 0) {
        try {
            std::size_t used = 0;
            const long long k = std::stoll(every.first, &used);
            // stoll stops at the first character that is no digit: 10x gives 10 with 2 of 3
            // characters used, which is refused. The upper bound keeps the value within an int.
            if (used != every.first.size() || k < 1 || k > 1000000000LL) throw std::out_of_range("K");
            o.screenshotEvery = static_cast<int>(k);
        } catch (const std::exception&) {
            // RangeChecks refuses 0, so a K that cannot be read ends in its message.
            o.screenshotEvery = 0;
        }
        o.screenshotDir = every.second;
        // The folder must not stay empty: RangeChecks would then skip the interval, and a bad K
        // would go unreported.
        if (o.screenshotDir.empty()) o.screenshotDir = ".";
    }
    if (const std::string error = RangeChecks{}(o); !error.empty()) {
        result.exitCode = kBadCommandLine;
        result.message = "vantoro: " + error + "\nRun with --help for the list of options.";
    }
    return result;
}

} // namespace rt
