/*
 * Takes one SQL text through its life on a connection: prepare(), bind the parameters, step()
 * through the rows while reading columns, then reset() before the next run. stmt_ is empty before
 * prepare() and after finalize(), and binding, stepping and reading then answer with a failure or
 * an empty result without calling SQLite. The text outlives the handle, so the same object can be
 * prepared again on another connection.
 */
#include "game/data/SqlStatement.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "game/data/SqlConnection.h"
#include "runtime/system/Numbers.h"

namespace game {

void SqlStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

bool SqlStatement::prepare(SqlConnection& connection) {
    // The old handle goes first, so a failed prepare leaves the object unprepared rather than tied
    // to an earlier connection.
    stmt_.reset();
    if (!connection.isOpen()) return false;
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(connection.handle(), sql_.c_str(), static_cast<int>(sql_.size()), &raw, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        connection.captureError(rc);
        return false;
    }
    stmt_.reset(raw);
    return true;
}

void SqlStatement::finalize() { stmt_.reset(); }

int SqlStatement::indexOf(std::string_view name) const {
    if (!stmt_) return 0;
    // The copy supplies the terminating zero that SQLite expects and a string_view need not have.
    // An unknown name gives 0, which is no valid position, as they start at 1.
    return sqlite3_bind_parameter_index(stmt_.get(), std::string(name).c_str());
}

bool SqlStatement::bind(std::string_view name, const Value& value) {
    const int index = indexOf(name);
    return index > 0 && bind(index, value);
}

bool SqlStatement::bindText(std::string_view name, std::string_view text) {
    const int index = indexOf(name);
    if (index <= 0) return false;
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text need not live
    // until step().
    return sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

bool SqlStatement::bind(int position, const Value& value) {
    if (!stmt_) return false;
    sqlite3_stmt* s = stmt_.get();
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: rc = sqlite3_bind_null(s, position); break;
    case Value::Kind::Int: rc = sqlite3_bind_int64(s, position, value.intValue()); break;
    case Value::Kind::Uint: rc = sqlite3_bind_int64(s, position, value.uintValue()); break;
    case Value::Kind::Number: {
        const double d = value.numberValue();
        // The limit lies just below 2^53 (9007199254740992), so a whole double that passes is
        // exact and the cast loses nothing. 3.0 is bound as the integer 3, while 0.5, 1e16 and NaN
        // go the text way.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
            rc = sqlite3_bind_int64(s, position, static_cast<sqlite3_int64>(d));
        } else {
            const std::string text = rt::formatNumber(d);
            rc = sqlite3_bind_text(s, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    default: {
        const std::string text = value.toString();
        rc = sqlite3_bind_text(s, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
    return rc == SQLITE_OK;
}

int SqlStatement::step() { return stmt_ ? sqlite3_step(stmt_.get()) : SQLITE_MISUSE; }

void SqlStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_.get());
    // sqlite3_reset keeps the bindings. Clearing them makes a parameter that is not bound for the
    // next run NULL instead of a leftover value.
    sqlite3_clear_bindings(stmt_.get());
}

int SqlStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_.get()) : 0; }

std::string SqlStatement::columnName(int column) const {
    const char* name = stmt_ ? sqlite3_column_name(stmt_.get(), column) : nullptr;
    return name ? name : "";
}

Value SqlStatement::column(int column) const {
    if (!stmt_) return Value(nullptr);
    sqlite3_stmt* s = stmt_.get();
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_column_int64(s, column);
        // 2147483647 comes back as an int, 2147483648 as a double; beyond 2^53 that double may be
        // rounded.
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
            return Value(static_cast<std::int32_t>(i));
        }
        return Value(static_cast<double>(i));
    }
    case SQLITE_FLOAT: return Value(sqlite3_column_double(s, column));
    case SQLITE_NULL: return Value(nullptr);
    default: return Value(columnText(column));
    }
}

std::string SqlStatement::columnText(int column) const {
    if (!stmt_) return {};
    const auto* text = sqlite3_column_text(stmt_.get(), column);
    // The byte count must be asked after the text, because fetching the text may convert the
    // column to UTF-8 and change its length. Using the count also keeps zero bytes inside the
    // text.
    const int bytes = sqlite3_column_bytes(stmt_.get(), column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : std::string();
}

bool SqlStatement::columnIsNull(int column) const {
    return !stmt_ || sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

} // namespace game
