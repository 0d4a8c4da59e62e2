// The real binary against a copy of the install folder whose data files are damaged: it must
// say which file, show the error panel, and end with a non-zero code instead of waiting.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Picture.h"
#include "support/ShellCommand.h"
#include "support/UniqueTempDir.h"

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
}

using ::test::readWholeFile;
using ::test::shellQuote;

class DataFilesBinary : public ::testing::Test {
protected:
    void SetUp() override {
        bin = env("VANTORO_BIN");
        const std::string app = env("VANTORO_APP_DIR");
        if (bin.empty() || !fs::exists(bin)) GTEST_SKIP() << "no vantoro binary: set VANTORO_BIN";
        if (app.empty() || !fs::is_directory(fs::path(app) / "textfile")) GTEST_SKIP() << "no app folder: set VANTORO_APP_DIR";
        tmpDir.emplace("vantoro-datafiles");
        tmp = tmpDir->path();
        appCopy = tmp / "app";
        fs::copy(app, appCopy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    struct Outcome {
        int exitCode = -1;
        std::string err;
    };
    // A headless run on the copy; the frame limit only guards against a hang.
    Outcome run(int frames) const {
        std::string cmd = "timeout 60 " + shellQuote(bin);
        for (const std::string& a :
             {std::string("--headless"), std::string("--frames"), std::to_string(frames), std::string("--app-dir"),
              appCopy.string(), std::string("--data-dir"), (tmp / "data").string(), std::string("--screenshot"),
              (tmp / "last.png").string()}) {
            cmd += " " + shellQuote(a);
        }
        cmd += " >/dev/null 2>" + shellQuote((tmp / "err.txt").string()) + " </dev/null";
        const int status = std::system(cmd.c_str());
        Outcome o;
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        o.err = readWholeFile(tmp / "err.txt");
        return o;
    }

    std::string bin;
    // The test's own, so that two suites at once never meet.
    std::optional<::test::UniqueTempDir> tmpDir;
    fs::path tmp;
    fs::path appCopy;
};

TEST_F(DataFilesBinary, AnUntouchedCopyStartsTheGame) {
    const Outcome o = run(60);
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.err.find("全てのファイルのロードが完了した。"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("<ERROR>"), std::string::npos) << o.err;
}

// Mended: a data file that is missing, empty, not UTF-8 or another file's must end the run
// with an error naming it, never leave the program waiting or playing on wrong values.
TEST_F(DataFilesBinary, ADataFileThatCannotServeEndsTheRunWithAnErrorNamingIt) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> damage;
        const char* problem; // part of the logged reason
    };
    const std::vector<Case> cases{
        {"missing", "MapData.txt", [](const fs::path& f) { fs::remove(f); }, "No such file"},
        {"empty", "CookingData.txt", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }, "empty"},
        {"bytes randomised", "EnemyData.txt",
         [](const fs::path& f) {
             std::string text = readWholeFile(f);
             for (std::size_t i = text.size() / 3; i < text.size() / 3 + 32; ++i) text[i] = static_cast<char>(0x80 + (i * 37) % 128);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
         },
         "not UTF-8 text"},
        {"another file's", "ScenarioList.txt",
         [](const fs::path& f) { fs::copy_file(f.parent_path() / "SubScenarioList.txt", f, fs::copy_options::overwrite_existing); },
         "the header row is not this file's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(appCopy / "textfile" / c.file);
        const Outcome o = run(100000);
        EXPECT_EQ(o.exitCode, 1) << o.err;
        const std::string line = std::string("[TextFileManager] <ERROR> fileFailedCallback() @ 読み込み失敗。fileName: ") + c.file;
        EXPECT_NE(o.err.find(line), std::string::npos) << o.err;
        const std::string reason = std::string("読み込み失敗。fileName: ") + c.file + " (";
        const auto at = o.err.find(reason);
        ASSERT_NE(at, std::string::npos) << o.err;
        EXPECT_NE(o.err.substr(at, o.err.find('\n', at) - at).find(c.problem), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("アプリ起動。"), std::string::npos) << "no scene may start: " << o.err;
        // The last frame is the error panel's light background over the whole stage.
        const auto picture = rt::Picture::loadPng((tmp / "last.png").string());
        ASSERT_TRUE(picture);
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{320, 900}, std::pair{634, 1114}}) {
            EXPECT_EQ(picture->getPixel(x, y), 0xF2F2F2u) << x << "," << y;
        }
        fs::remove_all(appCopy);
        fs::copy(env("VANTORO_APP_DIR"), appCopy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
}

} // namespace
