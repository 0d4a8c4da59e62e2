/*
 * Opens, queries and closes one SQLite handle, and keeps the outcome of a failed call in error_
 * instead of throwing. The constructor either gives db_ a configured handle or leaves it empty,
 * and exec() and queryText() check for that before they touch SQLite. Code that steps its own
 * statements on handle() can pass the result to captureError(), so that lastError() covers those
 * failures too.
 */
#include "game/data/SqlConnection.h"

#include <sqlite3.h>

namespace game {

bool SqlError::transient() const {
    // An extended code keeps its primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xFF
    // is 5, SQLITE_BUSY. Comparing the full code would miss it.
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqlError::writeRefused() const {
    const int primary = code & 0xFF;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_PERM || primary == SQLITE_CANTOPEN;
}

std::string SqlError::codeText() const { return sqlite3_errstr(code); }

void SqlConnection::Closer::operator()(sqlite3* db) const {
    // Every statement is finalised by its owner before this runs; close_v2 would otherwise
    // keep the file open behind our back.
    sqlite3_close(db);
}

SqlConnection::SqlConnection(const std::filesystem::path& file, Mode mode, int busyTimeoutMs) {
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        error_ = {sqlite3_extended_errcode(raw) ? sqlite3_extended_errcode(raw) : rc,
                  raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        // SQLite usually yields a handle even when the open fails, so it is closed here, after its
        // message has been copied into error_.
        sqlite3_close(raw);
        return;
    }
    db_.reset(raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
}

void SqlConnection::close() { db_.reset(); }

bool SqlConnection::exec(const char* sql) {
    if (!db_) {
        error_ = {SQLITE_MISUSE, "connection is not open"};
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error_ = {sqlite3_extended_errcode(db_.get()), message ? message : sqlite3_errstr(rc)};
        // sqlite3_exec allocated this text and leaves it to the caller to free; error_ already
        // holds its own copy.
        sqlite3_free(message);
        return false;
    }
    error_ = {};
    return true;
}

std::string SqlConnection::queryText(const char* sql) {
    if (!db_) return {};
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
        captureError(sqlite3_errcode(db_.get()));
        return {};
    }
    // Takes ownership at once so that each return below finalises the statement; one left over
    // would make sqlite3_close refuse to close.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(raw, 0);
        error_ = {};
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc != SQLITE_DONE) captureError(rc);
    return {};
}

const SqlError& SqlConnection::captureError(int code) {
    error_ = {db_ ? sqlite3_extended_errcode(db_.get()) : code, db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code)};
    // The connection itself may report no error, for instance when a call was misused before
    // reaching it; the caller's code is then kept.
    if (error_.code == SQLITE_OK) error_.code = code;
    return error_;
}

} // namespace game
