#pragma once
// A prepared statement that keeps its text, so that it can be finalised before its connection
// closes and prepared again on the reopened one. Values reach SQL only as bound parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/sql/SqlError.h"

struct sqlite3_stmt;

namespace rt {

class SqlConnection;

enum class SqlStep { Row, Done, Failed };
enum class SqlType { Integer, Real, Text, Blob, Null };

class SqlStatement {
public:
    explicit SqlStatement(std::string sql) : sql_(std::move(sql)) {}

    const std::string& sql() const { return sql_; }
    bool isPrepared() const { return stmt_ != nullptr; }
    // Prepares the text on the connection; false, with the error on both, when SQLite refuses.
    bool prepare(SqlConnection& connection);
    void finalize();

    // Parameters by position, from 1. False when the statement is not prepared, there is no
    // such parameter, or SQLite refuses the value.
    bool bindNull(int position);
    bool bindInt(int position, std::int64_t value);
    bool bindReal(int position, double value);
    bool bindText(int position, std::string_view text);
    // The position of a named parameter (":key"); 0 when the statement has none of that name.
    int parameterIndex(std::string_view name) const;

    // One step; after Failed, error() says why.
    SqlStep step();
    // Ready for the next run: reset, parameters cleared.
    void reset();

    // The current row's columns, from 0.
    int columnCount() const;
    std::string columnName(int column) const;
    SqlType columnType(int column) const;
    std::int64_t columnInt(int column) const;
    double columnReal(int column) const;
    // A column as text (NULL as the empty text; bytes as they are stored).
    std::string columnText(int column) const;

    const SqlError& error() const { return error_; }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };

    std::string sql_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    SqlError error_;
};

} // namespace rt
