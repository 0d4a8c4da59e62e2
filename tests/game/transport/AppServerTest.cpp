// MyHTTP over the real curl client against the stand-in app server, run as its own process
// on 127.0.0.1 with a test CA made for this run.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "game/data/MyDB.h"
#include "game/services/MyAnalytics.h"
#include "game/services/MyHTTP.h"
#include "game/services/MyPushNotifications.h"
#include "game/services/ServerAccessManager.h"
#include "game/services/MyTenjin.h"
#include "game/util/Device.h"
#include "runtime/system/Platform.h"
#include "support/FakeNativeExtensions.h"
#include "game/util/Str.h"
#include "runtime/net/NetTestSupport.h"
#include "runtime/system/Base64.h"
#include "runtime/system/UrlVariables.h"
#include "support/AppServerProcess.h"
#include "tools/savetransfer/PatientHttpClient.h"

namespace game {
namespace {

// Tests call start() first: server, curl and http are null and domain is empty until then. A
// request then runs from call() through MyHTTP and the runtime's HTTP service to a server process
// of its own, so issued keys, uploads and fault switches do not carry over between tests. Only the
// certificates in pki are shared by a whole suite.
class AppServerTest : public ::testing::Test {
protected:
    // GoogleTest runs this once per suite, so the derived suite below makes its own certificates.
    // The key pair is created before any server starts, because start() passes both files on the
    // command line.
    static void SetUpTestSuite() {
        pki = std::make_unique<rt::test::TestPki>();
        ASSERT_TRUE(pki->makeLocalServer());
    }
    static void TearDownTestSuite() { pki.reset(); }

    // Each fault reads "path=kind" and becomes its own "--fault" argument. Port 0 lets the system
    // pick a free port, so domain can be built only after the process reports the one it got.
    void start(const std::vector<std::string>& faults = {}, int delayMs = 6000) {
        std::vector<std::string> args = {"--cert", pki->cert("server"), "--key", pki->key("server"), "--port", "0",
                                         "--delay-ms", std::to_string(delayMs)};
        for (const auto& f : faults) {
            args.push_back("--fault");
            args.push_back(f);
        }
        server = std::make_unique<test::AppServerProcess>(VANTORO_APPSERVER_BIN, args);
        ASSERT_GT(server->port(), 0);
        domain = "https://127.0.0.1:" + std::to_string(server->port());
        // The transport's five seconds are a player's limit, proven on the virtual clock in its
        // own tests; here every answer is awaited, so a loaded machine slows these tests and
        // never fails them. `curl` keeps the client's own limits for the cases that need them.
        curl = rt::createHttpClient(rt::HttpOptions{pki->cert("ca"), ""});
        // The runtime's service wraps the same client object that `curl` holds, so both trust this
        // run's CA; only requests through the service get the 60000 ms allowance.
        rtm.rt().setService<rt::HttpClient>(std::make_shared<savetransfer::PatientHttpClient>(curl, 60000));
        http = std::make_unique<MyHTTP>(domain);
    }
    // One request through MyHTTP, pumped on the real clock until its result.
    MyHTTP::Result call(const std::string& path, const MyHTTP::Fields& fields) {
        // Results are collected in a vector rather than a flag, so a callback that fires twice
        // shows up in the size check.
        std::vector<MyHTTP::Result> got;
        EXPECT_TRUE(http->_request(path, fields, [&](const MyHTTP::Result& r) { got.push_back(r); }));
        EXPECT_TRUE(rtm.pumpUntil([&] { return !got.empty(); }));
        // Exactly one: the ticks after it bring no second.
        for (int i = 0; i < 3; ++i) rtm.tick();
        EXPECT_EQ(got.size(), 1u);
        // Without a result an empty one is returned: text() then gives "<absent>" and the caller's
        // checks fail, where front() on an empty vector would be undefined.
        return got.empty() ? MyHTTP::Result{} : got.front();
    }
    // A missing field reads as "<absent>", which keeps it apart from a field that arrived empty.
    static std::string text(const MyHTTP::Result& r, const std::string& name) {
        const auto it = r.find(name);
        return it == r.end() ? "<absent>" : it->second.toString();
    }
    // The cast matters because isalnum is undefined for negative char values. The character test
    // is needed beside the length: "<absent>" is itself eight characters long, and only its angle
    // brackets make it fail as a key.
    static bool isKeyText(const std::string& s, std::size_t length) {
        if (s.size() != length) return false;
        for (const char c : s) {
            if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        }
        return true;
    }
    // Returns the key first and the id second. A field missing from the answer comes back as
    // "<absent>" rather than stopping the test here.
    std::pair<std::string, std::string> issue() {
        const auto r = call("ikou_ver2/get_savekey.php?", {{"app_id", "231"}, {"qv_user_id", "abcdefghABCDEFGH"}});
        return {text(r, "savekey"), text(r, "rand_id")};
    }

