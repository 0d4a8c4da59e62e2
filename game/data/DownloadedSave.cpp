#include "game/data/DownloadedSave.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "game/data/MySqlLite.h"
#include "game/data/SqlConnection.h"
#include "game/data/StoreCodec.h"

namespace game {

namespace fs = std::filesystem;

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, const std::string& sql, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        sqlite3_finalize(raw);
        return {nullptr, &sqlite3_finalize};
    }
    return {raw, &sqlite3_finalize};
}

std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = sqlite3_column_text(statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string();
}

// Why the file's header is not that of a save the store can take whole: an SQLite file in
// rollback mode, whose content is all in the one file (a WAL save's latest pages are not).
std::string headerProblem(const fs::path& file) {
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(file, std::ios::binary);
    char head[20] = {};
    if (!in.read(head, sizeof head) || !std::equal(std::begin(kMagic), std::end(kMagic), head)) {
        return "the file is no SQLite database";
    }
    if (head[18] != 1 || head[19] != 1) return "the file is in WAL mode";
    return {};
}

// Schema settings come before anything reads the schema: nothing stored in the file may run.
void harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

std::string integrityProblem(sqlite3* db) {
    std::string problem;
    const Statement check = prepare(db, "PRAGMA integrity_check", problem);
    if (!check) return "integrity_check: " + problem;
    std::vector<std::string> answers;
    int rc = 0;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) answers.push_back(text(check.get(), 0));
    if (rc != SQLITE_DONE) return std::string("integrity_check: ") + sqlite3_errmsg(db);
    if (answers.size() != 1 || answers.front() != "ok") return "integrity_check finds faults";
    return {};
}

// The file must hold the table exactly as the store makes it: a constraint, a collation, another
// affinity or another key layout would make the store's later writes fail or go astray.
std::string schemaProblem(sqlite3* db, const std::string& prefix) {
    std::string problem;
    const Statement schema = prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", problem);
    if (!schema) return "schema: " + problem;
    const std::string table = "etc_data_" + prefix;
    const std::string autoIndex = "sqlite_autoindex_" + table + "_1";
    bool tableSeen = false;
    int rc = 0;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = text(schema.get(), 0);
        const std::string name = text(schema.get(), 1);
        const std::string owner = text(schema.get(), 2);
        const bool noSql = sqlite3_column_type(schema.get(), 3) == SQLITE_NULL;
        if (type == "table" && name == table) {
            if (noSql || text(schema.get(), 3) != MySqlLite::tableSql(prefix)) {
                return "the key-value table is not the one the store makes";
            }
            tableSeen = true;
        } else if (type == "index" && name == autoIndex && owner == table) {
            if (!noSql) return "the key-value table's key index is not the one the store makes";
        } else {
            return "the file holds a foreign " + type + " beside the key-value table";
        }
    }
    if (rc != SQLITE_DONE) return std::string("schema: ") + sqlite3_errmsg(db);
    if (!tableSeen) return "the key-value table is missing";
    return {};
}

std::string rowsProblem(sqlite3* db, const std::string& table, const std::string& expectedKey) {
    std::string problem;
    const Statement rows = prepare(db, "SELECT key, value, type FROM \"" + table + "\"", problem);
    if (!rows) return "rows: " + problem;
    bool keySeen = false;
    int rc = 0;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) return "a row has no key";
        // The store finds and writes its rows by text: a BLOB key would read the same and take
        // no later write. Values may be numbers, never BLOBs.
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT || sqlite3_column_type(rows.get(), 2) != SQLITE_TEXT) {
            return "a row's key or type code is not text";
        }
        if (sqlite3_column_type(rows.get(), 1) == SQLITE_BLOB) return "a row's value is a BLOB";
        const std::string code = text(rows.get(), 2);
        if (!StoreCodec::isKnownCode(code)) return "a row has an unknown type code";
        if (text(rows.get(), 0) != "savekey") continue;
        keySeen = true;
        if (text(rows.get(), 1) != expectedKey) return "the savekey row holds another key";
    }
    if (rc != SQLITE_DONE) return std::string("rows: ") + sqlite3_errmsg(db);
    if (!keySeen) return "the savekey row is missing";
    return {};
}

} // namespace

std::string DownloadedSave::problemOf(const fs::path& file, const std::string& prefix, const std::string& expectedKey) {
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    if (ec) return "the file is missing";
    if (bytes == 0) return "the file is empty";
    if (bytes > kMaxBytes) return "the file is larger than " + std::to_string(kMaxBytes) + " bytes";
    if (auto problem = headerProblem(file); !problem.empty()) return problem;

    SqlConnection connection(file, SqlConnection::Mode::ReadOnly, 0);
    if (!connection.isOpen()) return "cannot open the file: " + connection.lastError().message;
    sqlite3* db = connection.handle();
    harden(db);

    if (auto problem = integrityProblem(db); !problem.empty()) return problem;
    if (auto problem = schemaProblem(db, prefix); !problem.empty()) return problem;
    return rowsProblem(db, "etc_data_" + prefix, expectedKey);
}

std::string DownloadedSave::keyProblemOf(const fs::path& file, const std::string& prefix,
                                         const std::string& expectedKey) {
    SqlConnection connection(file, SqlConnection::Mode::ReadOnly, 0);
    if (!connection.isOpen()) return "cannot open the file: " + connection.lastError().message;
    sqlite3* db = connection.handle();
    harden(db);
    std::string problem;
    const Statement row =
        prepare(db, "SELECT value, type FROM \"etc_data_" + prefix + "\" WHERE key = 'savekey'", problem);
    if (!row) return "savekey: " + problem;
    if (sqlite3_step(row.get()) != SQLITE_ROW) return "the savekey row is missing";
    const auto value = StoreCodec::decode(text(row.get(), 1), text(row.get(), 0));
    if (!value || value->toString() != expectedKey) return "the savekey row holds another key";
    return {};
}

} // namespace game
