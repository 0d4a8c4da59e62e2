#pragma once
// File-level work on the save's SQLite files: checking that a file is a save we can trust,
// and copying a database without ever writing over a file that a connection has open.
#include <filesystem>
#include <string>

#include "runtime/sql/SqlConnection.h"

namespace game {

class DatabaseFile {
public:
    // Whether the key-value table may be missing: a new save has none yet, and a save beside a
    // backup, or a backup, without one is no save of ours.
    enum class Table { MayBeMissing, MustExist };

    // Why the connection's database cannot be trusted, or the empty text when it can: it must
    // pass PRAGMA quick_check, and the key-value table must have exactly the columns key,
    // value and type (and exist, when the rule says so). A busy or locked file is no reason
    // to distrust it.
    static std::string problemOf(rt::SqlConnection& connection, const std::string& table,
                                 Table rule = Table::MayBeMissing);
    // The same for a file, opened read-only on a connection of its own; a missing or
    // zero-length file is a problem too.
    static std::string problemOfFile(const std::filesystem::path& file, const std::string& table,
                                     Table rule = Table::MayBeMissing);

    // Writes a consistent copy of the source connection's database to `target`: SQLite's
    // backup API into "<target>.tmp", a check of the copy (which must hold the key-value table),
    // then a rename over the target, so the target is either untouched or the complete copy,
    // with a fresh modification time.
    // The target must have no open connection. Returns the empty text or what failed.
    static std::string copyTo(rt::SqlConnection& source, const std::filesystem::path& target, const std::string& table,
                              int busyTimeoutMs);

    // Removes the rollback journal (and any WAL files) of a database whose connections are all
    // closed and whose file is about to be replaced: a stale journal would be played onto the
    // new file.
    static void removeJournals(const std::filesystem::path& database);

    // Writes `bytes` as the whole file, flushed to disk; false on any failure. Quiet (no log),
    // so that it may run on a worker thread.
    static bool writeWhole(const std::filesystem::path& file, const std::string& bytes);
    // Copies a file whole, the copy flushed to disk: the empty text, or what failed. Quiet.
    static std::string copyWhole(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes a rename durable: the folder's entries are on disk when this returns.
    static void syncFolder(const std::filesystem::path& folder);
    // True when the file holds exactly `bytes` (a cheap stand-in for checking it again).
    static bool holdsBytes(const std::filesystem::path& file, const std::string& bytes);
};

} // namespace game
