#include "game/data/DatabaseFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "game/data/SqlStatement.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Makes a rename durable: the folder's entry is on disk when this returns.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace

std::string DatabaseFile::problemOf(SqlConnection& connection, const std::string& table) {
    if (!connection.isOpen()) return "not open";
    const std::string verdict = connection.queryText("PRAGMA quick_check");
    if (verdict != "ok") {
        const SqlError& error = connection.lastError();
        if (error.failed() && error.transient()) return {};
        return error.failed() ? error.message : "quick_check: " + verdict;
    }
    SqlStatement info("SELECT name FROM pragma_table_info(?1)");
    if (!info.prepare(connection)) return connection.lastError().message;
    info.bind(1, Value(table));
    std::set<std::string> columns;
    int rc = 0;
    while ((rc = info.step()) == SQLITE_ROW) columns.insert(info.columnText(0));
    if (rc != SQLITE_DONE) return connection.captureError(rc).message;
    if (!columns.empty() && columns != std::set<std::string>{"key", "value", "type"}) {
        return "table " + table + " has other columns than key, value and type";
    }
    return {};
}

std::string DatabaseFile::problemOfFile(const fs::path& file, const std::string& table) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec) return "missing";
    if (bytes == 0) return "empty file";
    SqlConnection connection(file, SqlConnection::Mode::ReadOnly, 0);
    if (!connection.isOpen()) return connection.lastError().message;
    return problemOf(connection, table);
}

std::string DatabaseFile::copyTo(SqlConnection& source, const fs::path& target, const std::string& table,
                                 int busyTimeoutMs) {
    if (!source.isOpen()) return "source not open";
    const fs::path temp = fs::path(target).concat(".tmp");
    // Left over by a copy that was cut short.
    removeQuietly(temp);
    removeJournals(temp);
    std::string problem;
    {
        SqlConnection dest(temp, SqlConnection::Mode::ReadWriteCreate, busyTimeoutMs);
        if (!dest.isOpen()) return "open " + temp.string() + ": " + dest.lastError().message;
        sqlite3_backup* backup = sqlite3_backup_init(dest.handle(), "main", source.handle(), "main");
        if (!backup) {
            problem = sqlite3_errmsg(dest.handle());
        } else {
            int rc = SQLITE_OK;
            int waitedMs = 0;
            for (;;) {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_OK) continue;
                if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waitedMs < busyTimeoutMs) {
                    sqlite3_sleep(5);
                    waitedMs += 5;
                    continue;
                }
                break;
            }
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) problem = sqlite3_errstr(rc);
        }
    }
    if (problem.empty()) {
        const std::string check = problemOfFile(temp, table);
        if (!check.empty()) problem = "the copy fails its check: " + check;
    }
    if (problem.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
        problem = "rename to " + target.string() + ": " + std::generic_category().message(errno);
    }
    if (!problem.empty()) {
        removeQuietly(temp);
        removeJournals(temp);
        return problem;
    }
    syncFolder(target.parent_path());
    return {};
}

bool DatabaseFile::writeWhole(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t at = 0;
    bool ok = true;
    while (ok && at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool DatabaseFile::holdsBytes(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    if (fs::file_size(file, ec) != bytes.size() || ec) return false;
    std::ifstream in(file, std::ios::binary);
    std::string chunk(64 * 1024, '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t want = std::min(chunk.size(), bytes.size() - at);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(want))) return false;
        if (bytes.compare(at, want, chunk, 0, want) != 0) return false;
        at += want;
    }
    return true;
}

void DatabaseFile::removeJournals(const fs::path& database) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) removeQuietly(fs::path(database).concat(suffix));
}

} // namespace game