    static inline std::unique_ptr<rt::test::TestPki> pki;
    // Declared ahead of the server and the clients, so it is destroyed after them: members go in
    // reverse order, and MyHTTP is gone before the runtime it works with.
    rt::test::RealRuntime rtm;
    std::unique_ptr<test::AppServerProcess> server;
    std::shared_ptr<rt::HttpClient> curl;
    std::unique_ptr<MyHTTP> http;
    std::string domain;
};

// Follows one transfer from issue to completion and a second from issue to cancellation. The order
// carries meaning: each fetch or check after the upload also proves that the steps before it left
// the upload in place.
TEST_F(AppServerTest, IssuesFreshKeysAndRoundTripsAnUploadByteForByte) {
    start();
    const auto [key, id] = issue();
    EXPECT_TRUE(isKeyText(key, 8)) << key.size();
    EXPECT_TRUE(isKeyText(id, 4)) << id.size();
    EXPECT_NE(issue().first, key) << "every issue is fresh";

    // Far past 8 KB, every byte value, and Base64's "+", "/" and "=" that the form encoding must carry.
    std::string bytes;
    // 37 is odd, so 256 consecutive values of i give all 256 byte values (0, 37, 74 and so on,
    // wrapping at 256). The length 300001 leaves a remainder of 1 when divided by 3, so the Base64
    // text has 400004 characters and ends in "==".
    for (int i = 0; i < 300001; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xff));
    const std::string json = rt::base64Encode(bytes);
    // A bare "+" in a form body decodes to a space. The round trip tests the encoding of that
    // character only if the text really holds one.
    ASSERT_NE(json.find('+'), std::string::npos);
    const auto up = call("ikou_ver2/save_json.php?", {{"jsonStr", json}, {"savekey", key}, {"rand_id", id}, {"app_id", "231"}});
    EXPECT_EQ(text(up, "as_stat"), "1");
    EXPECT_EQ(text(up, "res_stat"), "ok");
    EXPECT_EQ(text(up, "savekey"), key);
    EXPECT_EQ(text(up, "rand_id"), id);

    // The right key with a wrong id is refused, and the fetch that follows shows that the refusal
    // did not use up the upload.
    const auto wrongId = call("ikou_ver2/save_get.php?", {{"savekey", key}, {"rand_id", "zzzz"}, {"app_id", "231"}});
    EXPECT_EQ(text(wrongId, "res_stat"), "ng");

    const auto got = call("ikou_ver2/save_get.php?", {{"savekey", key}, {"rand_id", id}, {"app_id", "231"}});
    EXPECT_EQ(text(got, "res_stat"), "ok");
    EXPECT_EQ(text(got, "jsonStr"), json);
    // base64Decode returns an optional, so text that fails to decode compares unequal to the bytes
    // instead of passing as empty.
    EXPECT_EQ(rt::base64Decode(text(got, "jsonStr")), bytes);

