#pragma once
// Whole runs of the built game binary, headless, as a player's device would make them: a save
// prepared with the savetransfer tool, an input script, and the stand-in app server (started
// once per suite) as the `--server`. What comes out is read from outside: the log, the save
// (savetransfer get), every request the server saw, and screenshots, which go to
// $VANTORO_DEMO_OUT for a person to look at, else a folder of the test's own, removed after it.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppServerProcess.h"
#include "support/ShellCommand.h"
#include "support/TestPki.h"
#include "support/UniqueTempDir.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/integration/transfer/TransferHarness.h"

namespace game::test {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string log; // stderr

    // The log lines holding `text`, in order.
    std::vector<std::string> lines(const std::string& text) const {
        std::vector<std::string> found;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    std::size_t count(const std::string& text) const { return lines(text).size(); }
    // Where `text` first appears after `from`; npos when it does not.
    std::size_t find(const std::string& text, std::size_t from = 0) const { return log.find(text, from); }
};

struct ServerHit {
    std::string method, path, query;
};

class BinaryRunFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pki = std::make_unique<rt::test::TestPki>();
        ASSERT_TRUE(pki->makeLocalServer());
    }
    static void TearDownTestSuite() { pki.reset(); }

    void SetUp() override {
        if (!fs::exists(VANTORO_TEST_BIN)) GTEST_SKIP() << "no game binary at " << VANTORO_TEST_BIN;
        server = std::make_unique<AppServerProcess>(VANTORO_APPSERVER_BIN,
            // No ads in these runs: the ad configuration answers "none" and the own full-screen ad's
            // page is missing, so nothing covers the screens the scripts tap.
            std::vector<std::string>{"--cert", pki->cert("server"), "--key", pki->key("server"), "--port", "0",
                                     "--fault", "max=noads", "--fault", "zengamen=404"});
        ASSERT_GT(server->port(), 0);
        url = "https://127.0.0.1:" + std::to_string(server->port());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        name = std::string(info->test_suite_name()) + "-" + info->name();
        tmpDir.emplace("vantoro-runs");
        tmp = tmpDir->path();
        shotsDir.emplace("vantoro-binary-runs");
        shots = shotsDir->path() / name;
        fs::remove_all(shots);
        fs::create_directories(shots);
    }

    fs::path data() const { return tmp / "data"; }
    static fs::path script(const std::string& file) { return repoRoot() / "tests/data/runs" / file; }

    // The game over data(), from the start to the script's exit; with the server unless told
    // otherwise. `every` > 0 writes a screenshot each `every` ticks into shots/<label>/.
    GameRun play(const std::string& scriptFile, const std::string& label, bool withServer = true, int every = 0,
                 std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--headless", "--app-dir", VANTORO_TEST_APP_DIR, "--data-dir", data().string(),
                                         "--input", script(scriptFile).string(), "--screenshot",
                                         (shots / (label + ".png")).string()};
        if (withServer) args.insert(args.end(), {"--server", url, "--ca-file", pki->cert("ca")});
        if (every > 0) {
            fs::create_directories(shots / label);
            args.insert(args.end(), {"--screenshot-every", std::to_string(every), (shots / label).string()});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        // The limit only catches a hang: every script ends in an exit.
        std::string cmd = "timeout 600 " + ::test::shellQuote(VANTORO_TEST_BIN);
        for (const auto& a : args) cmd += " " + ::test::shellQuote(a);
        const fs::path err = tmp / (label + ".log");
        cmd += " >/dev/null 2>" + ::test::shellQuote(err.string()) + " </dev/null";
        const int status = std::system(cmd.c_str());
        GameRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.log = ::test::readWholeFile(err);
        std::ofstream(shots / (label + ".log"), std::ios::binary) << run.log;
        for (const char* report : {"Sanitizer", "runtime error:"}) {
            const auto at = run.log.find(report);
            EXPECT_EQ(at, std::string::npos) << run.log.substr(at == std::string::npos ? 0 : at, 2000);
        }
        return run;
    }

    // The store's keys written and flushed by the tool, as a save restored onto a device.
    void put(const std::vector<std::string>& pairs) const {
        std::vector<std::string> args = {"--data-dir", data().string(), "put"};
        args.insert(args.end(), pairs.begin(), pairs.end());
        const auto run = transfer_test::runTool(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.out, "ok\n");
    }
    // The stored value of a key as the tool prints it ("undefined" when missing).
    std::string get(const std::string& key) const {
        const auto run = transfer_test::runTool({"--data-dir", data().string(), "get", key});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto lines = run.lines();
        const std::string prefix = key + "=";
        if (lines.size() != 1 || lines[0].rfind(prefix, 0) != 0) return "<" + run.out + ">";
        return lines[0].substr(prefix.size());
    }

    // Every request the stand-in has seen, in order.
    std::vector<ServerHit> hits() const {
        httplib::Client admin(url);
        admin.set_ca_cert_path(pki->cert("ca").c_str());
        const auto res = admin.Get("/_test/requests");
        EXPECT_TRUE(res && res->status == 200);
        std::vector<ServerHit> out;
        if (!res) return out;
        std::istringstream in(res->body);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            ServerHit h;
            std::getline(fields, h.method, '\t');
            std::getline(fields, h.path, '\t');
            std::getline(fields, h.query, '\t');
            out.push_back(h);
        }
        return out;
    }
    // What reached the server but the ad facade's own requests (its configuration, its page).
    std::vector<ServerHit> reports() const {
        std::vector<ServerHit> out;
        for (auto& h : hits()) {
            if (h.path != "/api_v1/get_max.php" && h.path != "/app_cm/300x250_disp_ver2.php") out.push_back(h);
        }
        return out;
    }
    // Only install reports reached the server.
    void expectOnlyInstallReports() const {
        for (const auto& h : reports()) EXPECT_EQ(h.path, "/install/vantoro_install.php") << h.method << " " << h.path;
    }

    static inline std::unique_ptr<rt::test::TestPki> pki;
    std::unique_ptr<AppServerProcess> server;
    std::string url;
    std::string name;
    // Each test's own, so that two suites at once never meet; made once the test is not skipped.
    std::optional<::test::UniqueTempDir> tmpDir;
    std::optional<::test::ShotsDir> shotsDir;
    fs::path tmp;
    fs::path shots;
};

} // namespace game::test
