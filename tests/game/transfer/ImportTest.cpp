// The import: fetch, the check of the downloaded database, the server's check, the swap.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TransferFixture.h"

namespace game::test {
namespace {

constexpr const char* kKey = "Tr4nsKey";
constexpr const char* kId = "r4Nd";

class ImportTest : public TransferFixture {
protected:
    ImportTest() {
        secrets = {kKey, kId, "OtherKey"};
    }
    // The device's own save: "mine" = "yes", flushed.
    MySqlLite& openOwnSave() {
        // The flush matters: "mine" has to be in the database file before an import starts,
        // because the tests read it back after a restart to prove that the own save survived.
        auto& so = open();
        so.set("mine", Value("yes"));
        EXPECT_TRUE(so.flush());
        return so;
    }
    // Builds the save a successful import brings in. It holds the requested key pair, "money",
    // whose presence later tells an import from the own save, and "level", which goes in by plain
    // SQL and must come back as "12".
    std::string goodSave() {
        // A number stored as a number, as an older store may have written it, is a value too.
        return saveBytes({{"savekey", kKey}, {"rand_id", kId}, {"money", "777"}, {"dataikou", "0"}},
                         "INSERT INTO etc_data_vantoro VALUES ('level', 12, 'P');");
    }
    static rt::FakeCue fetched(const std::string& bytes) {
        return ok({{"savekey", kKey}, {"rand_id", kId}, {"jsonStr", rt::base64Encode(bytes)}});
    }
    // Runs one import to its end and returns each answer the callback got. Callers compare the
    // whole list with {0} or {1}, so a wrong answer and a repeated callback both fail the same
    // check.
    std::vector<int> import(MySqlLite& so) {
        std::vector<int> answers;
        so.getSaveData(kKey, kId, [&answers](int ok) { answers.push_back(ok); });
        runUntil([&] { return !answers.empty(); });
        runFor(500); // a second callback would come by now
        return answers;
    }
    // After a failed import: nothing imported, the own save whole, and the store still writes.
    void expectOwnSaveWorking(MySqlLite& so) {
        EXPECT_FALSE(so.torikomiSaikidou);
        so.set("after", Value(1));
        EXPECT_TRUE(so.flush());
        // The values are read after a restart, so they come from the database file and not from
        // the old store's memory. openOwnSave never writes "money", so its absence shows that no
        // imported row got in.
        auto& again = restart();
        EXPECT_EQ(again.get("mine").toString(), "yes");
        EXPECT_EQ(again.get("after").toString(), "1");
        EXPECT_FALSE(again.has("money"));
    }
    fs::path workingCopy() const { return storage() / "vantoroDB.dbtmp"; }
};

std::vector<std::string> namesOf(const rt::UrlVariables& vars) {
    std::vector<std::string> names;
    for (const auto& pair : vars.pairs()) names.push_back(pair.name);
    return names;
}

// Follows one import in two halves: it halts while the server's check is unanswered, writes to the
// store, then lets the check finish. The swap takes the whole file, so afterwards neither "mine"
// nor "during" exists and the database equals the download byte for byte.
TEST_F(ImportTest, SwapsInTheCheckedSaveWhichTheNextStartLoads) {
    auto& so = openOwnSave();
    const std::string downloaded = goodSave();
    fake->on("save_get.php", fetched(downloaded));
    fake->on("save_check.php", ok().afterTicks(4));
    fake->on("save_comp.php", ok());

    std::vector<int> answers;
    so.getSaveData(kKey, kId, [&answers](int ok) { answers.push_back(ok); });
    runUntil([&] { return !sentTo("save_check").empty(); });
    ASSERT_EQ(sentTo("save_check").size(), 1u);
    // The check is out: the store still writes.
    so.set("during", Value(1));
    EXPECT_TRUE(so.flush());
    EXPECT_EQ(row("during")->value, "1");
    runUntil([&] { return !answers.empty(); });
    runFor(500);

    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_TRUE(so.torikomiSaikidou);
    // A flush has to fail from here until the restart: a write would change the swapped file,
    // which is compared with the download just below.
    EXPECT_FALSE(so.flush());
    EXPECT_FALSE(fs::exists(workingCopy()));
    EXPECT_EQ(readFile(dbFile()), downloaded);

    const auto fetch = fields(sentTo("save_get").at(0));
    EXPECT_EQ(fetch.pairs(), (std::vector<rt::UrlVariables::Pair>{{"savekey", kKey}, {"rand_id", kId}, {"app_id", "231"}}));
    const auto check = fields(sentTo("save_check").at(0));
    EXPECT_EQ(namesOf(check), (std::vector<std::string>{"jsonStr", "savekey", "rand_id", "app_id"}));
    // The server's check gets the very bytes that were fetched, so its verdict applies to the file
    // that is swapped in.
    EXPECT_EQ(rt::base64Decode(check.get("jsonStr").value_or("")), downloaded);
    EXPECT_TRUE(check.get("savekey") == kKey && check.get("rand_id") == kId);
    ASSERT_EQ(sentTo("save_comp").size(), 1u);
    EXPECT_EQ(fields(sentTo("save_comp")[0]).pairs(),
              (std::vector<rt::UrlVariables::Pair>{{"savekey", kKey}, {"rand_id", kId}, {"app_id", "231"}}));

    auto& next = restart();
    EXPECT_FALSE(next.torikomiSaikidou);
    EXPECT_EQ(next.get("money").toString(), "777");
    EXPECT_EQ(next.get("level").toString(), "12");
    EXPECT_TRUE(next.get("savekey").toString() == kKey && next.get("rand_id").toString() == kId);
    EXPECT_FALSE(next.has("mine"));
    EXPECT_FALSE(next.has("during"));
    EXPECT_TRUE(next.flush());
}


// Runs databases the local check must refuse. Each run expects answer 0, the reason in the log, no
// request to the server's check, no working copy left and a store that still writes. The reason is
// part of the case because a file refused for some other fault would otherwise pass unnoticed.
TEST_F(ImportTest, EveryBadDatabaseEndsWithTheOwnSaveIntact) {
    const std::string good = goodSave();
    std::string corrupt = good;
    // Overwrites 192 bytes, offsets 4104 to 4295. With 4096-byte pages they start just after the
    // 8-byte header of a leaf on page two, where the cell pointers lie. Page one stays whole, so
    // the damage shows in the integrity check and not in the file header.
    for (std::size_t i = 4096 + 8; i < 4096 + 200 && i < corrupt.size(); ++i) corrupt[i] = '\x7f';
    const fs::path raw = storage().parent_path() / "raw.db";
    // Makes a database from SQL alone, for schemas other than the store's own. The old file goes
    // first: the cases share one path, and a second CREATE TABLE etc_data_vantoro in a kept file
    // would fail.
    const auto rawDb = [&](const std::string& text) {
        fs::remove(raw);
        sql(raw, text);
        return readFile(raw);
    };
    // The key-value table's own rows intact, the key index's copy of "money" altered: only a
    // full integrity check sees it.
    std::string wal = good;
    // Offsets 18 and 19 of the SQLite header are the write and read version; 1 stands for a
    // rollback journal and 2 for WAL. Setting both makes the otherwise good file count as WAL.
    wal[18] = wal[19] = 2;
    std::string badIndex = good;
    {
        const fs::path file = storage().parent_path() / "index.db";
        writeFile(file, good);
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const auto page = static_cast<std::size_t>(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        // The page size is stored big-endian at offset 16: bytes 0x10 and 0x00 give 4096. Without
        // the casts to unsigned char, a byte of 0x80 or more could turn negative.
        const std::size_t pageSize = (static_cast<unsigned char>(good[16]) << 8) | static_cast<unsigned char>(good[17]);
        // Pages count from 1, so an index on page 3 with 4096-byte pages is searched from offset
        // 8192 and must be hit before 12288. The bound below also catches a failed search, as npos
        // is larger than any offset.
        const std::size_t at = badIndex.find("money", (page - 1) * pageSize);
        ASSERT_LT(at, page * pageSize);
        // "money" becomes "monex". The length stays the same, so the index entry remains readable
        // and differs from the table row only in its content.
        badIndex[at + 4] = 'x';
    }
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason; // in the logged error
    };
    // The last case is 11,000,000 bytes of "a", 514,240 above the cap, and is no database either;
    // expecting the size as the reason shows that size is tested before content. The truncated one
    // is cut 100 bytes past its middle, for instance at 6244 of 12288, which falls inside a page.
    const std::vector<Case> cases = {
        {"index disagrees with the table", badIndex, "integrity_check finds faults"},
        {"zero-length", "", "the file is empty"},
        {"not SQLite", "this is no database, whatever its name says", "no SQLite database"},
        {"WAL mode", wal, "the file is in WAL mode"},
        {"corrupt", corrupt, "integrity_check finds faults"},
        {"truncated", good.substr(0, good.size() / 2 + 100), "integrity_check: database disk image is malformed"},
        {"another key", saveBytes({{"savekey", "OtherKey"}, {"rand_id", kId}}), "another key"},
        {"no savekey row", saveBytes({{"rand_id", kId}}), "savekey row is missing"},
        {"foreign table", saveBytes({{"savekey", kKey}}, "CREATE TABLE evil (x);"), "a foreign table"},
        {"trigger", saveBytes({{"savekey", kKey}},
                              "CREATE TRIGGER t AFTER UPDATE ON etc_data_vantoro BEGIN DELETE FROM etc_data_vantoro; END;"),
         "a foreign trigger"},
        {"view", saveBytes({{"savekey", kKey}}, "CREATE VIEW v AS SELECT key FROM etc_data_vantoro;"), "a foreign view"},
        {"extra index", saveBytes({{"savekey", kKey}}, "CREATE INDEX i ON etc_data_vantoro (value);"), "a foreign index"},
        {"no key-value table", rawDb("CREATE TABLE other (key TEXT, value TEXT, type TEXT);"), "a foreign table"},
        {"other columns", rawDb("CREATE TABLE etc_data_vantoro (key TEXT PRIMARY KEY, value TEXT, type TEXT, x);"
                                "INSERT INTO etc_data_vantoro VALUES ('savekey','Tr4nsKey','P',1);"),
         "not the one the store makes"},
        // Tables with the store's columns that the store's writes would trip over.
        {"check constraint",
         rawDb("CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  TEXT CHECK (length(value) < 9), type  TEXT, "
               "PRIMARY KEY (key ASC)); INSERT INTO etc_data_vantoro VALUES ('savekey','Tr4nsKey','P');"),
         "not the one the store makes"},
        {"nocase key",
         rawDb("CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL COLLATE NOCASE, value  TEXT, type  TEXT, "
               "PRIMARY KEY (key ASC)); INSERT INTO etc_data_vantoro VALUES ('savekey','Tr4nsKey','P');"),
         "not the one the store makes"},
        {"another affinity",
         rawDb("CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  REAL, type  TEXT, PRIMARY KEY (key ASC));"
               "INSERT INTO etc_data_vantoro VALUES ('savekey','Tr4nsKey','P');"),
         "not the one the store makes"},
        {"without rowid",
         rawDb("CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC)) "
               "WITHOUT ROWID; INSERT INTO etc_data_vantoro VALUES ('savekey','Tr4nsKey','P');"),
         "not the one the store makes"},
        {"no primary key",
         rawDb("CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  TEXT, type  TEXT);"
               "INSERT INTO etc_data_vantoro VALUES ('savekey','Tr4nsKey','P');"),
         "not the one the store makes"},
        {"unknown type code",
         saveBytes({{"savekey", kKey}}, "INSERT INTO etc_data_vantoro VALUES ('odd','1','ZZ');"), "unknown type code"},
        {"BLOB savekey",
         saveBytes({{"rand_id", kId}}, "INSERT INTO etc_data_vantoro VALUES (CAST('savekey' AS BLOB),'Tr4nsKey','P');"),
         "key or type code is not text"},
        {"BLOB type code",
         saveBytes({{"savekey", kKey}}, "INSERT INTO etc_data_vantoro VALUES ('odd','1',CAST('P' AS BLOB));"),
         "key or type code is not text"},
        {"BLOB value", saveBytes({{"savekey", kKey}}, "INSERT INTO etc_data_vantoro VALUES ('odd',x'00ff','P');"),
         "value is a BLOB"},
        {"over the cap", std::string(11'000'000, 'a'), "larger than 10485760 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        auto& so = openOwnSave();
        fake->on("save_get.php", fetched(c.bytes));
        // The server would say ok, so a bad file that slipped through the local check would go on
        // to the swap and give answer 1 instead of failing for want of a reply.
        fake->on("save_check.php", ok());

        EXPECT_EQ(import(so), std::vector<int>{0});
        EXPECT_TRUE(logged(c.reason)) << "expected the reason \"" << c.reason << "\"";
        EXPECT_TRUE(sentTo("save_check").empty());
        EXPECT_FALSE(fs::exists(workingCopy()));
        expectOwnSaveWorking(so);
    }
}

TEST_F(ImportTest, AFetchThatCannotBeUsedWritesNothing) {
    struct Case {
        const char* name;
        rt::FakeCue reply;
    };
    // "500 with a save" carries everything a good answer has, so the status alone must refuse it.
    // The last three fail on what they contain: no pairs, no jsonStr, or a jsonStr that does not
    // decode.
    const std::vector<Case> cases = {
        {"ng", rt::FakeCue::reply(200, "res_stat=ng")},
        {"times out", rt::FakeCue::noAnswer()},
        {"fails", rt::FakeCue::fail(rt::HttpResultKind::Network)},
        {"500 with a save", rt::FakeCue::reply(500, body({{"res_stat", "ok"}, {"savekey", kKey}, {"rand_id", kId},
                                                           {"jsonStr", rt::base64Encode(goodSave())}}))},
        {"garbage", rt::FakeCue::reply(200, "<html>busy</html>")},
        {"no save in it", ok({{"savekey", kKey}, {"rand_id", kId}})},
        {"no Base64", ok({{"savekey", kKey}, {"rand_id", kId}, {"jsonStr", "%%not base64%%"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        auto& so = openOwnSave();
        fake->on("save_get.php", c.reply);
        EXPECT_EQ(import(so), std::vector<int>{0});
        EXPECT_FALSE(fs::exists(workingCopy()));
        EXPECT_TRUE(sentTo("save_check").empty());
        expectOwnSaveWorking(so);
    }
}

TEST_F(ImportTest, ACheckOtherThanOkKeepsTheOwnSaveAndTheStoreWriting) {
    struct Case {
        const char* name;
        rt::FakeCue reply;
    };
    const std::vector<Case> cases = {
        {"ng", rt::FakeCue::reply(200, "res_stat=ng")},
        {"times out", rt::FakeCue::noAnswer()},
        {"fails", rt::FakeCue::fail(rt::HttpResultKind::Security)},
        {"garbage", rt::FakeCue::reply(200, "a=%ZZ")},
        {"404", rt::FakeCue::reply(404, "")},
        {"500 saying ok", rt::FakeCue::reply(500, "res_stat=ok")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        auto& so = openOwnSave();
        fake->on("save_get.php", fetched(goodSave()));
        fake->on("save_check.php", c.reply);
        // The completion notice is scripted but must stay unasked, as it may only follow a
        // finished swap.
        fake->on("save_comp.php", ok());
        EXPECT_EQ(import(so), std::vector<int>{0});
        EXPECT_TRUE(sentTo("save_comp").empty());
        // The working copy stays until the next import replaces it.
        EXPECT_TRUE(fs::exists(workingCopy()));
        // The leftover working copy is still in place during the restart in here, so this also
        // shows that a start does not load it on its own.
        expectOwnSaveWorking(so);
    }
}

TEST_F(ImportTest, AFailedBackupRefreshEndsTheImportBeforeAnythingIsWritten) {
    auto& so = openOwnSave();
    so.set("unsaved", Value(2)); // written after the last backup copy
    ASSERT_TRUE(so.flush());
    fs::remove(backupFile());
    // A folder that is not empty can be neither overwritten by a file nor deleted by a plain
    // remove, so it blocks the backup path for the whole test.
    fs::create_directories(backupFile() / "blocked");
    fake->on("save_get.php", fetched(goodSave()));
    fake->on("save_check.php", ok());

    EXPECT_EQ(import(so), std::vector<int>{0});
    EXPECT_TRUE(logged("the backup could not be refreshed"));
    EXPECT_FALSE(fs::exists(workingCopy()));
    EXPECT_TRUE(sentTo("save_check").empty());
    EXPECT_FALSE(so.torikomiSaikidou);
    EXPECT_TRUE(so.flush());
    EXPECT_EQ(row("unsaved")->value, "2");
}

TEST_F(ImportTest, AWorkingCopyThatCannotBeWrittenEndsTheImport) {
    auto& so = openOwnSave();
    fs::create_directories(workingCopy() / "blocked");
    fake->on("save_get.php", fetched(goodSave()));
    fake->on("save_check.php", ok());

    EXPECT_EQ(import(so), std::vector<int>{0});
    EXPECT_TRUE(logged("the working copy could not be written"));
    EXPECT_TRUE(sentTo("save_check").empty());
    fs::remove_all(workingCopy());
    expectOwnSaveWorking(so);
}

TEST_F(ImportTest, AFailedSwapReopensTheUntouchedSave) {
    auto& so = openOwnSave();
    // A folder where the swap puts its copy: the copy cannot be made.
    fs::create_directories(fs::path(dbFile()).concat(".incoming") / "blocked");
    fake->on("save_get.php", fetched(goodSave()));
    fake->on("save_check.php", ok());
    fake->on("save_comp.php", ok());

    EXPECT_EQ(import(so), std::vector<int>{0});
    EXPECT_TRUE(logged("the swap failed"));
    EXPECT_TRUE(sentTo("save_comp").empty());
    fs::remove_all(fs::path(dbFile()).concat(".incoming"));
    // The flush that succeeds in here proves that the store can write again after the failed swap.
    expectOwnSaveWorking(so);
}

TEST_F(ImportTest, AWorkingCopyChangedWhileTheCheckIsOutIsNotSwappedIn) {
    auto& so = openOwnSave();
    fake->on("save_get.php", fetched(goodSave()));
    fake->on("save_check.php", ok().afterTicks(4));
    fake->on("save_comp.php", ok());
    std::vector<int> answers;
    so.getSaveData(kKey, kId, [&answers](int ok) { answers.push_back(ok); });
    runUntil([&] { return !sentTo("save_check").empty(); });
    // A save that would pass every check, but not the one that was checked.
    writeFile(workingCopy(), saveBytes({{"savekey", kKey}, {"rand_id", kId}, {"money", "999999"}}));
    runUntil([&] { return !answers.empty(); });

    EXPECT_EQ(answers, std::vector<int>{0});
    // Key pair and schema of the planted save are right and "money" is 999999 instead of 777, so
    // nothing but a comparison with the save sent to the server can refuse it.
    EXPECT_TRUE(logged("it differs from the checked save"));
    EXPECT_TRUE(sentTo("save_comp").empty());
    expectOwnSaveWorking(so);
}

// Forwards to the scripted client but raises an error when a request goes to `path`.
class RaisingClient final : public rt::HttpClient {
public:
    RaisingClient(std::shared_ptr<rt::FakeHttpClient> inner, std::string path)
        : inner_(std::move(inner)), path_(std::move(path)) {}
    bool cancel(rt::RequestId id) override { return inner_->cancel(id); }
    std::size_t inFlight() const override { return inner_->inFlight(); }

protected:
    rt::RequestId start(rt::HttpRequest request, Callback onDone) override {
        // Raises before the inner client sees the request, so nothing is recorded or answered for
        // it. The text may match anywhere in the URL.
        if (request.url.find(path_) != std::string::npos) throw std::runtime_error("raised by the client");
        return inner_->send(std::move(request), std::move(onDone));
    }

private:
    std::shared_ptr<rt::FakeHttpClient> inner_;
    std::string path_;
};

// By the time the notice goes out the file is already swapped, so an error there must not turn the
// answer into 0. The caller would then take the old save to be still in place.
TEST_F(ImportTest, ACompletionNoticeThatRaisesAnErrorStillReportsTheSwap) {
    rt().setService<rt::HttpClient>(std::make_shared<RaisingClient>(fake, "save_comp.php"));
    auto& so = openOwnSave();
    fake->on("save_get.php", fetched(goodSave()));
    fake->on("save_check.php", ok());

    EXPECT_EQ(import(so), std::vector<int>{1});
    EXPECT_TRUE(so.torikomiSaikidou);
    EXPECT_TRUE(logged("the completion notice raised an error"));
    EXPECT_EQ(restart().get("money").toString(), "777");
}

TEST_F(ImportTest, AStoreResetWhileTheCheckIsOutCallsBackOnce) {
    auto& so = openOwnSave();
    fake->on("save_get.php", fetched(goodSave()));
    fake->on("save_check.php", ok().afterTicks(5));
    std::vector<int> answers;
    so.getSaveData(kKey, kId, [&answers](int ok) { answers.push_back(ok); });
    runUntil([&] { return !sentTo("save_check").empty(); });
    // Closing the store with the check out must settle the import with 0. The reply due after five
    // ticks falls into the run that follows, and it must neither call back again nor start the
    // swap.
    closeAll();
    runFor(1000);
    EXPECT_EQ(answers, std::vector<int>{0});
    auto& again = open();
    EXPECT_EQ(again.get("mine").toString(), "yes");
    EXPECT_FALSE(again.has("money"));
}

} // namespace
} // namespace game::test