    EXPECT_EQ(text(call("ikou_ver2/save_check.php?", {{"jsonStr", json}, {"savekey", key}, {"rand_id", id}}), "res_stat"),
              "ok");
    // One byte more than was uploaded must be enough for "ng"; together with the "ok" above it
    // shows that the content is compared and not just the key and id.
    EXPECT_EQ(text(call("ikou_ver2/save_check.php?",
                        {{"jsonStr", rt::base64Encode(bytes + "x")}, {"savekey", key}, {"rand_id", id}}),
                   "res_stat"),
              "ng");
    call("ikou_ver2/save_comp.php", {{"savekey", key}, {"rand_id", id}, {"app_id", "231"}});
    EXPECT_EQ(text(call("ikou_ver2/save_get.php?", {{"savekey", key}, {"rand_id", id}}), "res_stat"), "ng")
        << "a completed transfer is gone";
    EXPECT_EQ(text(call("ikou_ver2/save_can.php?", {{"savekey", key}, {"rand_id", id}}), "res_stat"), "ok")
        << "cancel answers ok after completion too";

    // The first transfer no longer exists, so cancelling needs a new key and a new upload. Without
    // the upload, the "ng" of the last fetch would prove nothing about the cancel.
    const auto [key2, id2] = issue();
    call("ikou_ver2/save_json.php?", {{"jsonStr", json}, {"savekey", key2}, {"rand_id", id2}});
    EXPECT_EQ(text(call("ikou_ver2/save_can.php?", {{"savekey", key2}, {"rand_id", id2}}), "res_stat"), "ok");
    EXPECT_EQ(text(call("ikou_ver2/save_get.php?", {{"savekey", key2}, {"rand_id", id2}}), "res_stat"), "ng")
        << "a cancelled transfer is gone";
}

// Gives each of the six paths a different fault from the command line and checks how MyHTTP
// reports it. as_stat tells whether a whole answer came through, and res_stat is what the server
// said in it: garbage and an empty body still give "1", while a truncated, oversized or dropped
// answer gives "9".
TEST_F(AppServerTest, FaultSwitchesEndInOneResultEach) {
    start({"get_savekey=500", "save_json=garbage", "save_can=truncated", "save_get=huge", "save_check=drop",
           "save_comp=empty"});
    struct Case {
        const char* path;
        std::string asStat;
        std::string resStat;
    };
    const std::vector<Case> cases = {
        {"ikou_ver2/get_savekey.php?", "1", "ok"}, // the status is not the transport's business
        {"ikou_ver2/save_json.php?", "1", "<absent>"},
        {"ikou_ver2/save_can.php?", "9", "<absent>"},
        {"ikou_ver2/save_get.php?", "9", "<absent>"},
        {"ikou_ver2/save_check.php?", "9", "<absent>"},
        {"ikou_ver2/save_comp.php", "1", "<absent>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto r = call(c.path, {{"savekey", "AAAAAAAA"}, {"rand_id", "BBBB"}});
        EXPECT_EQ(text(r, "as_stat"), c.asStat);
        EXPECT_EQ(text(r, "res_stat"), c.resStat);
        // The one MyHTTP object serves the whole table, so its busy flag has to be down again
        // after failed requests too.
        EXPECT_FALSE(http->is_setuzokuchu());
    }
}

// A small save database as the store writes it, with its "savekey" row.
std::string saveDatabase(const std::string& key, const rt::test::TempDir& dir) {
    // The directory must not hold a save.db yet, since CREATE TABLE fails on a file that already
    // has the table. The key goes into the SQL unescaped, which suits issued keys because they are
    // letters and digits only.
    const std::string file = dir.file("save.db");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE etc_data_vantoro (key TEXT NOT NULL, value TEXT, type TEXT, PRIMARY KEY (key ASC));"
        "INSERT INTO etc_data_vantoro VALUES ('savekey', '" + key + "', 's'), ('money', '120', 'i');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the file is read back, so the bytes returned are those of a finished database.
    sqlite3_close(db);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One text of the database in bytes: the result of a query, or "" when it cannot run.
std::string query(const std::string& bytes, const std::string& sql, const rt::test::TempDir& dir) {
    const std::string file = dir.file("got.db");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before SQLite opens it. Truncating lets the calls of one test reuse the same name.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so a query cannot alter the bytes under test. Content that is not a database may
    // still open here; it then fails at prepare and the result stays "".
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* t = sqlite3_column_text(st, 0);
                // Each row ends in ";", so the number and order of rows show: one row "120" gives
                // "120;", a NULL gives ";" and no rows give "". The null test is needed because a
                // std::string cannot be built from a null pointer.
                out += std::string(t ? reinterpret_cast<const char*>(t) : "") + ";";
            }
        }
        // Finalized before the close, because sqlite3_close refuses a connection that still has
        // statements. When prepare failed the pointer is null and this does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Uploads one real save, then changes the fault of save_get between fetches and inspects the
// database each answer carries. The "none" fetch comes first as the baseline: it must hold the
// issued key.
TEST_F(AppServerTest, BadDatabaseSwitchesOfTheFetchAreSwitchedWhileRunning) {
    start();
    const auto [key, id] = issue();
    rt::test::TempDir dir;
    const std::string bytes = saveDatabase(key, dir);
    ASSERT_FALSE(bytes.empty());
    const auto up =
        call("ikou_ver2/save_json.php?", {{"jsonStr", rt::base64Encode(bytes)}, {"savekey", key}, {"rand_id", id}});
    ASSERT_EQ(text(up, "res_stat"), "ok") << text(up, "as_stat") << bytes.size();

    httplib::Client admin("https://127.0.0.1:" + std::to_string(server->port()));
    admin.set_ca_cert_path(pki->cert("ca").c_str());
    // Fetched past the transport, whose five seconds a 15 MB answer on a busy machine can miss.
    admin.set_read_timeout(60);
    // Sets the fault, fetches, and unwraps the answer from form body to Base64 to database bytes.
    // Every kind must still answer res_stat=ok, as only the database inside is bad. Text that does
    // not decode becomes "<not base64>", so it cannot pass for the empty database that
    // "zerolength" expects.
    const auto fetch = [&](const std::string& kind) {
        const auto set = admin.Post("/_test/fault", "path=save_get&kind=" + kind, "application/x-www-form-urlencoded");
        EXPECT_TRUE(set && set->status == 200) << kind;
        const auto got = admin.Post("/ikou_ver2/save_get.php", "savekey=" + key + "&rand_id=" + id,
                                    "application/x-www-form-urlencoded");
        const auto vars = got ? rt::UrlVariables::decode(Str::trim(got->body)) : std::nullopt;
        EXPECT_TRUE(vars && vars->get("res_stat") == "ok") << kind;
        const auto json = vars ? vars->get("jsonStr") : std::nullopt;
        return rt::base64Decode(json.value_or("")).value_or("<not base64>");
    };
    const std::string keyRow = "SELECT value FROM etc_data_vantoro WHERE key = 'savekey'";
    EXPECT_EQ(query(fetch("none"), keyRow, dir), key + ";");
    EXPECT_EQ(query(fetch("otherkey"), keyRow, dir), "Zz9Yy8Xx;");
    // The uploaded database alone would give "index;table;", the index being the one SQLite
    // creates for the text primary key. This answer has another table, a trigger and a view as
    // well.
    EXPECT_EQ(query(fetch("foreign"), "SELECT type FROM sqlite_master ORDER BY type", dir),
              "index;table;table;trigger;view;");
    EXPECT_EQ(query(fetch("badtype"), "SELECT type FROM etc_data_vantoro WHERE key = 'money'", dir), "zz;");
    EXPECT_EQ(fetch("zerolength"), "");
    // rfind with position 0 can match only at the start, so npos means that the bytes do not begin
    // with SQLite's header text.
    EXPECT_EQ(fetch("notsqlite").rfind("SQLite format 3", 0), std::string::npos);
    const std::string corrupt = fetch("corrupt");
    // The same size with different content: the damage is done in place, so a length check alone
    // would not notice it.
    EXPECT_EQ(corrupt.size(), bytes.size());
    EXPECT_NE(corrupt, bytes);
    // Counted after decoding; as Base64, 11,000,000 bytes take about 14.7 million characters.
    EXPECT_GE(fetch("oversize").size(), 11'000'000u);
    // An unknown kind is refused, so a misspelt one fails the status check in fetch instead of
    // quietly testing the normal answer.
    EXPECT_EQ(admin.Post("/_test/fault", "path=save_get&kind=nonsense", "application/x-www-form-urlencoded")->status,
              400);
}

// Runs seven kinds of fault on six paths, 42 requests, against one server whose switches are
// changed while it runs. call() checks for exactly one result in each of them.
TEST_F(AppServerTest, EveryAnswerFaultOfEveryPathGivesOneResult) {
    start();
    httplib::Client admin("https://127.0.0.1:" + std::to_string(server->port()));
    admin.set_ca_cert_path(pki->cert("ca").c_str());
    struct Kind {
        const char* name;
        std::string asStat;
        bool resStatOk; // res_stat=ok can still arrive (the 500 switch carries it)
    };
    // The second column depends on whether the body arrives whole: an error status, an empty body
    // or garbage gives "1", a cut or dropped connection "9".
    const std::vector<Kind> kinds = {{"404", "1", false},     {"500", "1", true},   {"empty", "1", false},
                                     {"garbage", "1", false}, {"ng", "1", false},   {"truncated", "9", false},
                                     {"drop", "9", false}};
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"get_savekey", "ikou_ver2/get_savekey.php?"}, {"save_json", "ikou_ver2/save_json.php?"},
        {"save_can", "ikou_ver2/save_can.php?"},       {"save_get", "ikou_ver2/save_get.php?"},
        {"save_check", "ikou_ver2/save_check.php?"},   {"save_comp", "ikou_ver2/save_comp.php"}};
    for (const auto& [name, path] : paths) {
        // Setting a kind replaces the one before it on that path, so the switch is put back to
        // "none" only after the last kind.
        for (const auto& k : kinds) {
            SCOPED_TRACE(name + "=" + k.name);
            const auto set = admin.Post("/_test/fault", "path=" + name + "&kind=" + k.name,
                                        "application/x-www-form-urlencoded");
            ASSERT_TRUE(set && set->status == 200);
            const auto r = call(path, {{"savekey", "AAAAAAAA"}, {"rand_id", "BBBB"}});
            EXPECT_EQ(text(r, "as_stat"), k.asStat);
            if (!k.resStatOk) {
                // Accepts both a missing field and a refusal such as "ng"; the one thing ruled out
                // is a fault that reads as success.
                EXPECT_NE(text(r, "res_stat"), "ok");
            }
        }
        admin.Post("/_test/fault", "path=" + name + "&kind=none", "application/x-www-form-urlencoded");
    }
    // "missing" leaves out the field the caller needs most.
    admin.Post("/_test/fault", "path=get_savekey&kind=missing", "application/x-www-form-urlencoded");
    const auto r = call("ikou_ver2/get_savekey.php?", {{"app_id", "231"}});
    EXPECT_EQ(text(r, "res_stat"), "ok");
    // The answer claims success while the id is missing, so a caller cannot rely on res_stat
    // alone.
    EXPECT_EQ(text(r, "rand_id"), "<absent>");
}

