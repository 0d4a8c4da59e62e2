/*
 * Checks how a command line becomes launch options, an exit code or a message. Every case goes
 * through one helper, which adds the program name and a fixed pair of defaults. An exit code that
 * is not set means the program should go on, 0 follows a request for help, and 2 follows a bad
 * command line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/backend/Options.h"

namespace rt {
namespace {

ParsedLaunch parse(std::vector<std::string> args) {
    // The program name goes in before any c_str() is taken, because inserting moves the strings
    // and would leave earlier pointers dangling. args lives until the parser returns.
    args.insert(args.begin(), "vantoro");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), LaunchDefaults{"/opt/app", "https://env"});
}

TEST(Options, EveryOptionLandsInItsField) {
    // --screenshot-every is the one option here that takes two values, the tick interval and then
    // the folder.
    const auto p = parse({"--headless", "--frames", "30", "--screenshot", "out.png", "--screenshot-every", "5", "shots",
                          "--input", "in.txt", "--data-dir", "/tmp/d", "--server", "https://s", "--ca-file", "ca.pem",
                          "--privacy-url", "https://p", "--seed", "42", "--debug", "--app-dir", "/a", "--boot-symbol",
                          "Boot"});
    ASSERT_FALSE(p.exitCode) << p.message;
    const LaunchOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.screenshotEvery, 5);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.inputScript, "in.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.server, "https://s");
    EXPECT_EQ(o.caFile, "ca.pem");
    EXPECT_EQ(o.privacyUrl, "https://p");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.appDir, "/a");
    EXPECT_EQ(o.bootSymbol, "Boot");
}

TEST(Options, DefaultsComeFromOutside) {
    const auto p = parse({});
    ASSERT_FALSE(p.exitCode);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.frames);
    EXPECT_FALSE(p.options.seedGiven);
    // The seed has a value even when none was given, so seedGiven is what tells a default 1 from a
    // typed one.
    EXPECT_EQ(p.options.seed, 1u);
    EXPECT_EQ(p.options.appDir, "/opt/app");
    EXPECT_EQ(p.options.server, "https://env");
    EXPECT_EQ(p.options.screenshotEvery, 0);
}

TEST(Options, FramesZeroIsAllowed) {
    const auto p = parse({"--frames", "0"});
    ASSERT_FALSE(p.exitCode) << p.message;
    EXPECT_EQ(p.options.frames, 0);
}

TEST(Options, HelpListsEveryOption) {
    const auto p = parse({"--help"});
    ASSERT_EQ(p.exitCode, 0);
    // The space after "--screenshot " matters: without it, the text of --screenshot-every would
    // satisfy the search too.
    for (const char* name : {"--headless", "--frames", "--screenshot ", "--screenshot-every", "--input", "--data-dir",
                             "--server", "--ca-file", "--privacy-url", "--seed", "--debug", "--app-dir",
                             "--boot-symbol"}) {
        EXPECT_NE(p.message.find(name), std::string::npos) << name;
    }
}

TEST(Options, BadCommandLinesExitWithTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Beyond malformed numbers, an interval of 0 is refused although 0 frames is allowed, and
    // "--screenshot-every 5" fails because its folder is missing. The message has to name the
    // offending argument.
    const std::vector<Case> cases = {
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot-every", "0", "dir"}, "--screenshot-every"},
        {{"--screenshot-every", "x", "dir"}, "--screenshot-every"},
        {{"--screenshot-every", "5"}, "--screenshot-every"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
    };
    for (const auto& c : cases) {
        const auto p = parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        ASSERT_EQ(p.exitCode, 2) << joined;
        EXPECT_NE(p.message.find(c.mentions), std::string::npos) << joined << "-> " << p.message;
    }
}

} // namespace
} // namespace rt
