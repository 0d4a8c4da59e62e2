// The store's jobs on a real file worker: the transfer's flushes, backup copy and swap run
// there, and the frame thread never reaches the files while one may.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TransferFixture.h"

namespace game::test {
namespace {

class StoreJobsTest : public TransferFixture {
protected:
    StoreJobsTest() {
        rt().setService(std::make_shared<rt::FileSystem>(rt().tasks(), false));
        secrets = {"Ab3dEf7h", "w9Xz"};
    }
    // Ticks without moving the virtual clock until done(): the worker runs on real time, and
    // no time-out may fire while it works. The deadline only catches a hang.
    void tickUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end) {
            rt().ticker().tick();
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "no outcome within a minute";
    }
    // Enough rows that the worker's transaction takes a while.
    static void fill(MySqlLite& so, int n) {
        for (int i = 0; i < n; ++i) so.set("row" + std::to_string(i), Value(std::string(512, 'a' + i % 26)));
    }
};

TEST_F(StoreJobsTest, EveryCallOfTheEngineWaitsForTheFlushOnTheWorker) {
    struct Case {
        const char* name;
        // The call made right after the job is handed over; it checks what it sees.
        std::function<void(MySqlLite&)> call;
    };
    const std::vector<Case> cases = {
        {"a read sees the job's rows",
         [](MySqlLite& so) {
             so.engine().selectAction("SELECT value FROM etc_data_vantoro WHERE key = ?", {Value("money")});
             ValueMap row;
             ASSERT_TRUE(so.engine().fetchRow(row));
             EXPECT_EQ(row["value"].toString(), "120");
         }},
        {"a flush writes after it",
         [this](MySqlLite& so) {
             so.set("gold", Value(5));
             EXPECT_TRUE(so.flush());
             EXPECT_EQ(row("money")->value, "120");
             EXPECT_EQ(row("gold")->value, "5");
         }},
        {"the backup copy holds its rows",
         [this](MySqlLite& so) {
             EXPECT_TRUE(so.engine().backupEXE());
             ASSERT_TRUE(row("money", backupFile()));
             EXPECT_EQ(row("money", backupFile())->value, "120");
         }},
        {"a reopening finds its rows",
         [this](MySqlLite& so) {
             so.engine()._close();
             so.engine()._open();
             EXPECT_EQ(so.engine().openErrFlg(), 0);
             EXPECT_EQ(row("money")->value, "120");
             so.set("gold", Value(5));
             EXPECT_TRUE(so.flush());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        fs::remove_all(storage());
        fs::create_directories(storage());
        auto& so = open();
        fill(so, 2000);
        so.set("money", Value(120));
        std::vector<bool> answers;
        so.flushAsync([&answers](bool written) { answers.push_back(written); });
        c.call(so);
        // The outcome still waits for a later tick, whoever ended the job.
        EXPECT_TRUE(answers.empty());
        tickUntil([&] { return !answers.empty(); });
        tick(3);
        EXPECT_EQ(answers, std::vector<bool>{true});
        EXPECT_EQ(row("row1999")->value, std::string(512, 'a' + 1999 % 26));
    }
}

TEST_F(StoreJobsTest, AStoreClosedWithAJobUnderWayKeepsItsWrites) {
    auto& so = open();
    fill(so, 2000);
    so.set("money", Value(120));
    bool heard = false;
    so.flushAsync([&heard](bool) { heard = true; });
    closeAll();
    tick(3);
    EXPECT_FALSE(heard);
    auto& again = open();
    EXPECT_EQ(again.get("money").toString(), "120");
    EXPECT_EQ(again.get("row1999").toString(), std::string(512, 'a' + 1999 % 26));
}

TEST_F(StoreJobsTest, ASendAndAnImportRunTheirStoreWorkOnTheWorker) {
    auto& so = open();
    fill(so, 500);
    so.set("money", Value(120));
    ASSERT_TRUE(so.flush());
    fake->on("get_savekey.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}}));
    fake->on("save_json.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}}));
    std::optional<int> sent;
    so.sendSaveData([&sent](int ok, const std::string&, const std::string&) { sent = ok; });
    tickUntil([&] { return sent.has_value(); });
    ASSERT_EQ(sent, 1);
    const auto upload = fields(sentTo("save_json").at(0));
    const std::string uploaded = rt::base64Decode(upload.get("jsonStr").value_or("")).value_or("");
    // The upload is the refreshed backup: it carries the issued key.
    EXPECT_EQ(uploaded, readFile(backupFile()));
    EXPECT_EQ(row("savekey", backupFile())->value, "Ab3dEf7h");

    // The same save comes back to a device of its own.
    freshDevice();
    fs::remove_all(storage());
    fs::create_directories(storage());
    auto& other = open();
    other.set("mine", Value("yes"));
    ASSERT_TRUE(other.flush());
    fake->on("save_get.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}, {"jsonStr", rt::base64Encode(uploaded)}}));
    fake->on("save_check.php", ok());
    fake->on("save_comp.php", ok());
    std::optional<int> imported;
    other.getSaveData("Ab3dEf7h", "w9Xz", [&imported](int ok) { imported = ok; });
    tickUntil([&] { return imported.has_value(); });
    ASSERT_EQ(imported, 1);
    EXPECT_TRUE(other.torikomiSaikidou);
    EXPECT_EQ(readFile(dbFile()), uploaded);
    auto& restarted = restart();
    EXPECT_EQ(restarted.get("money").toString(), "120");
    EXPECT_FALSE(restarted.has("mine"));
}

} // namespace
} // namespace game::test
