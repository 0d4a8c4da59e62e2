// The save transfer end to end: the savetransfer tool runs the real store and transport in a
// process per step, over data folders of their own, against the stand-in app server (its own
// process, TLS with a test CA made for this run). Every failure must leave the device's own
// save readable and writable by the next process.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TransferHarness.h"
#include "runtime/net/NetTestSupport.h"

namespace transfer_test {
namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::string>;

// Scalars of every kind, typed vectors, lists, a dotted key, Japanese text, and bulk shop
// records that bring the save to some hundreds of kilobytes.
Pairs senderSave() {
    // Each pair is one argument for the tool's "put", split by keysOf at the first '='. The value
    // 4000000000 lies beyond a signed 32-bit integer, and the empty string and the uneven rows of
    // "grid" are edge cases that must survive the move too.
    Pairs save = {
        "money=1234567",
        "shopName=\"ヴァントロ商店\"",
        "rate=0.75",
        "tutorialDone=true",
        "System.PlayTimeSec=98765",
        "big=4000000000",
        "counts=vi:[1,2,3,-40000]",
        "prices=vn:[0.5,1.25,1e6]",
        "flags=vb:[true,false,true]",
        "names=vs:[\"a\",\"b c\",\"\"]",
        "grid=vvi:[[1,2],[3]]",
        "history=[\"x\",\"y\",\"z\"]",
    };
    // 40 records of 30 items with 200 filler letters each give 240,000 characters before labels
    // and quotes. ASaveMovesWholeFromOneDataFolderToAnother requires a database file above 250,000
    // bytes, so smaller loops here can break it.
    for (int i = 0; i < 40; ++i) {
        std::string items;
        for (int j = 0; j < 30; ++j) {
            // Since j stays below 100, i * 100 + j labels every item differently, and the filler
            // letter shifts with both indices: i = 2, j = 25 gives "item225:" and 27 % 26 = 1, so
            // 'b'. A lost or swapped item therefore changes the text read back.
            items += std::string(items.empty() ? "" : ",") + "\"item" + std::to_string(i * 100 + j) + ":" +
                     std::string(200, static_cast<char>('a' + (i + j) % 26)) + "\"";
        }
        save.push_back("shop.record." + std::to_string(i) + "=vs:[" + items + "]");
    }
    return save;
}

// The importing device's own save.
const Pairs kReceiverSave = {"money=5", "receiverOnly=\"mine\"", "days=vi:[9,8,7]"};

// The order of the pairs is kept, because snapshots are compared as whole text and both reads must
// ask for the keys in the same order. A pair without '=' would come back entire.
std::vector<std::string> keysOf(const Pairs& pairs) {
    std::vector<std::string> keys;
    for (const auto& p : pairs) keys.push_back(p.substr(0, p.find('=')));
    return keys;
}

// Where two long outputs first differ, without printing them whole.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Both texts must have ended here. If one is merely the beginning of the other, i stops at the
    // shorter length and that counts as a difference.
    if (i == a.size() && i == b.size()) return "equal";
    const std::size_t from = a.rfind('\n', i) == std::string::npos ? 0 : a.rfind('\n', i) + 1;
    return "at byte " + std::to_string(i) + ": \"" + a.substr(from, 80) + "\" vs \"" + b.substr(from, 80) + "\"";
}