// MyHTTP reports both faults as "9", so a bare client is used here to tell them apart: the drop
// must end before any headers, the truncated answer after them.
TEST_F(AppServerTest, ADroppedConnectionCarriesNoAnswerATruncatedOneAPart) {
    start({"get_savekey=drop", "save_json=truncated"});
    httplib::Client client("https://127.0.0.1:" + std::to_string(server->port()));
    client.set_ca_cert_path(pki->cert("ca").c_str());
    struct Case {
        const char* path;
        bool headers; // whether a status line and headers arrive before the close
    };
    for (const Case c : {Case{"/ikou_ver2/get_savekey.php", false}, Case{"/ikou_ver2/save_json.php", true}}) {
        SCOPED_TRACE(c.path);
        bool headers = false;
        httplib::Request req;
        req.method = "POST";
        req.path = c.path;
        req.body = "app_id=231";
        req.set_header("Content-Type", "application/x-www-form-urlencoded");
        // Called once the status line and headers are in. Returning true lets the client read on
        // into the body, so the truncated case fails at the cut and not because the handler
        // cancelled it.
        req.response_handler = [&](const httplib::Response&) {
            headers = true;
            return true;
        };
        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        EXPECT_FALSE(client.send(req, res, error));
        EXPECT_NE(error, httplib::Error::Success);
        EXPECT_EQ(headers, c.headers);
    }
    // The server outlives both hang-ups.
    EXPECT_EQ(text(call("ikou_ver2/save_can.php?", {{"savekey", "AAAAAAAA"}, {"rand_id", "BBBB"}}), "res_stat"), "ok");
}

