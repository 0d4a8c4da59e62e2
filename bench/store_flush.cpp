// The cost of the store's flush: 50 changed keys of a 400-key store, against the same 50 rows
// written with raw prepared SQLite statements in one transaction (same file settings: rollback
// journal, synchronous=FULL). The difference is the diff over 400 keys and the codec.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "game/data/StoreCodec.h"
#include "runtime/Runtime.h"
#include "tests/support/UniqueTempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 400;
// Must not exceed kKeys, or a round would write some key twice. With 50 of 400, round 1 changes
// keys 50 to 99, round 8 wraps to keys 0 to 49, and a key comes up again every eighth round.
constexpr int kChanged = 50;

// Creating "app" creates its parent too. The caller removes the folder itself when done.
fs::path benchFolder(const char* name) {
    const fs::path folder = ::test::uniqueTempDir(std::string("vantoro-bench-") + name);
    fs::create_directories(folder / "app");
    return folder;
}

std::string keyName(int i) { return "key" + std::to_string(i); }

// The value of a key at a given round: four kinds, as the save model holds them.
game::Value valueOf(int key, int round) {
    // Each kind includes the round, so a key rewritten in a later round really differs from what
    // is stored. In round 3, key 8 gives 8003, key 5 gives "text 3", and key 6 gives a 6 followed
    // by nineteen 3s.
    switch (key % 4) {
    case 0: return game::Value(key * 1000 + round);
    case 1: return game::Value("text " + std::to_string(round));
    case 2: {
        std::vector<std::int32_t> counts(20, round);
        counts[0] = key;
        return game::Value::intVector(counts);
    }
    default: return game::Value::list({round, "a", true, key, 0.5});
    }
}

void StoreFlush(benchmark::State& state) {
    rt::Runtime runtime;
    const fs::path folder = benchFolder("store");
    auto options = std::make_shared<game::OneSQL::Options>();
    options->storageDir = folder;
    options->appDir = folder / "app";
    // Answers a fixed 2^40 bytes (1 TiB), whatever the disk really has.
    options->freeSpace = [](const fs::path&) { return std::uint64_t{1} << 40; };
    runtime.setService(options);
    game::MySqlLite::resetLocals();
    auto& so = *game::MySqlLite::getLocal("vantoro");
    for (int i = 0; i < kKeys; ++i) so.data[keyName(i)] = valueOf(i, 0);
    // Fills the store before timing starts, so a timed flush has only the 50 keys of its round to
    // change.
    so.flush();

    int round = 0;
    for (auto _ : state) {
        ++round;
        // These assignments, with the building of their values, fall inside the measured time.
        for (int k = 0; k < kChanged; ++k) {
            const int key = (round * kChanged + k) % kKeys;
            so.data[keyName(key)] = valueOf(key, round);
        }
        if (!so.flush()) state.SkipWithError("flush failed");
    }
    // The local store is dropped before its folder is deleted and while the runtime is still
    // alive; so must not be used after this.
    game::MySqlLite::resetLocals();
    fs::remove_all(folder);
}

void RawSqlite(benchmark::State& state) {
    const fs::path folder = benchFolder("raw");
    sqlite3* db = nullptr;
    sqlite3_open((folder / "raw.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;"
                 "CREATE TABLE etc_data_vantoro (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO etc_data_vantoro (key,value,type) VALUES (:key,:value,:type)", -1, &insert,
                       nullptr);
    // One transaction for all 400 rows; without it each insert would commit, and sync, on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kKeys; ++i) {
        game::Value v = valueOf(i, 0);
        const auto encoded = game::StoreCodec::encode(v);
        const std::string key = keyName(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, as these strings end with each pass of the
        // loop.
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, encoded.text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, encoded.code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);

    sqlite3_stmt* update = nullptr;
    // Named parameters are numbered by first appearance, so here value is 1, type 2 and key 3,
    // while in the insert above key comes first. Reordering the SQL means changing the bind calls.
    sqlite3_prepare_v2(db, "UPDATE etc_data_vantoro SET value = :value, type = :type WHERE key = :key", -1, &update,
                       nullptr);
    // The rows are ready-made texts: only the writing is measured.
    struct Row {
        std::string key, value, type;
    };
    int round = 0;
    for (auto _ : state) {
        ++round;
        state.PauseTiming();
        std::vector<Row> rows;
        for (int k = 0; k < kChanged; ++k) {
            const int key = (round * kChanged + k) % kKeys;
            game::Value v = valueOf(key, round);
            const auto encoded = game::StoreCodec::encode(v);
            rows.push_back({keyName(key), encoded.text, encoded.code});
        }
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Row& row : rows) {
            // SQLITE_STATIC skips the copy: rows must stay alive and unchanged until the last step
            // of the round. The next round binds new texts before it steps again.
            sqlite3_bind_text(update, 1, row.value.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 2, row.type.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(update, 3, row.key.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(update);
            // A statement that has been stepped must be reset before it can take new bindings.
            sqlite3_reset(update);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
    }
    // Finalized first, because sqlite3_close refuses to close a connection that still has prepared
    // statements.
    sqlite3_finalize(update);
    sqlite3_close(db);
    fs::remove_all(folder);
}

BENCHMARK(StoreFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