// Exactly `length` letters or digits. The cast matters because std::isalnum is undefined for a
// negative char, which a byte of UTF-8 text can be.
bool isToken(const std::string& s, std::size_t length) {
    if (s.size() != length) return false;
    for (const char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// What a successful send hands out and an import or cancel must present. Both fields empty stands
// for "none", so tests assert that the key is not empty before going on.
struct Issued {
    std::string key;
    std::string id;
};

// Passed unchanged to setFault as the `kind` for a request whose answer is to go wrong. A test
// that crosses these nine with two paths runs 18 cases, each starting several tool processes.
const std::vector<std::string> kAnswerFaults = {"404", "500", "empty", "garbage", "missing",
                                               "ng",  "truncated", "drop", "huge"};
// Kinds used with "save_get" alone, the request by which an import obtains the database.
const std::vector<std::string> kBadDatabases = {"notsqlite", "corrupt", "zerolength", "otherkey",
                                               "foreign",   "badtype", "oversize"};

// Each test gets a new fixture object, hence its own temporary folder and server; just the
// certificates are shared by the suite. Tests usually call prepareDevices first, then run the tool
// on copies of folders "A" (sender) and "B" (receiver), and compare what a later process reads
// with the snapshots taken at the start.
class SaveTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Made once for the suite, and before any SetUp, which takes the server's certificate and
        // key from it.
        pki = std::make_unique<rt::test::TestPki>();
        ASSERT_TRUE(pki->makeLocalServer());
    }
    static void TearDownTestSuite() { pki.reset(); }

    // One server per test: a test is one group of cases over its switches.
    void SetUp() override {
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The real
        // number is known only once the process is up, which is why url is built last.
        server = std::make_unique<AppServerProcess>(VANTORO_APPSERVER_BIN,
            std::vector<std::string>{"--cert", pki->cert("server"), "--key", pki->key("server"), "--port", "0"});
        ASSERT_GT(server->port(), 0);
        url = "https://127.0.0.1:" + std::to_string(server->port());
    }

    // Builds the path and creates nothing.
    fs::path folder(const std::string& name) const { return dir.path() / name; }
    // A copy of a data folder, made without running the game.
    fs::path copyOf(const fs::path& from, const std::string& name) const {
        const fs::path to = folder(name);
        // A name may be used again, as "A-offline" is for every case of the unreachable server
        // test. Without the removal, fs::copy would throw on the files already there, as no
        // overwrite option is given.
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }

    // The normal way to run a step, with the test's server and its CA. Cases that need another
    // server or no CA call toolWith themselves.
    ToolRun tool(const fs::path& data, const std::vector<std::string>& args) const {
        return toolWith(data, {"--server", url, "--ca-file", pki->cert("ca")}, args);
    }
    static ToolRun toolWith(const fs::path& data, std::vector<std::string> serverArgs,
                            const std::vector<std::string>& args) {
        // The final order is the data folder, the server switches, then the command with its
        // operands: `--data-dir A --server URL --ca-file CA send`. The vector is taken by value so
        // that it can be extended here.
        serverArgs.insert(serverArgs.begin(), {"--data-dir", data.string()});
        serverArgs.insert(serverArgs.end(), args.begin(), args.end());
        ToolRun run = runTool(serverArgs);
        // In the sanitizer build a report also ends the process with 1, which reads as "ng".
        for (const char* report : {"Sanitizer", "runtime error:"}) {
            const auto at = run.err.find(report);
            // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
            // returns a value. The message starts at the report and is cut to 2000 characters.
            EXPECT_EQ(at, std::string::npos) << run.err.substr(at == std::string::npos ? 0 : at, 2000);
        }
        return run;
    }

    // Sets how the server answers `path` from now on; tests post the kind "none" to end it. A
    // fault left set does not reach the next test, which starts a server of its own.
    void setFault(const std::string& path, const std::string& kind) const {
        httplib::Client admin(url);
        admin.set_ca_cert_path(pki->cert("ca").c_str());
        const auto res = admin.Post("/_test/fault", "path=" + path + "&kind=" + kind, "application/x-www-form-urlencoded");
        // `res` is empty when no answer came, so it is tested before its status is read. A failure
        // here leaves this helper but does not by itself stop the calling test.
        ASSERT_TRUE(res && res->status == 200) << path << "=" << kind;
    }

    void write(const fs::path& data, const Pairs& pairs) const {
        // All pairs go into one "put", so one process writes the whole save.
        std::vector<std::string> args = {"put"};
        args.insert(args.end(), pairs.begin(), pairs.end());
        const auto run = tool(data, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.out, "ok\n");
    }

    // Returns the tool's output untouched, one `key=value` line per key asked for; a key the store
    // lacks reads as `key=undefined`. Callers compare this text directly.
    std::string read(const fs::path& data, const std::vector<std::string>& keys) const {
        std::vector<std::string> args = {"get"};
        args.insert(args.end(), keys.begin(), keys.end());
        const auto run = tool(data, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    // "savekey" and "rand_id" as the store holds them ("" when empty or missing).
    Issued storedPair(const fs::path& data) const {
        // The output is wrapped in a ToolRun merely to use its lines() splitting.
        const auto lines = ToolRun{0, read(data, {"savekey", "rand_id"}), ""}.lines();
        const auto text = [](const std::string& line) {
            const auto eq = line.find('=');
            const std::string v = eq == std::string::npos ? "" : line.substr(eq + 1);
            // Strips the quotes: `savekey="x"` gives x, while `undefined` has no leading quote and
            // gives "". The size test keeps a lone quote from reaching substr with a
            // wrapped-around length.
            return v.size() >= 2 && v.front() == '"' ? v.substr(1, v.size() - 2) : std::string();
        };
        return lines.size() == 2 ? Issued{text(lines[0]), text(lines[1])} : Issued{};
    }

    // Runs a send that is expected to succeed and returns the issued pair, or an empty one after
    // recording the failure. Since it cannot abort the test, callers check the key themselves.
    Issued send(const fs::path& data) const {
        const auto run = tool(data, {"send"});
        const auto lines = run.lines();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // rfind with position 0 tests for a prefix, so the line is known to have at least three
        // characters before substr(3, 8) below.
        if (lines.size() != 1 || lines[0].rfind("ok ", 0) != 0) {
            ADD_FAILURE() << "send did not answer ok: " << run.err;
            return {};
        }
        // In "ok KEY8 ID4" the key fills positions 3 to 10, a space is at 11 and the id fills 12
        // to 15, 16 characters in all. The size test is needed because substr(12) throws on a line
        // shorter than 12.
        Issued issued{lines[0].substr(3, 8), lines[0].size() > 12 ? lines[0].substr(12) : ""};
        EXPECT_TRUE(isToken(issued.key, 8) && isToken(issued.id, 4) && lines[0].size() == 16)
            << "not \"ok KEY8 ID4\"";
        expectSecret(run, issued);
        return issued;
    }

    // Nothing the game logged holds the key or the id (they go to stdout only).
    static void expectSecret(const ToolRun& run, const Issued& issued) {
        // An empty string is found in any text at position 0, so without this guard a store that
        // holds no pair would look like a leak.
        if (!issued.key.empty()) {
            EXPECT_EQ(run.err.find(issued.key), std::string::npos) << "the save key is in the log";
        }
        if (!issued.id.empty()) {
            EXPECT_EQ(run.err.find(issued.id), std::string::npos) << "the id is in the log";
        }
    }

    // Both are checked because an exit code of 1 alone can also come from a sanitizer report; the
    // exact output shows that the tool itself answered.
    static void expectNg(const ToolRun& run) {
        EXPECT_EQ(run.out, "ng\n");
        EXPECT_EQ(run.exitCode, 1);
    }

    // The save reads as it did, and a later process still writes a new key.
    void expectWorking(const fs::path& data, const std::string& snapshot, const std::vector<std::string>& keys) const {
        // The reading comes first, as the "put" below adds a key to the folder. That change stays,
        // so tests that go through many cases give each one a fresh copy. The written 7 reads back
        // as "7" in quotes.
        const std::string now = read(data, keys);
        EXPECT_TRUE(now == snapshot) << firstDifference(snapshot, now);
        const auto put = tool(data, {"put", "afterwards=7"});
        EXPECT_EQ(put.out, "ok\n") << put.err;
        EXPECT_EQ(read(data, {"afterwards"}), "afterwards=\"7\"\n");
    }

    // A sender with its save, and a receiver's template folder with its own.
    void prepareDevices() {
        // Snapshots are read back from the store instead of being built from the pairs, because
        // the printed form may differ from the one given to "put". They must be taken before any
        // fault or transfer, as they are the reference for the whole test.
        write(folder("A"), senderSave());
        senderSnapshot = read(folder("A"), keysOf(senderSave()));
        write(folder("B"), kReceiverSave);
        receiverSnapshot = read(folder("B"), keysOf(kReceiverSave));
    }

    static std::unique_ptr<rt::test::TestPki> pki;
    // Declared before the server, so it is destroyed after it: the server process object goes
    // first, then the folders.
    rt::test::TempDir dir;
    std::unique_ptr<AppServerProcess> server;
    std::string url;
    std::string senderSnapshot;
    std::string receiverSnapshot;
};

std::unique_ptr<rt::test::TestPki> SaveTransferTest::pki;

TEST_F(SaveTransferTest, ASaveMovesWholeFromOneDataFolderToAnother) {
    prepareDevices();
    const auto senderKeys = keysOf(senderSave());
    ASSERT_GT(fs::file_size(folder("A") / "vantoroDB.db"), 250'000u) << "a save of some size";
    // Also shows that the tool prints Japanese text as plain UTF-8 and not as escapes, so
    // comparing snapshots really covers it.
    ASSERT_NE(senderSnapshot.find("shopName=\"ヴァントロ商店\""), std::string::npos) << senderSnapshot.substr(0, 400);

    const Issued issued = send(folder("A"));
    ASSERT_FALSE(issued.key.empty());
    const Issued atSender = storedPair(folder("A"));
    EXPECT_TRUE(atSender.key == issued.key && atSender.id == issued.id) << "the sender keeps the issued pair";
    // Read after the send and compared with the receiver's value after the import: the user id is
    // expected to travel with the save.
    const std::string userId = read(folder("A"), {"qv_user_id"});

    // A mistyped id fetches nothing and leaves the receiver's save as it was.
    const std::string wrongId = issued.id == "zzzz" ? "yyyy" : "zzzz";
    // Must come before the proper import, since a completed transfer is gone and a refusal after
    // it would prove nothing about the id.
    expectNg(tool(folder("B"), {"import", issued.key, wrongId}));
    EXPECT_EQ(read(folder("B"), keysOf(kReceiverSave)), receiverSnapshot);

    const auto imported = tool(folder("B"), {"import", issued.key, issued.id});
    EXPECT_EQ(imported.out, "ok\n") << imported.err;
    EXPECT_EQ(imported.exitCode, 0);
    expectSecret(imported, issued);

    // The receiver started again holds the sender's save, with the transferred pair.
    const std::string atReceiver = read(folder("B"), senderKeys);
    EXPECT_TRUE(atReceiver == senderSnapshot) << firstDifference(senderSnapshot, atReceiver);
    const Issued pairAtReceiver = storedPair(folder("B"));
    EXPECT_TRUE(pairAtReceiver.key == issued.key && pairAtReceiver.id == issued.id) << "the transferred pair";
    EXPECT_EQ(read(folder("B"), {"qv_user_id"}), userId);
    EXPECT_EQ(read(folder("B"), {"receiverOnly"}), "receiverOnly=undefined\n") << "the whole save is replaced";
    expectWorking(folder("B"), senderSnapshot, senderKeys);

    // The sender's save is intact.
    const std::string atSenderAfter = read(folder("A"), senderKeys);
    EXPECT_TRUE(atSenderAfter == senderSnapshot) << firstDifference(senderSnapshot, atSenderAfter);

    // A completed transfer is gone: a second import fails and keeps that device's save.
    const fs::path other = copyOf(folder("B"), "C");
    // A snapshot of the copy itself, taken before the second import, so the check concerns what
    // that import did and not the first one.
    const std::string otherSnapshot = read(other, senderKeys);
    const auto again = tool(other, {"import", issued.key, issued.id});
    expectNg(again);
    expectWorking(other, otherSnapshot, senderKeys);
}

TEST_F(SaveTransferTest, EveryFaultOfTheSendEndsNgAndKeepsTheSendersSave) {
    prepareDevices();
    const auto keys = keysOf(senderSave());
    // `path` is a std::string so that it can be joined with + below; the list's elements are plain
    // character pointers.
    for (const std::string path : {"get_savekey", "save_json"}) {
        for (const auto& kind : kAnswerFaults) {
            SCOPED_TRACE(path + "=" + kind);
            setFault(path, kind);
            const fs::path a = copyOf(folder("A"), "A-" + path + "-" + kind);
            const auto run = tool(a, {"send"});
            expectNg(run);
            // A failed send prints no pair, so whatever pair it may have stored is read from the
            // copy and looked for in the log.
            expectSecret(run, storedPair(a));
            expectWorking(a, senderSnapshot, keys);
        }
        // Without this, the fault on "get_savekey" would still be set during the "save_json" cases
        // and could end the send on its own, hiding what the second fault does.
        setFault(path, "none");
    }
    // Without the switches the same save goes out.
    EXPECT_FALSE(send(copyOf(folder("A"), "A-clean")).key.empty());
}

TEST_F(SaveTransferTest, EveryAnswerFaultOfTheImportKeepsTheImportingSave) {
    prepareDevices();
    // One send serves every case here. The closing import works only if none of the 18 failures
    // used the transfer up.
    const Issued issued = send(folder("A"));
    ASSERT_FALSE(issued.key.empty());
    const auto keys = keysOf(kReceiverSave);
    for (const std::string path : {"save_get", "save_check"}) {
        for (const auto& kind : kAnswerFaults) {
            SCOPED_TRACE(path + "=" + kind);
            setFault(path, kind);
            const fs::path b = copyOf(folder("B"), "B-" + path + "-" + kind);
            const auto run = tool(b, {"import", issued.key, issued.id});
            expectNg(run);
            expectSecret(run, issued);
            expectWorking(b, receiverSnapshot, keys);
        }
        setFault(path, "none");
    }
    // The failures left the transfer on the server: it still imports.
    const fs::path b = copyOf(folder("B"), "B-clean");
    EXPECT_EQ(tool(b, {"import", issued.key, issued.id}).out, "ok\n");
    // Read with the sender's keys, because the import replaces the receiver's save as a whole.
    const std::string got = read(b, keysOf(senderSave()));
    EXPECT_TRUE(got == senderSnapshot) << firstDifference(senderSnapshot, got);
}

TEST_F(SaveTransferTest, BadDownloadedDatabasesNeverReplaceTheImportingSave) {
    prepareDevices();
    const Issued issued = send(folder("A"));
    ASSERT_FALSE(issued.key.empty());
    const auto keys = keysOf(kReceiverSave);
    for (const auto& kind : kBadDatabases) {
        SCOPED_TRACE("save_get=" + kind);
        setFault("save_get", kind);
        // The copy is made from the untouched "B", so a case cannot inherit damage or the extra
        // "afterwards" key from the one before.
        const fs::path b = copyOf(folder("B"), "B-" + kind);
        const auto run = tool(b, {"import", issued.key, issued.id});
        expectNg(run);
        expectSecret(run, issued);
        expectWorking(b, receiverSnapshot, keys);
    }
}

TEST_F(SaveTransferTest, CancelFaultsEndNgAndACancelledTransferNoLongerImports) {
    prepareDevices();
    const Issued issued = send(folder("A"));
    ASSERT_FALSE(issued.key.empty());
    std::vector<std::string> allKeys = keysOf(senderSave());
    // The pair and the user id are added to the keys, so the comparison also notices a cancel that
    // clears or changes them. The cancels run on "A" itself, not on copies, and one comparison at
    // the end covers them all.
    allKeys.insert(allKeys.end(), {"savekey", "rand_id", "qv_user_id"});
    const std::string before = read(folder("A"), allKeys);
    for (const auto& kind : kAnswerFaults) {
        SCOPED_TRACE("save_can=" + kind);
        setFault("save_can", kind);
        const auto run = tool(folder("A"), {"cancel", issued.key, issued.id});
        expectNg(run);
        expectSecret(run, issued);
    }
    setFault("save_can", "none");
    const auto cancelled = tool(folder("A"), {"cancel", issued.key, issued.id});
    EXPECT_EQ(cancelled.out, "ok\n") << cancelled.err;
    expectSecret(cancelled, issued);
    // A cancel changes nothing in the sender's save.
    const std::string after = read(folder("A"), allKeys);
    EXPECT_TRUE(after == before) << "the cancels changed the sender's save";

    const fs::path b = copyOf(folder("B"), "B-cancelled");
    // The pair is the genuine one and the faults are off, so the refusal comes from the cancel
    // just accepted.
    expectNg(tool(b, {"import", issued.key, issued.id}));
    expectWorking(b, receiverSnapshot, keysOf(kReceiverSave));
}

TEST_F(SaveTransferTest, TheImportDoesNotWaitForTheCommitNoticesAnswer) {
    prepareDevices();
    for (const auto& kind : kAnswerFaults) {
        SCOPED_TRACE("save_comp=" + kind);
        setFault("save_comp", kind);
        // A send for each kind keeps a case independent of what the previous import left on the
        // server. senderSnapshot still fits after repeated sends, as it does not include the
        // issued pair.
        const Issued issued = send(folder("A"));
        ASSERT_FALSE(issued.key.empty());
        const fs::path b = copyOf(folder("B"), "B-" + kind);
        const auto run = tool(b, {"import", issued.key, issued.id});
        EXPECT_EQ(run.out, "ok\n") << run.err;
        const std::string got = read(b, keysOf(senderSave()));
        EXPECT_TRUE(got == senderSnapshot) << firstDifference(senderSnapshot, got);
    }
}

TEST_F(SaveTransferTest, AnUnreachableOrUntrustedServerEndsEveryCallNg) {
    prepareDevices();
    // The pair is issued by the working server first, so the imports below cannot fail for want of
    // a valid key and id; the connection is what differs.
    const Issued issued = send(folder("A"));
    ASSERT_FALSE(issued.key.empty());
    struct Case {
        const char* what;
        std::vector<std::string> serverArgs;
    };
    // The switches replace those that tool() would add. The third case reaches the real server but
    // leaves out the CA file, and the fourth uses the right port with the wrong scheme.
    const std::vector<Case> cases = {
        {"no server set", {}},
        {"nothing listening", {"--server", "https://127.0.0.1:1", "--ca-file", pki->cert("ca")}},
        {"a certificate of no trusted authority", {"--server", url}},
        {"plain http to a TLS server", {"--server", "http://127.0.0.1:" + std::to_string(server->port())}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path a = copyOf(folder("A"), "A-offline");
        expectNg(toolWith(a, c.serverArgs, {"send"}));
        // expectWorking goes through tool() with the normal switches, so the bad connection
        // applies to the send or import alone and not to the reads and writes that check the save.
        expectWorking(a, senderSnapshot, keysOf(senderSave()));
        const fs::path b = copyOf(folder("B"), "B-offline");
        const auto run = toolWith(b, c.serverArgs, {"import", issued.key, issued.id});
        expectNg(run);
        expectSecret(run, issued);
        expectWorking(b, receiverSnapshot, keysOf(kReceiverSave));
    }
}

} // namespace
} // namespace transfer_test
