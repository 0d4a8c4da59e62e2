// savetransfer: the game's store and save transfer, headless, for the integration tests and by
// hand. Runs the real store over a data folder and the real transport against a server.
//   savetransfer --data-dir D [--app-dir A] [--server URL] [--ca-file F] [--wait-s 30] COMMAND
// (every request, and each wait of the tool, may take up to --wait-s)
//     put KEY=VALUE...   write the keys and flush; prints "ok" or "ng"
//     get KEY...         prints "KEY=VALUE" per key (VALUE as in ValueText.h)
//     send               prints "ok KEY ID" or "ng"
//     cancel KEY ID      prints "ok" or "ng"
//     import KEY ID      prints "ok" or "ng"
// Exit status 0 ok, 1 ng, 2 usage. The key and id go to stdout only, never into the log.
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "PatientHttpClient.h"
#include "ValueText.h"
#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "runtime/Runtime.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/loop/LogSink.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace {

constexpr int kOk = 0;
constexpr int kNg = 1;
constexpr int kUsage = 2;

std::uint64_t freshSeed() {
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

// Ticks the real-clock runtime until done() or the guard runs out.
bool tickUntil(rt::Runtime& runtime, const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        runtime.ticker().tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int answer(bool ok, const std::string& extra = {}) {
    std::printf("%s%s\n", ok ? "ok" : "ng", ok ? extra.c_str() : "");
    std::fflush(stdout);
    return ok ? kOk : kNg;
}

} // namespace

int main(int argc, char** argv) {
    rt::LaunchOptions options;
    options.headless = true;
    int waitSeconds = 30;
    std::vector<std::string> pairs;
    std::vector<std::string> keys;
    std::string savekey;
    std::string randId;

    CLI::App app{"The game's store and save transfer, headless (a test tool)."};
    app.add_option("--data-dir", options.dataDir, "application storage (the save)")->required();
    app.add_option("--app-dir", options.appDir, "install folder with the master database; default: the data folder");
    app.add_option("--server", options.server, "app server URL");
    app.add_option("--ca-file", options.caFile, "extra certificate authority to trust");
    app.add_option("--wait-s", waitSeconds, "longest wait for an answer, in seconds")
        ->check(CLI::Range(1, 3600))
        ->capture_default_str();
    app.require_subcommand(1);
    auto* put = app.add_subcommand("put", "write KEY=VALUE pairs and flush");
    put->add_option("pairs", pairs, "KEY=VALUE")->required();
    auto* get = app.add_subcommand("get", "print the values of keys");
    get->add_option("keys", keys, "KEY")->required();
    auto* send = app.add_subcommand("send", "upload the save; prints the issued key and id");
    auto* cancel = app.add_subcommand("cancel", "cancel an issued key");
    auto* import = app.add_subcommand("import", "download a save and swap it in");
    for (auto* sub : {cancel, import}) {
        sub->add_option("key", savekey, "save key")->required();
        sub->add_option("id", randId, "id")->required();
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? kOk : kUsage;
    }
    if (options.appDir.empty()) {
        options.appDir = options.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(options.appDir, ec); // resolve() reports a failure
    }

    rt::Runtime runtime(rt::Runtime::Options{.virtualClock = false, .seed = freshSeed()});
    runtime.setService(std::make_shared<rt::LaunchOptions>(options));
    const auto paths = rt::AppPaths::resolve(options);
    if (!paths) return kUsage; // resolve() said why
    runtime.setService(std::make_shared<rt::AppPaths>(*paths));
    runtime.setService(std::make_shared<rt::FileSystem>(runtime.tasks()));
    runtime.setService(std::make_shared<rt::ServerAddress>(rt::ServerAddress::fromSetting(options.server)));
    runtime.setService<rt::HttpClient>(std::make_shared<savetransfer::PatientHttpClient>(
        rt::createHttpClient(rt::HttpOptions{options.caFile, {}}), waitSeconds * 1000));

    auto so = game::MySqlLite::getLocal("vantoro");
    if (so->engine().openErrFlg() != 0) {
        rt::logError("savetransfer: the store cannot be used (state " + std::to_string(so->engine().openErrFlg()) + ")");
        return answer(false);
    }

    if (*put) {
        for (const auto& pair : pairs) {
            const auto eq = pair.find('=');
            const auto value = eq == std::string::npos ? std::nullopt : savetransfer::parseValue(pair.substr(eq + 1));
            if (eq == 0 || !value) {
                std::fprintf(stderr, "savetransfer: bad KEY=VALUE \"%s\"\n", pair.c_str());
                return kUsage;
            }
            so->set(pair.substr(0, eq), *value);
        }
        return answer(so->flush());
    }
    if (*get) {
        for (const auto& key : keys) std::printf("%s=%s\n", key.c_str(), savetransfer::printValue(so->get(key)).c_str());
        std::fflush(stdout);
        return kOk;
    }

    // The transfer calls: one chain, ticked until its callback.
    std::optional<bool> result;
    std::string issued;
    if (*send) {
        so->sendSaveData([&](int ok, const std::string& key, const std::string& id) {
            result = ok == 1;
            issued = " " + key + " " + id;
        });
    } else if (*cancel) {
        so->sendSaveCan(savekey, randId, [&](int ok) { result = ok == 1; });
    } else {
        so->getSaveData(savekey, randId, [&](int ok) { result = ok == 1; });
    }
    if (!tickUntil(runtime, [&] { return result.has_value(); }, waitSeconds)) {
        rt::logError("savetransfer: no answer within " + std::to_string(waitSeconds) + " s");
        return answer(false);
    }
    // What the chain sends without waiting (the import's commit notice) still goes out, as it
    // would in a game that keeps running.
    auto& client = runtime.service<rt::HttpClient>();
    if (!tickUntil(runtime, [&] { return client.inFlight() == 0; }, waitSeconds)) {
        rt::logWarning("savetransfer: a request was still out at the end");
    }
    return answer(*result, issued);
}
