/*
 * Checks SQLite save files and replaces them whole. A copy goes through a temporary file beside
 * the target: it is filled from the source connection, closed, checked on a connection of its own
 * and only then renamed into place, so a failure before the rename leaves the target alone. Checks
 * and copies answer with a text that is empty when there is nothing to report, while writing and
 * comparing plain bytes answer with a bool.
 */
#include "game/data/DatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "runtime/sql/SqlStatement.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The error code overload keeps a failed removal from throwing, and a file that is not there is no
// failure.
void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

} // namespace

std::string DatabaseFile::problemOf(rt::SqlConnection& connection, const std::string& table, Table rule) {
    if (!connection.isOpen()) return "not open";
    const rt::SqlCheck check = connection.quickCheck();
    if (!check.passed()) {
        // A busy or locked database ends the check here with the empty text, so its columns go
        // unchecked.
        if (check.error.failed()) return check.error.transient() ? std::string() : check.error.message;
        return "quick_check: " + (check.findings.empty() ? std::string() : check.findings.front());
    }
    rt::SqlStatement info("SELECT name FROM pragma_table_info(?1)");
    if (!info.prepare(connection)) return connection.lastError().message;
    info.bindText(1, table);
    // A set makes the order of the columns irrelevant. A missing table yields no rows, so the
    // empty set stands for it.
    std::set<std::string> columns;
    rt::SqlStep step;
    while ((step = info.step()) == rt::SqlStep::Row) columns.insert(info.columnText(0));
    if (step == rt::SqlStep::Failed) return info.error().message;
    if (columns.empty() && rule == Table::MustExist) return "the table " + table + " is missing";
    if (!columns.empty() && columns != std::set<std::string>{"key", "value", "type"}) {
        return "table " + table + " has other columns than key, value and type";
    }
    return {};
}

std::string DatabaseFile::problemOfFile(const fs::path& file, const std::string& table, Table rule) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec) return "missing";
    // SQLite opens a zero-length file as a valid empty database, so under MayBeMissing only this
    // test refuses it.
    if (bytes == 0) return "empty file";
    rt::SqlConnection connection(file, rt::SqlConnection::Mode::ReadOnly, 0);
    if (!connection.isOpen()) return connection.lastError().message;
    return problemOf(connection, table, rule);
}

std::string DatabaseFile::copyTo(rt::SqlConnection& source, const fs::path& target, const std::string& table,
                                 int busyTimeoutMs) {
    if (!source.isOpen()) return "source not open";
    // The temporary file lies in the target's folder because rename() cannot move a file to
    // another filesystem.
    const fs::path temp = fs::path(target).concat(".tmp");
    // Left over by a copy that was cut short.
    removeQuietly(temp);
    removeJournals(temp);
    std::string problem;
    {
        // The block closes dest before the copy is opened again for its check and then renamed.
        rt::SqlConnection dest(temp, rt::SqlConnection::Mode::ReadWriteCreate, busyTimeoutMs);
        if (!dest.isOpen()) return "open " + temp.string() + ": " + dest.lastError().message;
        if (const rt::SqlError copied = source.copyInto(dest, busyTimeoutMs); copied.failed()) {
            problem = copied.message;
        }
    }
    if (problem.empty()) {
        const std::string check = problemOfFile(temp, table, Table::MustExist);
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
    // write() may take only part of the bytes, so `at` moves on by what was taken. An interrupted
    // call is repeated, while a result of 0 or another error ends the loop.
    while (ok && at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // close() stands before `ok` so that the descriptor is released after a failed write too.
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
        // The last chunk is cut to what remains: 150000 bytes are compared as 65536, 65536 and
        // 18928.
        const std::size_t want = std::min(chunk.size(), bytes.size() - at);
        if (!in.read(chunk.data(), static_cast<std::streamsize>(want))) return false;
        if (bytes.compare(at, want, chunk, 0, want) != 0) return false;
        at += want;
    }
    return true;
}

std::string DatabaseFile::copyWhole(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return "cannot read " + from.string();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is expected here; bad() tells a real read error apart from it.
    if (in.bad()) return "cannot read " + from.string();
    if (!writeWhole(to, bytes)) return "cannot write " + to.string() + ": " + std::generic_category().message(errno);
    return {};
}

void DatabaseFile::syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void DatabaseFile::removeJournals(const fs::path& database) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) removeQuietly(fs::path(database).concat(suffix));
}

} // namespace game
