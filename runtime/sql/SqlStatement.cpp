/*
 * Wraps one sqlite3_stmt through its life: prepare, bind, step, read columns, then reset for
 * another run or finalize. The text in sql_ outlives the handle, so the statement can be prepared
 * again later. Without a handle the binds return false, step fails with SQLITE_MISUSE, and the
 * column readers give zero, an empty text or Null. A failed prepare is recorded here and on the
 * connection, a failed step only here.
 */
#include "runtime/sql/SqlStatement.h"

#include <sqlite3.h>

#include "runtime/sql/SqlConnection.h"

namespace rt {

namespace {

SqlError errorOf(sqlite3_stmt* stmt, int rc) {
    // The statement knows its connection, so the detailed code and message can be fetched without
    // a SqlConnection.
    sqlite3* db = stmt ? sqlite3_db_handle(stmt) : nullptr;
    SqlError error{db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    if (error.code == SQLITE_OK) error.code = rc;
    return error;
}

} // namespace

void SqlStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

bool SqlStatement::prepare(SqlConnection& connection) {
    // The old handle goes first, so a failed prepare leaves the statement unprepared instead of
    // still holding the earlier one.
    stmt_.reset();
    if (!connection.isOpen()) {
        error_ = connection.error_ = {SQLITE_MISUSE, "connection is not open"};
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    // SQLite compiles only the first statement of the text; the null last argument means that the
    // position of the rest is not asked for.
    const int rc =
        sqlite3_prepare_v2(connection.db_.get(), sql_.c_str(), static_cast<int>(sql_.size()), &raw, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        error_ = connection.captureError(rc);
        return false;
    }
    stmt_.reset(raw);
    error_ = {};
    return true;
}

void SqlStatement::finalize() { stmt_.reset(); }

int SqlStatement::parameterIndex(std::string_view name) const {
    if (!stmt_) return 0;
    // SQLite needs a terminated string, which a string_view does not promise, hence the copy.
    return sqlite3_bind_parameter_index(stmt_.get(), std::string(name).c_str());
}

bool SqlStatement::bindNull(int position) { return stmt_ && sqlite3_bind_null(stmt_.get(), position) == SQLITE_OK; }

bool SqlStatement::bindInt(int position, std::int64_t value) {
    return stmt_ && sqlite3_bind_int64(stmt_.get(), position, value) == SQLITE_OK;
}

bool SqlStatement::bindReal(int position, double value) {
    return stmt_ && sqlite3_bind_double(stmt_.get(), position, value) == SQLITE_OK;
}

bool SqlStatement::bindText(int position, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text need not
    // live until step.
    return stmt_ && sqlite3_bind_text64(stmt_.get(), position, text.data(), text.size(), SQLITE_TRANSIENT,
                                        SQLITE_UTF8) == SQLITE_OK;
}

SqlStep SqlStatement::step() {
    if (!stmt_) {
        error_ = {SQLITE_MISUSE, "statement is not prepared"};
        return SqlStep::Failed;
    }
    const int rc = sqlite3_step(stmt_.get());
    // Row and Done leave error_ as it was, so error() describes this step only after Failed.
    if (rc == SQLITE_ROW) return SqlStep::Row;
    if (rc == SQLITE_DONE) return SqlStep::Done;
    error_ = errorOf(stmt_.get(), rc);
    return SqlStep::Failed;
}

void SqlStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_.get());
    // sqlite3_reset keeps the bound values; without this call a parameter not bound again would
    // carry its old value into the next run. Cleared parameters read as NULL.
    sqlite3_clear_bindings(stmt_.get());
}

int SqlStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_.get()) : 0; }

std::string SqlStatement::columnName(int column) const {
    const char* name = stmt_ ? sqlite3_column_name(stmt_.get(), column) : nullptr;
    return name ? name : "";
}

SqlType SqlStatement::columnType(int column) const {
    if (!stmt_) return SqlType::Null;
    // Ask for the type before columnText: once SQLite has converted a value, its reported type is
    // undefined.
    switch (sqlite3_column_type(stmt_.get(), column)) {
    case SQLITE_INTEGER: return SqlType::Integer;
    case SQLITE_FLOAT: return SqlType::Real;
    case SQLITE_TEXT: return SqlType::Text;
    case SQLITE_BLOB: return SqlType::Blob;
    default: return SqlType::Null;
    }
}

std::int64_t SqlStatement::columnInt(int column) const { return stmt_ ? sqlite3_column_int64(stmt_.get(), column) : 0; }

double SqlStatement::columnReal(int column) const { return stmt_ ? sqlite3_column_double(stmt_.get(), column) : 0.0; }

std::string SqlStatement::columnText(int column) const {
    if (!stmt_) return {};
    // The text must be fetched before its length, because fetching may convert the value and the
    // length then counts the converted bytes. Using the length also keeps embedded zero bytes.
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    const int bytes = sqlite3_column_bytes(stmt_.get(), column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : std::string();
}

} // namespace rt
