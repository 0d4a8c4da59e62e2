#pragma once
// One SQLite connection, closed on destruction: the only way the game reaches a database file.
// Statements run on it through SqlStatement (bound parameters only) and SqlTransaction.
//
// Threads: a connection belongs to the thread that opened it. Connections on other threads
// may open the same file when threadSafe() says SQLite was built for it; SQLite's file locks
// then order their reads and writes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sql/SqlError.h"

struct sqlite3;

namespace rt {

// What PRAGMA quick_check or integrity_check answered: a sound database answers "ok" alone.
struct SqlCheck {
    std::vector<std::string> findings;
    SqlError error; // the check itself could not run to its end
    bool passed() const { return !error.failed() && findings.size() == 1 && findings.front() == "ok"; }
};

class SqlConnection {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    // Whether this SQLite build lets connections run on several threads at once.
    static bool threadSafe();

    SqlConnection() = default;
    // Opens the file; check isOpen() and lastError(). A failed open leaves no handle behind.
    // A statement meeting another connection's lock waits up to busyTimeoutMs for it.
    SqlConnection(const std::filesystem::path& file, Mode mode, int busyTimeoutMs);

    bool isOpen() const { return db_ != nullptr; }
    // Every statement prepared on the connection must be finalised first.
    void close();

    // Runs fixed statements without parameters or rows of interest (BEGIN, PRAGMA x = y).
    bool exec(const char* sql);
    // The first column of the first row of a fixed query, as text; empty on failure or no row.
    std::string queryText(const char* sql);

    // The rollback journal, synced at every commit: a transaction is all there or not there
    // after a crash or a power cut. False when SQLite refused either setting.
    bool useSyncedRollbackJournal();
    // For a file from outside, before anything reads its schema: SQLite's defensive mode, no
    // trust in what the schema names, and no triggers or views, so nothing stored in it runs.
    void distrustSchema();

    // PRAGMA quick_check (cheap: no index is compared with its table) or integrity_check.
    SqlCheck quickCheck();
    SqlCheck integrityCheck();

    // Copies this connection's whole database into the target's through SQLite's backup API,
    // waiting up to busyTimeoutMs while the source is locked. The copy is consistent even while
    // other connections write.
    SqlError copyInto(SqlConnection& target, int busyTimeoutMs);

    // Whether a transaction is open (BEGIN without its COMMIT or ROLLBACK yet).
    bool inTransaction() const;
    // Rows changed by every statement since the connection opened.
    std::int64_t totalChanges() const;

    const SqlError& lastError() const { return error_; }

private:
    friend class SqlStatement;
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    // Records the connection's current error after a failed call that returned `code`.
    const SqlError& captureError(int code);
    SqlCheck check(const char* pragma);

    std::unique_ptr<sqlite3, Closer> db_;
    SqlError error_;
};

} // namespace rt
