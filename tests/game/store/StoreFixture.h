#pragma once
// A fresh runtime and a fresh pair of folders (application storage, install folder) per test,
// with the engine's options pointing at them. Every test starts with no store and no engine.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "support/RuntimeFixture.h"
#include "support/UniqueTempDir.h"

namespace game::test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}
inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreFixture : public rt::test::RuntimeFixture {
protected:
    explicit StoreFixture(const fs::path& base = fs::temp_directory_path()) {
        root_ = ::test::uniqueTempDir("vantoro-store", base);
        fs::create_directories(storage());
        fs::create_directories(appDir());
        auto options = std::make_shared<OneSQL::Options>();
        options->storageDir = storage();
        options->appDir = appDir();
        options->busyTimeoutMs = 100;
        options->freeSpace = [this](const fs::path&) { return freeSpace; };
        rt().setService(options);
        MySqlLite::resetLocals();
    }
    ~StoreFixture() override {
        MySqlLite::resetLocals();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path storage() const { return root_ / "storage"; }
    fs::path appDir() const { return root_ / "app"; }
    fs::path dbFile() const { return storage() / "vantoroDB.db"; }
    fs::path backupFile() const { return storage() / "vantoroDB_BACKUP.db"; }

    MySqlLite& open() { return *MySqlLite::getLocal("vantoro"); }
    // As a new start of the app: the store and the engine are made again from the files.
    MySqlLite& restart() {
        MySqlLite::resetLocals();
        return open();
    }
    void closeAll() { MySqlLite::resetLocals(); }

    // The row of a key as the table holds it, read on a connection of its own.
    struct Row {
        std::string value;
        std::string type;
    };
    std::optional<Row> row(const std::string& key, const fs::path& file = {}) const {
        sqlite3* db = nullptr;
        const fs::path path = file.empty() ? dbFile() : file;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return std::nullopt;
        }
        sqlite3_stmt* st = nullptr;
        std::optional<Row> out;
        if (sqlite3_prepare_v2(db, "SELECT value, type FROM etc_data_vantoro WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const auto* v = sqlite3_column_text(st, 0);
                const auto* t = sqlite3_column_text(st, 1);
                out = Row{v ? reinterpret_cast<const char*>(v) : "", t ? reinterpret_cast<const char*>(t) : ""};
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    // Runs SQL on a connection of its own (the test playing another program).
    static void sql(const fs::path& file, const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    // Moves a file's modification time by the given seconds from now.
    static void setAge(const fs::path& file, int secondsFromNow) {
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
    }

    std::optional<std::uint64_t> freeSpace = std::uint64_t{10'000'000'000};

private:
    fs::path root_;
};

} // namespace game::test