// The delay switch holds the answer, then gives the normal one: the transport gets it whole,
// and a request with a shorter limit times out. (The transport's own five seconds are proven on
// the virtual clock, with the scripted client.)
TEST_F(AppServerTest, TheDelaySwitchHoldsTheAnswerAndAShorterLimitTimesOut) {
    // 300 ms lies between the two limits used here: far below the 60000 ms of the runtime's
    // service, so the first request succeeds, and above the 50 ms of the second, which times out.
    start({"get_savekey=delay"}, 300);
    const auto r = call("ikou_ver2/get_savekey.php?", {{"app_id", "231"}});
    EXPECT_EQ(text(r, "as_stat"), "1");
    EXPECT_TRUE(isKeyText(text(r, "savekey"), 8));

    std::optional<rt::HttpResult> late;
    curl->send(
        rt::HttpRequest::formPost(domain + "/ikou_ver2/get_savekey.php", {{"app_id", "231"}}, 50),
        [&](const rt::HttpResult& result) { late = result; });
    ASSERT_TRUE(rtm.pumpUntil([&] { return late.has_value(); }));
    EXPECT_EQ(late->kind, rt::HttpResultKind::Timeout) << late->error;
}

// Sends the install report through MyDB and checks both ends: the flag left in the store, and the
// fields the server recorded.
TEST_F(AppServerTest, TheInstallReportIsRecordedAndAnswered) {
    start();
    class Store : public BaseSharedObject {
    public:
        // Reports success without writing anything, so the test needs no database file; values
        // live only in the object.
        bool flush() override { return true; }
    };
    auto store = std::make_shared<Store>();
    MyDB db(MyDB::Target{domain});
    db._install(store);
    ASSERT_TRUE(rtm.pumpUntil([&] { return db.install_chu == 0; }));
    EXPECT_EQ(store->get("install").toInt(), 1);

    httplib::Client client("https://127.0.0.1:" + std::to_string(server->port()));
    client.set_ca_cert_path(pki->cert("ca").c_str());
    const auto hits = client.Get("/_test/hits");
    ASSERT_TRUE(hits);
    const auto vars = rt::UrlVariables::decode(Str::trim(hits->body));
    ASSERT_TRUE(vars);
    EXPECT_EQ(vars->get("mode"), "ini");
    EXPECT_EQ(vars->get("os"), "2");
    EXPECT_EQ(vars->get("app_id"), "231");
}

