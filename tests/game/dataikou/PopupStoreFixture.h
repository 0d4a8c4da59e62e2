#pragma once
// The transfer pop-up under a real root whose store is the real MySqlLite over a temporary
// storage folder, its transport answered by the scripted HTTP client as a server would answer.
// Presses go through the real input dispatcher and click manager. No captured log line may
// hold one of the test's secrets.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PopupFixtureBase.h"
#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "game/shell/MyClickManager.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/UrlVariables.h"

namespace game::test {


inline constexpr const char* kServer = "https://127.0.0.1:8443";

class PopupStoreFixture : public PopupFixtureBase {
protected:
    PopupStoreFixture() : fake(std::make_shared<rt::FakeHttpClient>(rt().ticker())) {
        std::filesystem::create_directories(storage());
        auto options = std::make_shared<OneSQL::Options>();
        options->storageDir = storage();
        options->appDir = appDir;
        options->busyTimeoutMs = 100;
        options->freeSpace = [](const std::filesystem::path&) { return std::optional<std::uint64_t>(10'000'000'000); };
        rt().setService(options);
        MySqlLite::resetLocals();
        rt().setService<rt::HttpClient>(fake);
        rt().setService(std::make_shared<rt::ServerAddress>(*rt::ServerAddress::parse(kServer)));

        installGameLibrary();

        Main::Settings settings;
        settings.openStore = [](const std::string& prefix) { return MySqlLite::getLocal(prefix); };
        settings.makeAdManager = [this] { return ads; };
        root = Main::create(settings);
        stage().addChild(root);
        shori = root->mainShori.get();
        shori->setExitHook([this](int code) { exitCodes.push_back(code); });
        EXPECT_TRUE(tickUntil([&] { return titleStarted() && !root->sceneController->isChanging(); }));
        tick(10); // the curtain opens
    }
    ~PopupStoreFixture() override {
        DataIkouPop::resetInstance();
        MySqlLite::resetLocals();
    }
    void TearDown() override {
        for (const auto& secret : secrets) {
            for (std::size_t i = 0; i < logLines.size(); ++i) {
                // The line itself is not printed: it would show the secret.
                EXPECT_EQ(logLines[i].find(secret), std::string::npos) << "log line " << i << " holds a secret";
            }
        }
    }

    BaseSharedObject& so() const { return *root->so; }
    std::filesystem::path storage() const { return appDir / "storage"; }
    std::filesystem::path dbFile() const { return storage() / "vantoroDB.db"; }
    // As the next start of the app would open it: a new engine and store over the files.
    std::shared_ptr<MySqlLite> restartedStore() {
        MySqlLite::resetLocals();
        return MySqlLite::getLocal("vantoro");
    }

    // Ticks (a little real time each, for the file work) until done() or 300 ticks, past the
    // transport's 5 s limit at the game's frame rate.
    bool runUntil(const std::function<bool()>& done) { return tickUntil(done, 300); }

    // ---- the server's side ----
    static std::string body(const std::vector<std::pair<std::string, std::string>>& pairs) {
        rt::UrlVariables vars;
        vars.add("res_stat", "ok");
        for (const auto& [name, value] : pairs) vars.add(name, value);
        return vars.encode();
    }
    static rt::FakeCue ok(const std::vector<std::pair<std::string, std::string>>& pairs = {}) {
        return rt::FakeCue::reply(200, body(pairs));
    }
    static rt::FakeCue ng() { return rt::FakeCue::reply(200, "res_stat=ng"); }
    // The transfer path of a request ("get_savekey", ...), or empty for any other request.
    static std::string transferPath(const rt::HttpRequest& request) {
        const std::string prefix = std::string(kServer) + "/ikou_ver2/";
        const auto end = request.url.find(".php?");
        if (request.url.rfind(prefix, 0) != 0 || end == std::string::npos) return {};
        return request.url.substr(prefix.size(), end - prefix.size());
    }
    // The transfer paths of every request sent, in order (the start-up's own requests left out).
    std::vector<std::string> sentPaths() const {
        std::vector<std::string> out;
        for (const auto& request : fake->requests()) {
            if (auto path = transferPath(request); !path.empty()) out.push_back(std::move(path));
        }
        return out;
    }
    // The form fields of the last request sent to a path.
    rt::UrlVariables lastFields(const std::string& path) const {
        const auto& requests = fake->requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (transferPath(*it) != path) continue;
            auto vars = rt::UrlVariables::decode(it->body);
            EXPECT_TRUE(vars.has_value()) << "the form body does not decode";
            return vars.value_or(rt::UrlVariables{});
        }
        ADD_FAILURE() << "nothing sent to " << path;
        return {};
    }

    // ---- database files ----
    static std::string readBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The value of a key's row, read on a connection of its own.
    static std::optional<std::string> rowValue(const std::filesystem::path& file, const std::string& key) {
        sqlite3* db = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM etc_data_vantoro WHERE key = ?1", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    const auto* v = sqlite3_column_text(st, 0);
                    out = v ? reinterpret_cast<const char*>(v) : "";
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    // The bytes of a save database as another device's store would upload it.
    std::string saveBytes(const std::vector<std::pair<std::string, std::string>>& rows) {
        const std::filesystem::path file = appDir / ("made-" + std::to_string(made_++) + ".db");
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  TEXT, type  TEXT, "
                               "PRIMARY KEY (key ASC))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "INSERT INTO etc_data_vantoro VALUES (?1, ?2, 'P')", -1, &st, nullptr),
                  SQLITE_OK);
        for (const auto& [key, value] : rows) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return readBytes(file);
    }

    std::shared_ptr<rt::FakeHttpClient> fake;
    std::vector<std::string> secrets;

private:
    int made_ = 0;
};

} // namespace game::test
