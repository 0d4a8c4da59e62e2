#pragma once
// One SQLite connection, closed on destruction. The store's engine keeps three of them.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace game {

// What a failed SQLite call left behind: the (extended) result code and SQLite's own text.
struct SqlError {
    int code = 0; // SQLITE_OK when there was no failure
    std::string message;
    bool failed() const { return code != 0; }
    // Busy or locked by another connection: worth trying again later, never a reason to stop.
    bool transient() const;
    // The disk refused the write (full, I/O error, read-only file or folder, permissions).
    bool writeRefused() const;
    // SQLite's name of the code ("database or disk is full").
    std::string codeText() const;
};

class SqlConnection {
public:
    enum class Mode { ReadOnly, ReadWriteCreate, ReadWrite };

    SqlConnection() = default;
    // Opens the file; check isOpen() and lastError(). A failed open leaves no handle behind.
    SqlConnection(const std::filesystem::path& file, Mode mode, int busyTimeoutMs);

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_.get(); }
    void close();

    // Runs statements without parameters and without rows of interest (BEGIN, PRAGMA x = y).
    bool exec(const char* sql);
    // The first column of the first row of a query, as text; empty on failure or no row.
    std::string queryText(const char* sql);

    const SqlError& lastError() const { return error_; }
    // Records the connection's current error (after a failed step elsewhere).
    const SqlError& captureError(int code);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    SqlError error_;
};

} // namespace game