// The device services over the real client and the stand-in, on the phone's strings: the
// attribution switch's answers, the event queue across a suspension, the recorded requests.
class DeviceServicesOverStandIn : public AppServerTest {
protected:
    // Runs before the services are built, so that they start out on this device's strings, fake
    // extensions and frame rate.
    void phone(const char* os, const char* manufacturer) {
        auto p = std::make_shared<rt::Platform>();
        p->osString = os;
        p->manufacturer = manufacturer;
        rtm.rt().setService(std::move(p));
        Device::reset();
        natives.install(rtm.rt());
        // The queue sends from the frame tick.
        rtm.rt().ticker().setFrameRate(24);
    }
    // Needs start() first, since domain is parsed and dereferenced here. Every host shares the
    // fixture's one store, which is how a service built later finds what an earlier one saved.
    ServiceHost host() {
        ServiceHost h;
        h.store = store;
        h.server = *rt::ServerAddress::parse(domain);
        h.vNo = "2.3.1";
        return h;
    }
    // Asks the server directly, outside the runtime's HTTP service. The text returned on failure
    // shows up in the message of the check that then fails.
    std::string testGet(const std::string& path) {
        httplib::Client client("https://127.0.0.1:" + std::to_string(server->port()));
        client.set_ca_cert_path(pki->cert("ca").c_str());
        const auto r = client.Get(path);
        return r ? r->body : "<no answer>";
    }
    void testPost(const std::string& path, const std::string& form) {
        httplib::Client client("https://127.0.0.1:" + std::to_string(server->port()));
        client.set_ca_cert_path(pki->cert("ca").c_str());
        ASSERT_TRUE(client.Post(path, form, "application/x-www-form-urlencoded"));
    }
    class Store : public BaseSharedObject {
    public:
        bool flush() override { return true; }
    };
    std::shared_ptr<Store> store = std::make_shared<Store>();
    test::FakeNativeExtensions natives;
};

