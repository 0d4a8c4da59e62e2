// Writes the master database the game ships in its install folder: an empty, valid SQLite
// file. The game only opens it; it must exist where the install folder is read-only.
// Usage: masterdb OUTPUT_FILE
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: masterdb OUTPUT_FILE\n");
        return 64;
    }
    const std::filesystem::path target = argv[1];
    const std::filesystem::path temp = std::filesystem::path(target).concat(".tmp");
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::remove(temp, ec);

    sqlite3* db = nullptr;
    int rc = sqlite3_open(temp.c_str(), &db);
    // One page with a version number, so that the file is never empty.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "masterdb: %s: %s\n", temp.c_str(), message.c_str());
        std::filesystem::remove(temp, ec);
        return 1;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "masterdb: %s: %s\n", target.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
