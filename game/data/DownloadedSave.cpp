#include "game/data/DownloadedSave.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "game/data/MySqlLite.h"
#include "game/data/StoreCodec.h"
#include "runtime/sql/SqlConnection.h"
#include "runtime/sql/SqlStatement.h"

namespace game {

namespace fs = std::filesystem;

namespace {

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

std::string integrityProblem(rt::SqlConnection& db) {
    const rt::SqlCheck check = db.integrityCheck();
    if (check.error.failed()) return "integrity_check: " + check.error.message;
    if (!check.passed()) return "integrity_check finds faults";
    return {};
}

// The file must hold the table exactly as the store makes it: a constraint, a collation, another
// affinity or another key layout would make the store's later writes fail or go astray.
std::string schemaProblem(rt::SqlConnection& db, const std::string& prefix) {
    rt::SqlStatement schema("SELECT type, name, tbl_name, sql FROM sqlite_master");
    if (!schema.prepare(db)) return "schema: " + schema.error().message;
    const std::string table = "etc_data_" + prefix;
    const std::string autoIndex = "sqlite_autoindex_" + table + "_1";
    bool tableSeen = false;
    rt::SqlStep step;
    while ((step = schema.step()) == rt::SqlStep::Row) {
        const std::string type = schema.columnText(0);
        const std::string name = schema.columnText(1);
        const std::string owner = schema.columnText(2);
        const bool noSql = schema.columnType(3) == rt::SqlType::Null;
        if (type == "table" && name == table) {
            if (noSql || schema.columnText(3) != MySqlLite::tableSql(prefix)) {
                return "the key-value table is not the one the store makes";
            }
            tableSeen = true;
        } else if (type == "index" && name == autoIndex && owner == table) {
            if (!noSql) return "the key-value table's key index is not the one the store makes";
        } else {
            return "the file holds a foreign " + type + " beside the key-value table";
        }
    }
    if (step == rt::SqlStep::Failed) return "schema: " + schema.error().message;
    if (!tableSeen) return "the key-value table is missing";
    return {};
}

std::string rowsProblem(rt::SqlConnection& db, const std::string& table, const std::string& expectedKey) {
    rt::SqlStatement rows("SELECT key, value, type FROM \"" + table + "\"");
    if (!rows.prepare(db)) return "rows: " + rows.error().message;
    bool keySeen = false;
    rt::SqlStep step;
    while ((step = rows.step()) == rt::SqlStep::Row) {
        if (rows.columnType(0) == rt::SqlType::Null) return "a row has no key";
        // The store finds and writes its rows by text: a BLOB key would read the same and take
        // no later write. Values may be numbers, never BLOBs.
        if (rows.columnType(0) != rt::SqlType::Text || rows.columnType(2) != rt::SqlType::Text) {
            return "a row's key or type code is not text";
        }
        if (rows.columnType(1) == rt::SqlType::Blob) return "a row's value is a BLOB";
        const std::string code = rows.columnText(2);
        if (!StoreCodec::isKnownCode(code)) return "a row has an unknown type code";
        if (rows.columnText(0) != "savekey") continue;
        keySeen = true;
        if (rows.columnText(1) != expectedKey) return "the savekey row holds another key";
    }
    if (step == rt::SqlStep::Failed) return "rows: " + rows.error().message;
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

    rt::SqlConnection connection(file, rt::SqlConnection::Mode::ReadOnly, 0);
    if (!connection.isOpen()) return "cannot open the file: " + connection.lastError().message;
    // Before anything reads the schema: nothing stored in the file may run.
    connection.distrustSchema();

    if (auto problem = integrityProblem(connection); !problem.empty()) return problem;
    if (auto problem = schemaProblem(connection, prefix); !problem.empty()) return problem;
    return rowsProblem(connection, "etc_data_" + prefix, expectedKey);
}

std::string DownloadedSave::keyProblemOf(const fs::path& file, const std::string& prefix,
                                         const std::string& expectedKey) {
    rt::SqlConnection connection(file, rt::SqlConnection::Mode::ReadOnly, 0);
    if (!connection.isOpen()) return "cannot open the file: " + connection.lastError().message;
    connection.distrustSchema();
    rt::SqlStatement row("SELECT value, type FROM \"etc_data_" + prefix + "\" WHERE key = 'savekey'");
    if (!row.prepare(connection)) return "savekey: " + row.error().message;
    if (row.step() != rt::SqlStep::Row) return "the savekey row is missing";
    const auto value = StoreCodec::decode(row.columnText(1), row.columnText(0));
    if (!value || value->toString() != expectedKey) return "the savekey row holds another key";
    return {};
}

} // namespace game
