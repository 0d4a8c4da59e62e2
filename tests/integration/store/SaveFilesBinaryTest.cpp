// The real binary over save files it did not write: a valid SQLite file of another program, or
// one with nothing but its first page, in place of the save, beside the player's backup. The
// game starts, writes its defaults and backs up at its first scene change as it always does;
// none of that may reach the backup.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/sql/SqlConnection.h"
#include "runtime/sql/SqlStatement.h"
#include "support/ShellCommand.h"
#include "support/UniqueTempDir.h"

namespace fs = std::filesystem;

namespace {

using ::test::readWholeFile;
using ::test::shellQuote;

// The day count the file's store table holds; "" when there is none.
std::string dayCount(const fs::path& file) {
    rt::SqlConnection db(file, rt::SqlConnection::Mode::ReadOnly, 0);
    rt::SqlStatement query("SELECT value FROM etc_data_vantoro WHERE key = 'dayCount'");
    if (!query.prepare(db) || query.step() != rt::SqlStep::Row) return {};
    return query.columnText(0);
}

void runSql(const fs::path& file, const char* sql) {
    rt::SqlConnection db(file, rt::SqlConnection::Mode::ReadWriteCreate, 0);
    ASSERT_TRUE(db.exec(sql)) << db.lastError().message;
}

void setAge(const fs::path& file, int secondsFromNow) {
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
}

class SaveFilesBinary : public ::testing::Test {
protected:
    void SetUp() override {
        bin = ::test::builtGameBinary();
        if (bin.empty()) GTEST_SKIP() << "no vantoro binary: set VANTORO_BIN";
        tmpDir.emplace("vantoro-savefiles");
        tmp = tmpDir->path();
    }

    fs::path data() const { return tmp / "data"; }
    fs::path save() const { return data() / "vantoroDB.db"; }
    fs::path backup() const { return data() / "vantoroDB_BACKUP.db"; }

    // A headless run far past the title's scene change; the time limit only guards against a hang.
    int run(std::string& err) const {
        const std::string cmd = "timeout 120 " + shellQuote(bin.string()) + " --headless --frames 200 --data-dir " +
                                shellQuote(data().string()) + " >/dev/null 2>" + shellQuote((tmp / "err.txt").string()) +
                                " </dev/null";
        const int status = std::system(cmd.c_str());
        err = readWholeFile(tmp / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path bin;
    // The test's own, so that two suites at once never meet.
    std::optional<::test::UniqueTempDir> tmpDir;
    fs::path tmp;
};

TEST_F(SaveFilesBinary, AForeignOrEmptySaveBesideABackupNeverCostsTheBackup) {
    struct Case {
        const char* what;
        const char* sql; // makes the file that stands in for the save
    };
    const std::vector<Case> files = {
        {"another program's tables",
         "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO customers (name) VALUES ('a');"},
        {"nothing but the first page", "PRAGMA user_version = 1"},
    };
    for (const auto& file : files) {
        for (const bool backupIsNewer : {true, false}) {
            SCOPED_TRACE(std::string(file.what) + (backupIsNewer ? ", the backup newer" : ", the backup older"));
            fs::remove_all(data());
            std::string err;
            ASSERT_EQ(run(err), 0) << err;
            ASSERT_EQ(dayCount(backup()), "1") << "the first start backs up the defaults";
            runSql(backup(), "UPDATE etc_data_vantoro SET value = '37' WHERE key = 'dayCount'");
            fs::remove(save());
            runSql(save(), file.sql);
            setAge(backupIsNewer ? save() : backup(), -60);
            const std::string saveBytes = readWholeFile(save());
            const std::string backupBytes = readWholeFile(backup());

            EXPECT_EQ(run(err), 0) << err;
            EXPECT_NE(err.find("the save database cannot be used"), std::string::npos) << err;
            EXPECT_EQ(dayCount(backup()), "37");
            if (backupIsNewer) {
                // Restored at once: the game goes on with the player's save.
                EXPECT_NE(err.find("restored from its backup"), std::string::npos) << err;
                EXPECT_EQ(dayCount(save()), "37");
            } else {
                // The error screen offers the backup; nothing is written anywhere meanwhile.
                EXPECT_TRUE(readWholeFile(backup()) == backupBytes) << "the backup changed";
                EXPECT_TRUE(readWholeFile(save()) == saveBytes) << "the game wrote into the other program's file";
            }
        }
    }
}

} // namespace