TEST_F(DeviceServicesOverStandIn, TheSwitchAnswersTurnAttributionOnOrOff) {
    start();
    phone("iPhone OS 17.1 iPhone16,2", "Apple iOS");
    struct Case {
        const char* value;
        bool on;
    };
    // "0%0A" decodes to a 0 followed by a newline and counts as on. Of these values only the empty
    // one and the exact "0" switch attribution off.
    for (const Case c : {Case{"", false}, Case{"0", false}, Case{"0%0A", true}, Case{"1", true}}) {
        testPost("/_test/switch", std::string("value=") + c.value);
        MyTenjin tenjin(false, host());
        tenjin.setIDFA("id");
        // In the off cases isEnabled() never turns true, so the end of the helper's request has to
        // finish the wait as well.
        ASSERT_TRUE(rtm.pumpUntil([&] { return tenjin.isEnabled() || tenjin.apiHelper()->isFinished(); }));
        EXPECT_EQ(tenjin.isConnected(), c.on) << c.value;
    }
    // The text searched for stops at "rnd=", because the value after it is not known to the test.
    const std::string requests = testGet("/_test/requests");
    EXPECT_NE(requests.find("GET\t/tenjin/get_tenjin_stat.php\tapp_id=231&os=ios&rnd="), std::string::npos) << requests;
}

TEST_F(DeviceServicesOverStandIn, EventsGoOutInOrderAndTheQueueOutlivesASuspension) {
    start();
    phone("Android 14 Linux", "Android Linux");
    auto analytics = std::make_unique<MyAnalytics>(false, host());
    analytics->sendEventUnique("UnlockMap-002");
    analytics->sendStageEvent(0, false);
    analytics->sendEvent("RV-BattleRetry");
    // Both conditions are needed: an event being sent has already left the queue, so a count of
    // zero alone could end the wait while one is still under way.
    ASSERT_TRUE(rtm.pumpUntil([&] {
        return analytics->DEBUG_getWaitingQueueCount() == 0 && analytics->DEBUG_getSendingEventName().empty();
    }));
    analytics->sendEvent("Later");
    // No tick runs between the send and the deactivation, so "Later" is still unsent and must be
    // written to the store.
    analytics->onDeactivate();
    EXPECT_EQ(store->get(MyAnalytics::KEY_WAITING).toString(), "Later");
    // The first object is destroyed before its successor exists, so only the new one, reading the
    // shared store, can send "Later".
    analytics.reset();
    auto again = std::make_unique<MyAnalytics>(false, host());
    ASSERT_TRUE(rtm.pumpUntil([&] { return again->DEBUG_getWaitingQueueCount() == 0 && again->DEBUG_getSendingEventName().empty(); }));
    const std::string requests = testGet("/_test/requests");
    std::vector<std::string> prefixes;
    // Skips the seven characters of "prefix=" and reads up to the next "&". In "prefix=Later&"
    // found at 0 the "&" is at 12, and 12 - 0 - 7 = 5 characters give "Later".
    for (std::size_t at = requests.find("prefix="); at != std::string::npos; at = requests.find("prefix=", at + 1))
        prefixes.push_back(requests.substr(at + 7, requests.find('&', at) - at - 7));
    EXPECT_EQ(prefixes, (std::vector<std::string>{"UnlockMap-002", "Stage-First-000-Begin", "RV-BattleRetry", "Later"}));
    // Only the event sent through sendEventUnique is remembered; the ordinary and stage events
    // leave no entry.
    EXPECT_EQ(store->get(MyAnalytics::KEY_SENT_UNIQUE).toString(), "UnlockMap-002");
}

