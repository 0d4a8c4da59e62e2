// The save transfer's round trip against the local stand-in server: a send of a 1 MB save
// from one data folder and its import into another, in-process (the real store, the transport
// over the curl client, ticks 1 ms apart), the server as its own process over TLS. Reported as
// ratios: the round trip to copying the save file locally (a plain copy, and the store's
// synced copy by temporary file and rename), and the longest tick during it to the 41.7 ms
// frame of the game's 24 frames a second. The data folders go under TMPDIR: on a tmpfs
// (TMPDIR=/dev/shm) the store's synced writes cost no disk latency, which leaves the frame
// thread's own work. The longest tick is also given in the frame thread's CPU time, which
// leaves out both the disk's waits and the time a busy machine gives other processes.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "runtime/Runtime.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/FileSystem.h"
#include "tests/support/AppServerProcess.h"
#include "tests/support/TestPki.h"
#include "tests/support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 24.0;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// CPU time of the calling thread.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The runtime the game would run on, with the store's folders in `storage`.
struct Device {
    Device(const fs::path& storage, const std::string& server, const fs::path& caFile)
        : runtime(rt::Runtime::Options{.virtualClock = false, .logLevel = rt::LogLevel::Error}) {
        auto options = std::make_shared<game::OneSQL::Options>();
        options->storageDir = storage;
        options->appDir = storage;
        runtime.setService(options);
        runtime.setService(std::make_shared<rt::FileSystem>(runtime.tasks()));
        runtime.setService(std::make_shared<rt::ServerAddress>(rt::ServerAddress::fromSetting(server, nullptr)));
        runtime.setService<rt::HttpClient>(rt::createHttpClient(rt::HttpOptions{caFile.string(), {}}));
    }
    ~Device() { game::MySqlLite::resetLocals(); }

