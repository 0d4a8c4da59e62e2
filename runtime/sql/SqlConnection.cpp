/*
 * Opens and owns one sqlite3 handle and runs fixed SQL on it, directly or through a short-lived
 * SqlStatement. A failed open leaves db_ empty, and the later methods test for that before they
 * use the handle. Failures are kept in error_, which a successful exec, queryText or check clears
 * again; SqlStatement writes to it too when a prepare fails. copyInto hands its result back as a
 * return value instead.
 */
#include "runtime/sql/SqlConnection.h"

#include <sqlite3.h>

#include "runtime/sql/SqlStatement.h"

namespace rt {

void SqlConnection::Closer::operator()(sqlite3* db) const {
    // Every statement is finalised by its owner before this runs; close_v2 would otherwise
    // keep the file open behind our back.
    sqlite3_close(db);
}

bool SqlConnection::threadSafe() { return sqlite3_threadsafe() != 0; }

SqlConnection::SqlConnection(const std::filesystem::path& file, Mode mode, int busyTimeoutMs) {
    // SQLite then takes no mutex for this connection, so two threads must never use it at the same
    // time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails. It holds the error text and
        // still has to be closed, so the error is copied before the close.
        error_ = {raw && sqlite3_extended_errcode(raw) ? sqlite3_extended_errcode(raw) : rc,
                  raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        sqlite3_close(raw);
        return;
    }
    db_.reset(raw);
    // From here on failing calls return extended codes, whose low byte is the primary code.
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
        // The message is SQLite's own allocation: it is copied into error_ first and then freed,
        // and freeing null does nothing.
        error_ = {sqlite3_extended_errcode(db_.get()), message ? message : sqlite3_errstr(rc)};
        sqlite3_free(message);
        // A failure must never be stored with code 0, because failed() would read it as success.
        if (error_.code == SQLITE_OK) error_.code = rc;
        return false;
    }
    error_ = {};
    return true;
}

std::string SqlConnection::queryText(const char* sql) {
    SqlStatement query(sql);
    // A failed prepare has already put its error on this connection. Since no row also gives an
    // empty text, lastError() tells the two cases apart.
    if (!query.prepare(*this)) return {};
    const SqlStep step = query.step();
    if (step == SqlStep::Failed) {
        error_ = query.error();
        return {};
    }
    error_ = {};
    return step == SqlStep::Row ? query.columnText(0) : std::string();
}

bool SqlConnection::useSyncedRollbackJournal() {
    const bool journal = queryText("PRAGMA journal_mode = DELETE") == "delete";
    return exec("PRAGMA synchronous = FULL") && journal;
}

void SqlConnection::distrustSchema() {
    if (!db_) return;
    // These switches belong to the connection and are not stored in the file, so they must be set
    // again after every open.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

SqlCheck SqlConnection::check(const char* pragma) {
    SqlCheck result;
    SqlStatement query(pragma);
    if (!query.prepare(*this)) {
        result.error = error_.failed() ? error_ : SqlError{SQLITE_MISUSE, "connection is not open"};
        return result;
    }
    SqlStep step;
    while ((step = query.step()) == SqlStep::Row) result.findings.push_back(query.columnText(0));
    // Findings gathered before a failure are kept, but the error makes passed() false.
    if (step == SqlStep::Failed) result.error = query.error();
    error_ = result.error;
    return result;
}

SqlCheck SqlConnection::quickCheck() { return check("PRAGMA quick_check"); }

SqlCheck SqlConnection::integrityCheck() { return check("PRAGMA integrity_check"); }

SqlError SqlConnection::copyInto(SqlConnection& target, int busyTimeoutMs) {
    if (!db_ || !target.db_) return {SQLITE_MISUSE, "connection is not open"};
    sqlite3_backup* backup = sqlite3_backup_init(target.db_.get(), "main", db_.get(), "main");
    // SQLite records a failed backup start on the destination connection, so the error is read
    // from the target.
    if (!backup) return target.captureError(sqlite3_errcode(target.db_.get()));
    int rc = SQLITE_OK;
    int waitedMs = 0;
    for (;;) {
        // -1 asks for all remaining pages in one step.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_OK) continue;
        // Only the sleeps count towards the limit: with busyTimeoutMs 12 it sleeps at 0, 5 and 10,
        // then gives up at 15.
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waitedMs < busyTimeoutMs) {
            sqlite3_sleep(5);
            waitedMs += 5;
            continue;
        }
        break;
    }
    // The backup's own result is its last step's; finish only releases it.
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE) return {};
    return {rc, sqlite3_errstr(rc)};
}

// Asks SQLite rather than keeping a flag, so a rollback that SQLite made by itself is noticed;
// SqlTransaction relies on this.
bool SqlConnection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_.get()); }

std::int64_t SqlConnection::totalChanges() const { return db_ ? sqlite3_total_changes64(db_.get()) : 0; }

const SqlError& SqlConnection::captureError(int code) {
    // Must run before any other call on the handle, which could replace the code and message.
    error_ = {db_ ? sqlite3_extended_errcode(db_.get()) : code, db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code)};
    if (error_.code == SQLITE_OK) error_.code = code;
    return error_;
}

} // namespace rt