// The push token's GET and four of the server APIs, each as the stand-in records it. (The debug
// upload waits for the launch answer's switch, which the stand-in leaves off.)
TEST_F(DeviceServicesOverStandIn, TheTokenGetAndTheServerApisGoOutAsRecorded) {
    // Each request is awaited before the next is made, which fixes the order of the recorded list
    // compared at the end. The space and "&" in the token and the product name check the encoding:
    // "tok 1&x" must arrive as "tok%201%26x".
    start();
    phone("iPhone OS 17.1 iPhone16,2", "Apple iOS");
    MyPushNotifications push(false, nullptr, host());
    push.enableTokenPath(domain + "/push/token.php");
    push.tokenUpdateCheck("tok 1&x");
    ASSERT_TRUE(rtm.pumpUntil([&] { return store->get(MyPushNotifications::KEY_SENT_AT).isString(); }));

    ServerAccessManager manager(false, nullptr, host());
    std::vector<std::string> results;
    int timeEvents = 0;
    manager.addEventListener(ServerAccessEvent::ServerTimeUpdated, [&](const ServerAccessEvent&) { ++timeEvents; });
    const auto success = [&](const std::string& r) { results.push_back(r); };
    // Failures go into the same list, so waiting on its size ends either way and the comparison
    // below shows the reason.
    const auto failure = [&](const std::string& r, const ApiRequestInfo&) { results.push_back("failed " + r); };
    manager.appLaunchApiRequest(false, success, failure);
    ASSERT_TRUE(rtm.pumpUntil([&] { return results.size() == 1; }));
    // The launch has to come first: both purchase requests carry this user id in their queries.
    EXPECT_EQ(manager.userId(), "TESTUSER0001");
    // Takes no callbacks, so its outcome is seen through the event listener added above.
    manager.getTimeApiRequest();
    ASSERT_TRUE(rtm.pumpUntil([&] { return timeEvents > 0; }));
    manager.prePurchaseApiRequest("gem 10&x", 120, success, failure);
    ASSERT_TRUE(rtm.pumpUntil([&] { return results.size() == 2; }));
    manager.purchaseApiRequest("gem", "T 1", success, failure);
    ASSERT_TRUE(rtm.pumpUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results, (std::vector<std::string>{"success", "success", "success"}));
    ASSERT_TRUE(manager.serverTime().has_value());

    std::vector<std::pair<std::string, std::string>> seen; // path, query up to its rnd
    // Each line holds method, path and query separated by tabs. A missing field reads as an empty
    // string and then fails the checks.
    std::istringstream lines(testGet("/_test/requests"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string method, path, query;
        std::getline(fields, method, '\t');
        std::getline(fields, path, '\t');
        std::getline(fields, query, '\t');
        EXPECT_EQ(method, "GET") << path;
        const auto rnd = query.find("rnd=");
        EXPECT_NE(rnd, std::string::npos) << path << "?" << query;
        // Drops the changing rnd value and keeps what stands before it: "app_id=231&rnd=5" becomes
        // "app_id=231&", and a query of rnd alone becomes "". That is why the expected strings end
        // in "&" and the one for get_time is empty.
        seen.emplace_back(path, query.substr(0, rnd == std::string::npos ? query.size() : rnd));
    }
    const std::string app = "app_id=231&app_ver=2.3.1&os=1";
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"/push/token.php", "app_id=231&env=production&token=tok%201%26x&"},
                        {"/api_v1/app_launch.php", app + "&"},
                        {"/api_v1/get_time.php", ""},
                        {"/api_v1/check_kakin.php", app + "&qv_user_id=TESTUSER0001&product_id=gem%2010%26x&money=120&"},
                        {"/api_v1/kakin_input_get.php",
                         app + "&qv_user_id=TESTUSER0001&product_id=gem&transaction_id=T%201&"}}));
}

} // namespace
} // namespace game
