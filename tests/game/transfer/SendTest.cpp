// The send (key request, backup upload) and the cancel, over the scripted client.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "TransferFixture.h"
#include "tests/support/ScriptedDraws.h"

namespace game::test {
namespace {

struct SendResult {
    int calls = 0;
    // Starts at -1 so that a callback that never came can be told from the answer 0.
    int ok = -1;
    std::string savekey;
    std::string randId;
};

class SendTest : public TransferFixture {
protected:
    SendTest() {
        secrets = {"Ab3dEf7h", "w9Xz", "Up10adKy", "u9Id"};
    }
    // The two replies hand out different pairs, which lets a test tell whether a value came from
    // the key request or from the upload.
    void issueAndUpload() {
        fake->on("get_savekey.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}}));
        fake->on("save_json.php", ok({{"savekey", "Up10adKy"}, {"rand_id", "u9Id"}}));
    }
    // Returns after the first callback plus a further run, so calls stays 1 only if the chain
    // reports once. A repeated callback would also overwrite the values of the first.
    SendResult send(MySqlLite& so) {
        SendResult result;
        so.sendSaveData([&result](int ok, const std::string& key, const std::string& id) {
            ++result.calls;
            result.ok = ok;
            result.savekey = key;
            result.randId = id;
        });
        runUntil([&] { return result.calls > 0; });
        runFor(500); // a second callback would come by now
        return result;
    }
};

// The issued key has to reach the database before the backup is copied, because the backup file
// itself is what gets uploaded. The test therefore opens the uploaded bytes as a database and
// looks for the key in there, then compares them with the backup on disk.
TEST_F(SendTest, UploadsTheBackupThatCarriesTheIssuedKey) {
    auto& so = open();
    so.set("money", Value(120));
    ASSERT_TRUE(so.flush());
    issueAndUpload();

    const SendResult result = send(so);
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.ok, 1);
    // The caller hears the upload's pair, the store keeps the key request's.
    EXPECT_TRUE(result.savekey == "Up10adKy" && result.randId == "u9Id");
    EXPECT_TRUE(so.get("savekey").toString() == "Ab3dEf7h" && so.get("rand_id").toString() == "w9Xz");
    EXPECT_TRUE(row("savekey") && row("savekey")->value == "Ab3dEf7h");

    const auto keyRequests = sentTo("get_savekey");
    ASSERT_EQ(keyRequests.size(), 1u);
    const auto keyFields = fields(keyRequests[0]);
    EXPECT_EQ(keyFields.pairs().size(), 2u);
    EXPECT_EQ(keyFields.get("app_id"), "231");
    EXPECT_EQ(keyFields.get("qv_user_id"), so.get("qv_user_id").toString());
    EXPECT_EQ(keyRequests[0].url.rfind(std::string(kServer) + "/ikou_ver2/get_savekey.php?", 0), 0u);

    const auto uploads = sentTo("save_json");
    ASSERT_EQ(uploads.size(), 1u);
    const auto upload = fields(uploads[0]);
    std::vector<std::string> names;
    for (const auto& pair : upload.pairs()) names.push_back(pair.name);
    EXPECT_EQ(names, (std::vector<std::string>{"jsonStr", "savekey", "rand_id", "app_id"}));
    EXPECT_TRUE(upload.get("savekey") == "Ab3dEf7h" && upload.get("rand_id") == "w9Xz");
    EXPECT_EQ(upload.get("app_id"), "231");
    const auto bytes = rt::base64Decode(upload.get("jsonStr").value_or(""));
    // Stops the test on text that does not decode, since the optional is dereferenced below.
    ASSERT_TRUE(bytes.has_value());
    const fs::path uploaded = storage().parent_path() / "uploaded.db";
    writeFile(uploaded, *bytes);
    EXPECT_TRUE(row("savekey", uploaded) && row("savekey", uploaded)->value == "Ab3dEf7h");
    EXPECT_TRUE(row("money", uploaded) && row("money", uploaded)->value == "120");
    EXPECT_EQ(*bytes, readFile(backupFile()));
}

// The id is made once and then kept, even though the send in each case fails: the ng answer ends
// the chain at the key request, and the id is still there after a restart. An empty stored id
// counts as none.
TEST_F(SendTest, MakesAUserIdOfSixteenLettersOnlyWhenThereIsNone) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string sent;
    };
    // 0 draws "a", 0.25 "n", 0.5 "A" (the upper case follows the lower) and 0.999 "Z".
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "anAZanAZanAZanAZ"},
        {"empty", "", "anAZanAZanAZanAZ"},
        {"present", "KeepMeAsIAmKeepM", "KeepMeAsIAmKeepM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeAll();
        fs::remove_all(storage());
        fs::create_directories(storage());
        // A new source for each case starts again at the first draw. Over the 52 letters, 0.25
        // gives index 13, "n", 0.5 gives 26, "A", and 0.999 gives 51, "Z"; four rounds of the four
        // draws make the sixteen letters.
        rt().setRandom(std::make_unique<rt::test::CycledDraws>(std::vector<double>{0.0, 0.25, 0.5, 0.999}));
        auto& so = open();
        if (c.stored) so.set("qv_user_id", Value(*c.stored));
        fake->on("get_savekey.php", rt::FakeCue::reply(200, "res_stat=ng"), 1);
        EXPECT_EQ(send(so).ok, 0);
        const auto requests = sentTo("get_savekey");
        ASSERT_FALSE(requests.empty());
        // Takes the last request, as the list may still hold those of earlier cases.
        EXPECT_EQ(fields(requests.back()).get("qv_user_id"), c.sent);
        EXPECT_EQ(so.get("qv_user_id").toString(), c.sent);
        EXPECT_TRUE(restart().get("qv_user_id").toString() == c.sent);
    }
}

