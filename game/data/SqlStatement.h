#pragma once
// A prepared statement that remembers its text, so that the engine can finalise it before it
// closes a connection and prepare it again on the reopened one.
#include <memory>
#include <string>
#include <string_view>

#include "game/data/Value.h"

struct sqlite3_stmt;

namespace game {

class SqlConnection;

class SqlStatement {
public:
    explicit SqlStatement(std::string sql) : sql_(std::move(sql)) {}

    const std::string& sql() const { return sql_; }
    bool isPrepared() const { return stmt_ != nullptr; }
    // Prepares the text on the connection; false (with the connection's error recorded) when
    // SQLite refuses it.
    bool prepare(SqlConnection& connection);
    void finalize();

    // Parameters by name (":key") or by position (from 1). A number is bound as a number when
    // it is an integer and as its shortest decimal text otherwise (SQLite would keep only 15
    // digits of a real in a TEXT column), a Boolean as "true" or "false", null and undefined
    // as NULL, a list as its text.
    bool bind(std::string_view name, const Value& value);
    bool bind(int position, const Value& value);
    bool bindText(std::string_view name, std::string_view text);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready for the next run: reset, parameters cleared.
    void reset();

    int columnCount() const;
    std::string columnName(int column) const;
    // A column of the current row: integers as int (or a real when they do not fit), reals,
    // texts, NULL as null.
    Value column(int column) const;
    // A column as text (NULL as the empty text).
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    int indexOf(std::string_view name) const;

    std::string sql_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

} // namespace game
