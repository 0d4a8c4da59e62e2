#pragma once
// The store of StoreFixture with the scripted HTTP client on the virtual clock, a server
// setting, and helpers to make the databases a server might send.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../store/StoreFixture.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/Base64.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/UrlVariables.h"

namespace game::test {

inline constexpr const char* kServer = "https://127.0.0.1:8443";

class TransferFixture : public StoreFixture {
protected:
    TransferFixture() : fake(std::make_shared<rt::FakeHttpClient>(rt().ticker())) {
        rt().setService<rt::HttpClient>(fake);
        // Reads arrive on the next tick whatever the disk does, as in headless runs.
        rt().setService(std::make_shared<rt::FileSystem>(rt().tasks(), true));
        rt().setService(std::make_shared<rt::ServerAddress>(*rt::ServerAddress::parse(kServer)));
    }
    // Secrets a test used: no captured log line may hold one.
    void TearDown() override { expectNoSecretLogged(); }
    void expectNoSecretLogged() const {
        for (const auto& secret : secrets) {
            for (std::size_t i = 0; i < logLines.size(); ++i) {
                // The line itself is not printed: it would show the secret.
                EXPECT_EQ(logLines[i].find(secret), std::string::npos) << "log line " << i << " holds a secret";
            }
        }
    }
    // The next case of a table starts as on a fresh device: no store, a new scripted client,
    // and a log of its own (the secrets of the case before are checked first).
    void freshDevice() {
        expectNoSecretLogged();
        logLines.clear();
        closeAll();
        fake = std::make_shared<rt::FakeHttpClient>(rt().ticker());
        rt().setService<rt::HttpClient>(fake);
    }

    // Ticks until done() or `ms` of virtual time have passed.
    void runUntil(const std::function<bool()>& done, double ms = 12'000) {
        const double end = rt().clock().nowMs() + ms;
        while (!done() && rt().clock().nowMs() < end) tick();
    }
    void runFor(double ms) {
        runUntil([] { return false; }, ms);
    }

    // A reply body of name=value pairs, every value percent-encoded.
    static std::string body(const std::vector<std::pair<std::string, std::string>>& pairs) {
        rt::UrlVariables vars;
        for (const auto& [name, value] : pairs) vars.add(name, value);
        return vars.encode();
    }
    static rt::FakeCue ok(const std::vector<std::pair<std::string, std::string>>& pairs = {}) {
        auto all = pairs;
        all.insert(all.begin(), {"res_stat", "ok"});
        return rt::FakeCue::reply(200, body(all));
    }

    // The requests sent to a path, and the form fields of one of them.
    std::vector<rt::HttpRequest> sentTo(const std::string& path) const {
        std::vector<rt::HttpRequest> out;
        for (const auto& request : fake->requests()) {
            if (request.url.find("/ikou_ver2/" + path + ".php?") != std::string::npos) out.push_back(request);
        }
        return out;
    }
    static rt::UrlVariables fields(const rt::HttpRequest& request) {
        auto vars = rt::UrlVariables::decode(request.body);
        EXPECT_TRUE(vars.has_value()) << "the form body does not decode";
        return vars.value_or(rt::UrlVariables{});
    }

    // A save database as another device's store would upload it: the key-value table with the
    // rows given, then `extra` SQL. Returns its bytes.
    std::string saveBytes(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& extra = "") {
        const fs::path file = storage().parent_path() / ("made-" + std::to_string(made_++) + ".db");
        std::string text = "CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  TEXT, type  TEXT, "
                           "PRIMARY KEY (key ASC));";
        for (const auto& [key, value] : rows) {
            text += "INSERT INTO etc_data_vantoro VALUES ('" + key + "','" + value + "','P');";
        }
        sql(file, text + extra);
        return readFile(file);
    }

    std::shared_ptr<rt::FakeHttpClient> fake;
    std::vector<std::string> secrets;

private:
    int made_ = 0;
};

} // namespace game::test
