// Kills a process that flushes in a loop (during flushes, backup copies and recoveries from the
// backup) and checks after every kill that the store opens with the last flush it reported, and
// never with half of one. Each kill is aimed at a step the helper reports beginning; where it
// landed is read from the helper's last report, and the rounds go on until enough kills have
// landed inside each kind of step, however fast the machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "StoreFixture.h"

namespace game::test {
namespace {

fs::path helperPath() {
    const char* bin = std::getenv("VANTORO_BIN");
#ifdef VANTORO_TEST_BIN
    if (!bin) bin = VANTORO_TEST_BIN;
#endif
    return bin ? fs::path(bin).parent_path() / "tools" / "storecrash" : fs::path();
}

struct Report {
    char what = 0;
    long n = 0;
};

std::vector<Report> parse(const std::string& out) {
    std::vector<Report> reports;
    std::istringstream in(out);
    Report r;
    while (in >> r.what >> r.n) reports.push_back(r);
    return reports;
}

struct Reports {
    std::optional<long> loaded;
    std::optional<long> lastFlush;
    std::optional<long> error;
    bool recoveryBegun = false;
    char last = 0; // the last report before the kill
    int backups = 0;
};

Reports summarise(const std::vector<Report>& reports) {
    Reports r;
    for (const Report& report : reports) {
        if (report.what == 'R') r.recoveryBegun = true;
        if (report.what == 'L') r.loaded = report.n;
        if (report.what == 'F') r.lastFlush = report.n;
        if (report.what == 'B') ++r.backups;
        if (report.what == 'E') r.error = report.n;
        r.last = report.what;
    }
    return r;
}

// When to kill the helper: once it has reported beginning the step `event` for the `count`-th
// time (0: from its start), after a pause that moves the kill about within that step. Nothing
// waits on the pause: where the kill landed is read from the reports.
struct KillPoint {
    char event = 0;
    int count = 1;
    std::chrono::microseconds pause{0};
};

// Runs the helper, kills it at the point, and returns what it reported.
std::string runAndKill(const fs::path& helper, const fs::path& storage, const fs::path& app, KillPoint at) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO); // its log
        ::execl(helper.c_str(), helper.c_str(), storage.c_str(), app.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    const auto seen = [&] {
        const auto reports = parse(out);
        return std::count_if(reports.begin(), reports.end(), [&](const Report& r) { return r.what == at.event; });
    };
    while (at.event != 0 && seen() < at.count) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0) break; // a helper that hangs is killed all the same
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    std::this_thread::sleep_for(at.pause);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    return out;
}

// The flush number the backup holds; -1 when it cannot be read. A first start's backup is
// taken with the first flush, so every backup holds one.
long backupFlushNumber(const fs::path& backup) {
    sqlite3* db = nullptr;
    long n = -1;
    if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_vantoro WHERE key = 'n'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            n = std::atol(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// A kill needs no disk sync to test: memory-backed folders keep the test fast on a busy machine.
fs::path fastFolder() {
    std::error_code ec;
    return ::access("/dev/shm", W_OK) == 0 && fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                                                : fs::temp_directory_path();
}

class StoreCrashTest : public StoreFixture {
protected:
    StoreCrashTest() : StoreFixture(fastFolder()) {}
};

TEST_F(StoreCrashTest, LastReportedFlushSurvivesEveryKill) {
    const fs::path helper = helperPath();
    if (helper.empty() || !fs::exists(helper)) GTEST_SKIP() << "storecrash helper not built: " << helper;

    // Kills that must land inside each kind of step; the rounds stop once all are reached.
    constexpr int kInFlush = 30, kInBackup = 8, kInRecovery = 8;
    constexpr int kMinRounds = 100, kMaxRounds = 600;
    std::mt19937 random(20240601);
    const auto pauseUpTo = [&](int us) {
        return std::chrono::microseconds(std::uniform_int_distribution<int>(0, us)(random));
    };
    long floor = 0; // what the store must hold at least
    int inFlush = 0, inBackup = 0, inRecovery = 0, beforeLoad = 0, recoveries = 0, backups = 0;
    int round = 0;
    for (; round < kMaxRounds; ++round) {
        if (round >= kMinRounds && inFlush >= kInFlush && inBackup >= kInBackup && inRecovery >= kInRecovery) break;
        SCOPED_TRACE("round " + std::to_string(round));
        // Now and then the save is damaged before the start: the helper must recover it from
        // the backup, and is killed while it does.
        bool damaged = false;
        if (round % 6 == 5 && fs::exists(backupFile())) {
            const long inBackupFile = backupFlushNumber(backupFile());
            ASSERT_GE(inBackupFile, 0);
            std::string bytes = readFile(dbFile());
            bytes.replace(0, 64, std::string(64, 'x'));
            writeFile(dbFile(), bytes);
            fs::last_write_time(dbFile(), fs::last_write_time(backupFile()) - std::chrono::seconds(5));
            floor = inBackupFile;
            damaged = true;
            ++recoveries;
        }

        KillPoint at;
        if (damaged) {
            at = {'R', 1, pauseUpTo(1500)};
        } else if (round % 5 == 0) {
            at = {0, 1, pauseUpTo(6000)}; // early in the start: the opening and the load
        } else if (round % 4 == 0) {
            at = {'C', std::uniform_int_distribution<int>(1, 2)(random), pauseUpTo(1500)};
        } else {
            at = {'S', std::uniform_int_distribution<int>(1, 8)(random), pauseUpTo(1500)};
        }
        const std::string out = runAndKill(helper, storage(), appDir(), at);
        SCOPED_TRACE("helper reported: " + out.substr(out.size() > 200 ? out.size() - 200 : 0));
        const Reports r = summarise(parse(out));
        ASSERT_FALSE(r.error.has_value()) << "the helper met error state " << *r.error;
        if (damaged) {
            EXPECT_TRUE(r.recoveryBegun) << "a damaged save must be recovered from the backup";
        }
        if (r.loaded) {
            EXPECT_GE(*r.loaded, floor);
        }
        if (r.last == 'S') ++inFlush;
        if (r.last == 'C') ++inBackup;
        if (r.last == 'R') ++inRecovery;
        if (!r.loaded) ++beforeLoad;
        backups += r.backups;

        logLines.clear();
        auto& so = restart();
        ASSERT_EQ(so.engine().openErrFlg(), 0);
        if (!damaged) {
            EXPECT_FALSE(logged("restored from its backup")) << "a kill alone damaged the save";
        }
        const long expected = r.lastFlush.value_or(floor);
        const long n = so.get("n").toInt();
        EXPECT_GE(n, expected);
        EXPECT_LE(n, expected + 1); // killed after the commit, before the report
        if (n > 0) {
            EXPECT_EQ(so.get("n7"), Value::intVector({static_cast<std::int32_t>(n), static_cast<std::int32_t>(n * 7)}));
        }
        floor = n;
        closeAll();
    }
    EXPECT_GE(inFlush, kInFlush);
    EXPECT_GE(inBackup, kInBackup);
    EXPECT_GE(inRecovery, kInRecovery);
    EXPECT_GT(backups, 0);
    std::printf("%d rounds; kills landed: %d inside a flush, %d inside a backup copy, %d inside a recovery (of %d), "
                "%d before the load; %d backups; last flush %ld\n",
                round, inFlush, inBackup, inRecovery, recoveries, beforeLoad, backups, floor);
}

} // namespace
} // namespace game::test
