// Kills a process that flushes in a loop at random moments (during flushes, backup copies and
// recoveries from the backup) and checks after every kill that the store opens with the last
// flush it reported, and never with half of one.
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

struct Reports {
    std::optional<long> loaded;
    std::optional<long> lastFlush;
    std::optional<long> error;
    int flushes = 0;
    int backups = 0;
};

Reports parse(const std::string& out) {
    Reports r;
    std::istringstream in(out);
    char what = 0;
    long n = 0;
    while (in >> what >> n) {
        if (what == 'L') r.loaded = n;
        if (what == 'F') r.lastFlush = n, ++r.flushes;
        if (what == 'B') ++r.backups;
        if (what == 'E') r.error = n;
    }
    return r;
}

// When to kill the helper: after it has reported `lines` lines (0: do not wait for any), and
// then after `delay` more.
struct KillPoint {
    int lines = 0;
    std::chrono::microseconds delay{0};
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
    const auto lines = [&] { return static_cast<int>(std::count(out.begin(), out.end(), '\n')); };
    while (lines() < at.lines) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) break; // a helper that hangs is killed all the same
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    std::this_thread::sleep_for(at.delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    return out;
}

// The flush number the backup holds: 0 for the first start's backup, -1 when it cannot be read.
long backupFlushNumber(const fs::path& backup) {
    sqlite3* db = nullptr;
    long n = -1;
    if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_vantoro WHERE key = 'n'", -1, &st, nullptr) == SQLITE_OK) {
            n = sqlite3_step(st) == SQLITE_ROW ? std::atol(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : 0;
        } else if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            n = 0; // no table yet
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

    std::mt19937 random(20240601);
    long floor = 0; // what the store must hold at least
    int killedInFlushLoop = 0, killedBeforeLoad = 0, recoveries = 0, recoveriesCut = 0, backups = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Now and then the save is damaged before the start: the helper must recover it from
        // the backup (and may be killed while it does).
        bool damaged = false;
        if (round % 6 == 5 && fs::exists(backupFile())) {
            const long inBackup = backupFlushNumber(backupFile());
            ASSERT_GE(inBackup, 0);
            std::string bytes = readFile(dbFile());
            bytes.replace(0, 64, std::string(64, 'x'));
            writeFile(dbFile(), bytes);
            fs::last_write_time(dbFile(), fs::last_write_time(backupFile()) - std::chrono::seconds(5));
            floor = inBackup;
            damaged = true;
            ++recoveries;
        }

        // Mostly inside the flush loop (flushes and backup copies), sometimes early in the start
        // (the opening, and the recovery when the save was damaged).
        KillPoint at;
        if (damaged || round % 5 == 0) {
            at.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(random));
        } else {
            at.lines = std::uniform_int_distribution<int>(1, 8)(random);
            at.delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random));
        }
        const std::string out = runAndKill(helper, storage(), appDir(), at);
        SCOPED_TRACE("helper reported: " + out.substr(out.size() > 200 ? out.size() - 200 : 0));
        const Reports r = parse(out);
        ASSERT_FALSE(r.error.has_value()) << "the helper met error state " << *r.error;
        if (r.loaded) {
            EXPECT_GE(*r.loaded, floor);
        }
        if (r.lastFlush) ++killedInFlushLoop;
        if (!r.loaded) ++killedBeforeLoad;
        if (damaged && !r.loaded) ++recoveriesCut;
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
    EXPECT_GT(killedInFlushLoop, 30);
    EXPECT_GT(backups, 0);
    std::printf("kills: %d in the flush loop, %d before the load; %d recoveries (%d cut short); %d backups; "
                "last flush %ld\n",
                killedInFlushLoop, killedBeforeLoad, recoveries, recoveriesCut, backups, floor);
}

} // namespace
} // namespace game::test