// Walks through both requests of the chain. A failure at the key request leaves the store without
// a key, one at the upload leaves the issued pair in it; in both the caller gets 0 and two empty
// strings.
TEST_F(SendTest, EveryFailureEndsWithOneEmptyCallback) {
    struct Case {
        const char* name;
        std::optional<rt::FakeCue> keyReply; // nullopt: the issuing answer
        std::optional<rt::FakeCue> uploadReply;
        bool keyKept; // the issued key and id stay in the store
    };
    const auto issued = ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}});
    // The 500 and 503 cases carry complete, valid fields, so the status alone must make them fail.
    const std::vector<Case> cases = {
        {"key request ng", rt::FakeCue::reply(200, "res_stat=ng"), std::nullopt, false},
        {"key request times out", rt::FakeCue::noAnswer(), std::nullopt, false},
        {"key request fails", rt::FakeCue::fail(rt::HttpResultKind::Network), std::nullopt, false},
        {"key request garbage", rt::FakeCue::reply(200, "<html>"), std::nullopt, false},
        {"key request without a key", ok({{"rand_id", "w9Xz"}}), std::nullopt, false},
        {"key request 500 saying ok",
         rt::FakeCue::reply(500, body({{"res_stat", "ok"}, {"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}})), std::nullopt,
         false},
        {"upload ng", issued, rt::FakeCue::reply(200, "res_stat=ng"), true},
        {"upload times out", issued, rt::FakeCue::noAnswer(), true},
        {"upload fails", issued, rt::FakeCue::fail(rt::HttpResultKind::Security), true},
        {"upload garbage", issued, rt::FakeCue::reply(200, "%%%"), true},
        {"upload without an id", issued, ok({{"savekey", "Up10adKy"}}), true},
        {"upload 503 saying ok", issued,
         rt::FakeCue::reply(503, body({{"res_stat", "ok"}, {"savekey", "Up10adKy"}, {"rand_id", "u9Id"}})), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshDevice();
        auto& so = open();
        fake->on("get_savekey.php", *c.keyReply);
        if (c.uploadReply) fake->on("save_json.php", *c.uploadReply);

        const SendResult result = send(so);
        EXPECT_EQ(result.calls, 1);
        EXPECT_TRUE(result.ok == 0 && result.savekey.empty() && result.randId.empty());
        EXPECT_EQ(so.get("savekey").toString(), c.keyKept ? "Ab3dEf7h" : "");
        EXPECT_EQ(so.get("rand_id").toString(), c.keyKept ? "w9Xz" : "");
        // uploadReply doubles as the expectation: a case without one must end before an upload is
        // sent.
        EXPECT_EQ(sentTo("save_json").size(), c.uploadReply ? 1u : 0u);
        EXPECT_TRUE(so.flush());
    }
}

TEST_F(SendTest, AFailedBackupRefreshUploadsNothing) {
    auto& so = open();
    so.set("money", Value(1));
    ASSERT_TRUE(so.flush());
    ASSERT_TRUE(so.engine().backupEXE());
    const std::string stale = readFile(backupFile());
    // An older backup that still reads fine stays while its refresh cannot be made: a
    // folder sits where the copy is written before its rename.
    fs::create_directories(fs::path(backupFile()).concat(".tmp") / "blocked");
    // Makes the backup outdated: it holds 1 while the store holds 2. The old copy also lacks the
    // issued key, so the send must stop rather than fall back on it.
    so.set("money", Value(2));
    issueAndUpload();

    const SendResult result = send(so);
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.ok, 0);
    EXPECT_TRUE(sentTo("save_json").empty());
    EXPECT_EQ(readFile(backupFile()), stale);
}

TEST_F(SendTest, AnIssuedKeyThatCannotBeWrittenUploadsNothing) {
    auto& so = open();
    // The key arrives three ticks later, which leaves room to take the lock in between. With the
    // lock held from the start, an earlier write could fail instead of that of the key.
    fake->on("get_savekey.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}}).afterTicks(3));
    fake->on("save_json.php", ok({{"savekey", "Up10adKy"}, {"rand_id", "u9Id"}}));
    SendResult result;
    so.sendSaveData([&result](int ok, const std::string&, const std::string&) {
        ++result.calls;
        result.ok = ok;
    });
    tick();
    // Another program holds the write lock when the key arrives.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any write of its own. It is held
    // until the callback has come, so the store cannot get its key written by trying again.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    runUntil([&] { return result.calls > 0; });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    runFor(500);

    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(result.ok, 0);
    EXPECT_TRUE(sentTo("save_json").empty());
    EXPECT_TRUE(logged("the issued key could not be written"));
}

// The cases share one store, which works because no answer, not even ok, changes its data: key, id
// and dataikou stay as set. The comparison covers the values in memory, not the file.
TEST_F(SendTest, CancelSendsThePairAndChangesNothing) {
    struct Case {
        const char* name;
        rt::FakeCue reply;
        int ok;
    };
    const std::vector<Case> cases = {
        {"ok", ok(), 1},
        {"ng", rt::FakeCue::reply(200, "res_stat=ng"), 0},
        {"times out", rt::FakeCue::noAnswer(), 0},
        {"garbage", rt::FakeCue::reply(200, "not pairs"), 0},
        {"fails", rt::FakeCue::fail(rt::HttpResultKind::Network), 0},
        {"500 saying ok", rt::FakeCue::reply(500, "res_stat=ok"), 0},
    };
    auto& so = open();
    so.set("savekey", Value("Ab3dEf7h"));
    so.set("rand_id", Value("w9Xz"));
    so.set("dataikou", Value(1));
    ASSERT_TRUE(so.flush());
    const ValueMap before = so.data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->on("save_can.php", c.reply, 1);
        std::vector<int> answers;
        so.sendSaveCan("Ab3dEf7h", "w9Xz", [&](int ok) { answers.push_back(ok); });
        runUntil([&] { return !answers.empty(); });
        runFor(500);
        EXPECT_EQ(answers, std::vector<int>{c.ok});
        const auto cancel = fields(sentTo("save_can").back());
        EXPECT_EQ(cancel.pairs(), (std::vector<rt::UrlVariables::Pair>{
                                      {"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}, {"app_id", "231"}}));
        EXPECT_TRUE(so.data == before);
    }
}

// The five-tick key reply keeps the chain busy. Refused calls answer 0 through their own
// callbacks, on a later tick and without a request, and the running send still reports its pair
// once. The cancel asked for after it ends goes through, giving {0, 1}.
TEST_F(SendTest, ACallWhileAChainRunsIsRefusedAndTheChainKeepsItsCallback) {
    auto& so = open();
    fake->on("get_savekey.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}}).afterTicks(5));
    fake->on("save_json.php", ok({{"savekey", "Up10adKy"}, {"rand_id", "u9Id"}}));
    fake->on("save_can.php", ok());

    std::vector<std::tuple<int, std::string, std::string>> sends;
    std::vector<int> cancels;
    std::vector<int> imports;
    so.sendSaveData([&](int ok, const std::string& k, const std::string& i) { sends.emplace_back(ok, k, i); });
    tick();
    so.sendSaveCan("Ab3dEf7h", "w9Xz", [&](int ok) { cancels.push_back(ok); });
    so.getSaveData("Ab3dEf7h", "w9Xz", [&](int ok) { imports.push_back(ok); });
    EXPECT_TRUE(cancels.empty() && imports.empty()); // never on the calling tick
    runUntil([&] { return !sends.empty(); });
    runFor(500);

    EXPECT_EQ(cancels, std::vector<int>{0});
    EXPECT_EQ(imports, std::vector<int>{0});
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0], std::make_tuple(1, std::string("Up10adKy"), std::string("u9Id")));
    EXPECT_TRUE(sentTo("save_can").empty() && sentTo("save_get").empty());
    EXPECT_TRUE(logged("refused"));

    // Once the send is over, the cancel runs with its own callback.
    so.sendSaveCan("Ab3dEf7h", "w9Xz", [&](int ok) { cancels.push_back(ok); });
    runUntil([&] { return cancels.size() == 2; });
    EXPECT_EQ(cancels, (std::vector<int>{0, 1}));
    EXPECT_EQ(sends.size(), 1u);
}

// The store goes away while the key request is out. The callback must still come, once and with 0,
// and the key reply that falls due in the following run must not set it off again.
TEST_F(SendTest, AStoreResetMidChainStillCallsBackOnce) {
    auto& so = open();
    fake->on("get_savekey.php", ok({{"savekey", "Ab3dEf7h"}, {"rand_id", "w9Xz"}}).afterTicks(3));
    std::vector<int> sends;
    so.sendSaveData([&](int ok, const std::string&, const std::string&) { sends.push_back(ok); });
    tick();
    closeAll();
    runFor(1000);
    EXPECT_EQ(sends, std::vector<int>{0});
}

} // namespace
} // namespace game::test
