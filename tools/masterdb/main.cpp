// Writes the master database the game ships in its install folder: an empty, valid SQLite
// file. The game only opens it; it must exist where the install folder is read-only.
// Usage: masterdb OUTPUT_FILE
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/sql/SqlConnection.h"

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

    std::string problem;
    {
        rt::SqlConnection db(temp, rt::SqlConnection::Mode::ReadWriteCreate, 0);
        // One page with a version number, so that the file is never empty.
        if (!db.isOpen() || !db.exec("PRAGMA user_version = 1")) problem = db.lastError().message;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "masterdb: %s: %s\n", temp.c_str(), problem.c_str());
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
