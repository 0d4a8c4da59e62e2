// Runs the built vantoro binary as a user or a script would, and checks what comes out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/Picture.h"
#include "support/ShellCommand.h"
#include "support/UniqueTempDir.h"

namespace fs = std::filesystem;

namespace {

// What a finished run left behind. Signal deaths are folded into exitCode as 128 plus the signal
// number, see run().
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A variable set to an empty string counts as unset and gives the fallback.
std::string env(const char* name, const std::string& fallback = {}) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

using ::test::readWholeFile;
using ::test::shellQuote;

// The shell does the lookup; exit status 0 means the tool was found.
bool onPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Each test gets its own temporary folder, and run() starts the binary through the shell with its
// output sent to files there. Those two files are overwritten by the next run, so an Outcome
// carries copies of their contents.
class Binary : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here and gtest then leaves out the test body, so no test runs with
    // an empty bin or without its folder.
    void SetUp() override {
        bin = ::test::builtGameBinary().string();
        if (bin.empty()) GTEST_SKIP() << "no vantoro binary: set VANTORO_BIN";
        data = fs::path(env("VANTORO_TEST_DATA", "tests/data")) / "integration";
        tmpDir.emplace("vantoro-it");
        tmp = tmpDir->path();
    }

    // Runs `prefix vantoro args` through the shell; `prefix` may set the environment.
    Outcome run(const std::vector<std::string>& args, const std::string& prefix = {}) const {
        // The prefix goes in unquoted so that the shell splits it into a command and its
        // arguments; the binary's path and arguments are quoted so that spaces in them survive.
        std::string cmd = prefix + " " + shellQuote(bin);
        for (const auto& a : args) cmd += " " + shellQuote(a);
        // With /dev/null as its input, a run cannot wait on the terminal.
        cmd += " >" + shellQuote((tmp / "out.txt").string()) + " 2>" + shellQuote((tmp / "err.txt").string()) + " </dev/null";
        const int status = std::system(cmd.c_str());
        Outcome o;
        // An exit with 2 gives 2, and a death by SIGKILL (9) gives 137. A shell reports a child
        // killed by a signal with the same sum, so the number holds whether the signal hit the
        // shell or the game.
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        o.out = readWholeFile(tmp / "out.txt");
        o.err = readWholeFile(tmp / "err.txt");
        return o;
    }
    // A headless run of the test library's Boot symbol.
    std::vector<std::string> bootArgs(const std::string& screenshot) const {
        // Sets no frame count, so a caller has to add --frames or the headless run does not end by
        // itself.
        return {"--headless", "--app-dir", (data / "app").string(), "--boot-symbol", "Boot", "--data-dir",
                (tmp / "data").string(), "--screenshot", screenshot};
    }

    std::string bin;
    fs::path data;
    // The test's own, so that two suites at once never meet.
    std::optional<::test::UniqueTempDir> tmpDir;
    fs::path tmp;
};

TEST_F(Binary, HelpListsEveryOptionWithADescription) {
    const Outcome o = run({"--help"});
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // The space after --screenshot keeps it from matching --screenshot-every.
    for (const char* option : {"--headless", "--frames", "--screenshot ", "--screenshot-every", "--input", "--data-dir",
                               "--server", "--ca-file", "--privacy-url", "--seed", "--debug", "--app-dir",
                               "--boot-symbol", "--help"}) {
        const auto at = o.out.find(option);
        ASSERT_NE(at, std::string::npos) << option << " missing from\n" << o.out;
        // The text from the option to the end of its line. If the last line has no newline, find()
        // gives npos and the count is still large enough to take the rest.
        const std::string line = o.out.substr(at, o.out.find('\n', at) - at);
        // More than ten characters must follow the name: for --help, which has six, the line has
        // to be longer than 16.
        EXPECT_GT(line.size(), std::string(option).size() + 10) << "no description: " << line;
    }
}