    // Ticks 1 ms apart until done() or 30 s; false on the limit. Records the longest tick.
    bool tickUntil(const std::function<bool()>& done) {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (Clock::now() >= end) return false;
            const auto t0 = Clock::now();
            const double cpu0 = threadCpuMs();
            runtime.ticker().tick();
            longestTickMs = std::max(longestTickMs, msSince(t0));
            longestTickCpuMs = std::max(longestTickCpuMs, threadCpuMs() - cpu0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    rt::Runtime runtime;
    double longestTickMs = 0;
    double longestTickCpuMs = 0;
};

// A save of about 1 MB in the store's own format.
void writeSave(const fs::path& storage) {
    fs::create_directories(storage);
    Device device(storage, "", {});
    auto& so = *game::MySqlLite::getLocal("vantoro");
    so.data["money"] = 1234567;
    so.data["shopName"] = "ヴァントロ商店";
    for (int i = 0; so.getDBSize() < 1024.0 * 1024.0; ++i) {
        std::vector<std::string> items;
        for (int j = 0; j < 30; ++j) items.push_back("item" + std::to_string(i * 100 + j) + std::string(200, 'a' + (i + j) % 26));
        so.data["shop.record." + std::to_string(i)] = game::Value::stringVector(items);
        so.data["shop.counts." + std::to_string(i)] = game::Value::intVector({i, i * 7, i * 49});
        if (i % 10 == 9) so.flush();
    }
    so.flush();
    so.backupEXE();
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

void BM_SaveTransferRoundTrip(benchmark::State& state) {
    const ::test::UniqueTempDir folder("vantoro-bench-transfer");
    const fs::path& root = folder.path();
    rt::test::TestPki pki;
    if (!pki.makeCa("ca") || !pki.makeServer("server", "ca", "IP:127.0.0.1")) {
        state.SkipWithError("openssl could not make the test certificates");
        return;
    }
    const game::test::AppServerProcess server(VANTORO_APPSERVER_BIN,
                                              {"--cert", pki.cert("server"), "--key", pki.key("server"), "--port", "0"});
    if (server.port() <= 0) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port());
    const fs::path ca = pki.cert("ca");
    writeSave(root / "sender");
    fs::create_directories(root / "receiver");
    {
        Device receiver(root / "receiver", "", {});
        game::MySqlLite::getLocal("vantoro")->flush();
    }
    const fs::path saveFile = root / "sender" / "vantoroDB.db";
    const double saveBytes = static_cast<double>(fs::file_size(saveFile));

    double sendMs = 0, importMs = 0, roundTripMs = 0, copyMs = 0, syncedCopyMs = 0;
    double longestSendTickMs = 0, longestImportTickMs = 0, longestTickCpuMs = 0;
    std::vector<double> longestPerRound; // of each round, for its median
    int rounds = 0;
    for (auto _ : state) {
        copyFolder(root / "sender", root / "a");
        copyFolder(root / "receiver", root / "b");

        std::string key, id;
        double send = 0, import = 0;
        {
            Device a(root / "a", url, ca);
            auto so = game::MySqlLite::getLocal("vantoro");
            std::optional<int> ok;
            const auto t0 = Clock::now();
            // Started inside a tick, as the pop-up's press starts it: its first flushes count.
            a.runtime.ticker().callLater(0, [&] {
                so->sendSaveData([&](int r, const std::string& k, const std::string& i) {
                    ok = r;
                    key = k;
                    id = i;
                });
            });
            if (!a.tickUntil([&] { return ok.has_value(); }) || *ok != 1) {
                state.SkipWithError("the send failed");
                break;
            }
            send = msSince(t0);
            longestSendTickMs = std::max(longestSendTickMs, a.longestTickMs);
            longestTickCpuMs = std::max(longestTickCpuMs, a.longestTickCpuMs);
            longestPerRound.push_back(a.longestTickMs);
        }
        {
            Device b(root / "b", url, ca);
            auto so = game::MySqlLite::getLocal("vantoro");
            std::optional<int> ok;
            const auto t0 = Clock::now();
            b.runtime.ticker().callLater(0, [&] { so->getSaveData(key, id, [&](int r) { ok = r; }); });
            if (!b.tickUntil([&] { return ok.has_value(); }) || *ok != 1) {
                state.SkipWithError("the import failed");
                break;
            }
            import = msSince(t0);
            longestImportTickMs = std::max(longestImportTickMs, b.longestTickMs);
            longestTickCpuMs = std::max(longestTickCpuMs, b.longestTickCpuMs);
            longestPerRound.back() = std::max(longestPerRound.back(), b.longestTickMs);
            auto& client = b.runtime.service<rt::HttpClient>();
            b.tickUntil([&] { return client.inFlight() == 0; }); // the commit notice, outside the timing
        }
        state.SetIterationTime((send + import) / 1000.0);

        // The local copies of the same file, for scale.
        const fs::path copyTo = root / "copy.db";
        fs::remove(copyTo);
        auto t0 = Clock::now();
        fs::copy_file(saveFile, copyTo);
        const double copy = msSince(t0);
        {
            rt::Runtime runtime;
            rt::FileSystem files(runtime.tasks());
            t0 = Clock::now();
            files.copy(saveFile, root / "synced.db");
            syncedCopyMs += msSince(t0);
        }
        sendMs += send;
        importMs += import;
        roundTripMs += send + import;
        copyMs += copy;
        ++rounds;
    }
    if (rounds > 0) {
        const double n = rounds;
        state.counters["save_kb"] = saveBytes / 1024.0;
        state.counters["send_ms"] = sendMs / n;
        state.counters["import_ms"] = importMs / n;
        state.counters["round_trip_ms"] = roundTripMs / n;
        state.counters["copy_ms"] = copyMs / n;
        state.counters["synced_copy_ms"] = syncedCopyMs / n;
        state.counters["round_trip_over_copy"] = roundTripMs / std::max(copyMs, 1e-6);
        state.counters["round_trip_over_synced_copy"] = roundTripMs / std::max(syncedCopyMs, 1e-6);
        const double longestTickMs = std::max(longestSendTickMs, longestImportTickMs);
        state.counters["longest_send_tick_ms"] = longestSendTickMs;
        state.counters["longest_import_tick_ms"] = longestImportTickMs;
        state.counters["longest_tick_over_frame"] = longestTickMs / kFrameMs;
        state.counters["longest_tick_cpu_over_frame"] = longestTickCpuMs / kFrameMs;
        std::sort(longestPerRound.begin(), longestPerRound.end());
        state.counters["median_round_longest_tick_over_frame"] = longestPerRound[longestPerRound.size() / 2] / kFrameMs;
    }
}
BENCHMARK(BM_SaveTransferRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
