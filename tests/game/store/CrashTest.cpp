// Kills a process that flushes in a loop at random moments (during flushes, backup copies and
// recoveries from the backup) and checks after every kill that the store opens with the last
// flush it reported, and never with half of one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the helper, kills it after `delay`, and returns what it reported.
std::string runAndKill(const fs::path& helper, const fs::path& storage, const fs::path& app,
                       std::chrono::microseconds delay) {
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
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string out;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    return out;
}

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

class StoreCrashTest : public StoreFixture {};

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

        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random));
        const std::string out = runAndKill(helper, storage(), appDir(), delay);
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