TEST_F(Binary, BadCommandLinesExitWithTwo) {
    // The faulty option comes first in each case, because the error text is searched for args[0].
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"}, {"--frames", "-1"}, {"--seed", "twelve"}, {"--screenshot-every", "0", "dir"}};
    for (const auto& args : cases) {
        const Outcome o = run(args);
        EXPECT_EQ(o.exitCode, 2) << args[0];
        EXPECT_NE(o.err.find(args[0]), std::string::npos) << o.err;
    }
}

TEST_F(Binary, HeadlessScreenshotShowsTheBootArt) {
    const fs::path png = tmp / "out.png";
    auto args = bootArgs(png.string());
    args.insert(args.end(), {"--frames", "30"});
    const Outcome o = run(args);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(fs::is_directory(tmp / "data")) << "application storage not created";
    const auto picture = rt::Picture::loadPng(png.string());
    ASSERT_TRUE(picture) << "no readable PNG at " << png;
    ASSERT_EQ(picture->width(), 640);
    ASSERT_EQ(picture->height(), 1120);
    EXPECT_EQ(picture->getPixel(20, 20), 0xFFFFFFu);    // the stage's background
    EXPECT_EQ(picture->getPixel(320, 420), 0xE04040u);  // inside the rounded rectangle
    EXPECT_EQ(picture->getPixel(122, 302), 0xFFFFFFu);  // its corner is rounded off
    int ink = 0; // the text's pixels: blue-dominant, dark
    for (int y = 640; y < 730; ++y) {
        for (int x = 120; x < 520; ++x) {
            const std::uint32_t p = picture->getPixel(x, y);
            // Pixels are 0xRRGGBB: the low byte is blue, and the shift by 16 brings down red. The
            // white background also has a high blue, but its red of 0xFF fails the second test.
            if ((p & 0xFF) > 0x80 && ((p >> 16) & 0xFF) < 0x60) ++ink;
        }
    }
    EXPECT_GT(ink, 500) << "the text did not render";
    // The dot tweens from x 160 to 480 along y 900: after 30 ticks it has left its start.
    int first = -1, last = -1;
    // Scans one row for the dot's exact colour, so blended edge pixels are left out. The middle of
    // the first and last hit is its position: hits from 300 to 320 give 310.
    for (int x = 0; x < 640; ++x) {
        if (picture->getPixel(x, 900) == 0x30A050u) {
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0) << "the dot is not on the stage";
    // Together the two limits say that the dot is under way: clear of its start at 160 and not yet
    // at 480.
    EXPECT_GT((first + last) / 2, 190);
    EXPECT_LT((first + last) / 2, 480);
}

TEST_F(Binary, SameSeedAndInputGiveIdenticalScreenshots) {
    std::vector<std::string> shots;
    for (const char* name : {"a.png", "b.png"}) {
        auto args = bootArgs((tmp / name).string());
        // Both runs share the data folder, so the second starts with whatever the first stored,
        // and the pictures must match all the same.
        args.insert(args.end(), {"--frames", "25", "--seed", "77", "--input", (data / "input" / "taps.txt").string(),
                                 "--screenshot-every", "10", (tmp / (std::string(name) + ".d")).string()});
        const Outcome o = run(args);
        ASSERT_EQ(o.exitCode, 0) << o.err;
        shots.push_back(readWholeFile(tmp / name));
        // With 25 frames and a step of 10, frame 20 is the last one due. Its number is padded to
        // six digits.
        EXPECT_TRUE(fs::exists(tmp / (std::string(name) + ".d") / "frame-000020.png"));
    }
    // Two empty strings would compare equal, so this has to come before the comparison, which is
    // of the PNG files' bytes.
    ASSERT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(Binary, ScriptedExitEndsTheRunCleanly) {
    auto args = bootArgs((tmp / "exit.png").string());
    // The large frame count leaves the ending to the script, yet still bounds the run if the
    // script's exit is not obeyed.
    args.insert(args.end(), {"--frames", "100000", "--input", (data / "input" / "exit.txt").string()});
    const Outcome o = run(args);
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(fs::exists(tmp / "exit.png")) << "no screenshot at exit";
}

TEST_F(Binary, MalformedClipLibraryStopsTheStartNamingFileSymbolAndField) {
    const Outcome o = run({"--headless", "--frames", "1", "--app-dir", (data / "broken-app").string(), "--data-dir",
                           (tmp / "data").string()});
    EXPECT_NE(o.exitCode, 0);
    // The file, the symbol and the field within it must all be named, so that the message alone
    // leads to the bad entry.
    for (const char* part : {"broken.json", "Broken", "art[0].rect"}) {
        EXPECT_NE(o.err.find(part), std::string::npos) << part << " not in: " << o.err;
    }
}

TEST_F(Binary, UnknownBootSymbolIsAnError) {
    const Outcome o = run({"--headless", "--frames", "1", "--app-dir", (data / "app").string(), "--boot-symbol",
                           "Nowhere", "--data-dir", (tmp / "data").string()});
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.err.find("Nowhere"), std::string::npos) << o.err;
}

TEST_F(Binary, MalformedInputScriptStopsTheStartNamingTheLine) {
    const fs::path script = data / "input" / "broken.txt";
    const Outcome o = run({"--headless", "--frames", "1", "--input", script.string(), "--app-dir",
                           (data / "app").string(), "--data-dir", (tmp / "data").string()});
    EXPECT_NE(o.exitCode, 0);
    // The script's file name, a colon and the number of the offending line.
    EXPECT_NE(o.err.find("broken.txt:2"), std::string::npos) << o.err;
}

// Storage that cannot be made, or is there but cannot be written, ends the start with its cause
// before anything is opened in it.
TEST_F(Binary, UnusableStorageExitsWithOneAndItsCause) {
    // A plain file where a parent folder is needed makes creating file/data fail for any user,
    // root included.
    std::ofstream(tmp / "file") << "x";
    const fs::path locked = tmp / "locked";
    fs::create_directories(locked);
    // Others need to read and enter the test's folder, or the unprivileged user would fail on the
    // way to the locked one and report the wrong cause. They need no write access: the shell opens
    // out.txt and err.txt before the prefix command changes the user.
    fs::permissions(tmp, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Root writes into any folder: the locked one is tried as an unprivileged user.
    const std::string unprivileged = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    // A binary in a private folder, or a missing setpriv, makes this probe fail, and the test is
    // skipped rather than blamed on the storage.
    if (!unprivileged.empty() && std::system((unprivileged + " test -x " + shellQuote(bin) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "the unprivileged user cannot run " << bin;
    struct Case {
        fs::path storage;
        std::string prefix;
        std::string cause;
    };
    // The first cause stops at the colon, leaving the system's reason open; the second demands the
    // reason too.
    for (const Case& c : {Case{tmp / "file" / "data", "", "cannot create application storage " +
                                                             (tmp / "file" / "data").string() + ": "},
                          Case{locked, unprivileged,
                               "cannot write application storage " + locked.string() + ": Permission denied"}}) {
        const Outcome o = run({"--headless", "--frames", "1", "--app-dir", (data / "app").string(), "--data-dir",
                               c.storage.string()},
                              c.prefix);
        EXPECT_EQ(o.exitCode, 1) << o.err;
        EXPECT_NE(o.err.find(c.cause), std::string::npos) << o.err;
        EXPECT_TRUE(fs::is_empty(locked)) << "nothing is written into the locked folder";
    }
}

// A headless run without --frames goes on until it is stopped; SIGTERM and SIGINT stop it as a
// closed window does: the game suspends, exits, and the last frame is written.
TEST_F(Binary, AStopSignalEndsAnEndlessHeadlessRunAsAClosedWindowDoes) {
    const std::string app = env("VANTORO_APP_DIR");
    if (app.empty() || !fs::is_directory(fs::path(app) / "textfile")) GTEST_SKIP() << "no app folder: set VANTORO_APP_DIR";
    // Each signal gets a fresh process and its own files, so the second round cannot pass on the
    // first one's log or screenshot.
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const fs::path png = tmp / ("stopped-" + std::to_string(sig) + ".png");
        const fs::path errFile = tmp / ("stopped-" + std::to_string(sig) + ".txt");
        const std::vector<std::string> args{bin, "--headless", "--app-dir", app, "--data-dir", (tmp / "data").string(),
                                            "--screenshot", png.string()};
        // These pointers lead into the strings of args, which must stay alive and unchanged until
        // the spawn. posix_spawn needs the closing null to find the end of the list.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Spawned directly and not through run(): the pid must be the game's own for the signal to
        // reach it, and the test has to go on while the game runs.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        // Standard error goes to a file so that the loop below can read the log while the game is
        // still running.
        posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGTERM);
        sigaddset(&stops, SIGINT);
        posix_spawnattr_setsigdefault(&attr, &stops); // whatever this test was started with
        // Without this flag the signal set above is not applied. An ignored signal stays ignored
        // across a spawn, and a SIGINT ignored by the test's parent would then reach the game that
        // way.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, bin.c_str(), &files, &attr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        // posix_spawn returns the error number itself; until it has returned 0 there is no pid to
        // wait for or signal.
        ASSERT_EQ(spawned, 0);

        // The deadlines only catch a hang.
        const auto hang = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int status = 0;
        bool exited = false;
        // The start line must be in the log first, since a signal sent earlier could hit a process
        // that has nothing to suspend yet.
        while (readWholeFile(errFile).find("アプリ起動。") == std::string::npos) {
            // WNOHANG gives 0 while the child runs and its pid once it has ended. That second
            // answer also reaps it, after which the pid must not be signalled or waited for again.
            exited = ::waitpid(pid, &status, WNOHANG) == pid;
            if (exited || std::chrono::steady_clock::now() > hang) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(exited) << "ended before it was stopped: " << readWholeFile(errFile);
        ASSERT_EQ(::kill(pid, sig), 0);
        // The assignment takes the result of the comparison, so exited is true once the child has
        // been reaped. The status is asked for before the deadline is looked at, so at least one
        // check is made.
        while (!(exited = ::waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < hang) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A hung child is killed and reaped so that it does not outlive the test. exited stays
        // false, which makes the assertion below fail with the log.
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        const std::string err = readWholeFile(errFile);
        ASSERT_TRUE(exited) << "still running after the signal: " << err;
        // A process that the signal's default action had killed would not count as exited, so this
        // tells a handled signal from an unhandled one.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << err;
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
        const auto suspended = err.find("アプリ中断。");
        EXPECT_NE(suspended, std::string::npos) << err;
        // The search starts at the suspend line, so an exit line logged before it does not count.
        // If the suspend is missing, the search starts at npos and finds nothing either.
        EXPECT_NE(err.find("アプリ終了。", suspended), std::string::npos) << "the exit follows the suspend: " << err;
        const auto picture = rt::Picture::loadPng(png.string());
        ASSERT_TRUE(picture) << "no screenshot at " << png;
        EXPECT_EQ(picture->width(), 640);
    }
}

TEST_F(Binary, WindowWithoutADisplaySaysSoAndFails) {
    const Outcome o = run({"--frames", "1", "--app-dir", (data / "app").string(), "--data-dir", (tmp / "data").string()},
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.err.find("cannot open a window (no display?)"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST_F(Binary, WindowRunsUnderAVirtualXServer) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path png = tmp / "window.png";
    const Outcome o = run({"--frames", "40", "--screenshot", png.string(), "--app-dir", (data / "app").string(),
                           "--boot-symbol", "Boot", "--data-dir", (tmp / "data").string()},
                          "xvfb-run -a -s '-screen 0 800x1000x24'");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto picture = rt::Picture::loadPng(png.string());
    ASSERT_TRUE(picture);
    // The same point and colour as in the headless test: drawing through a window must put the art
    // at the same place in the screenshot.
    EXPECT_EQ(picture->getPixel(320, 420), 0xE04040u);
}

} // namespace
