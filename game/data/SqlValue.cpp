/*
 * Carries values between the game's Value and an rt::SqlStatement: bind() picks the SQL type from
 * the value's kind, and read() picks the kind from the column's type. The two are not exact
 * opposites: a Boolean or a fraction is bound as text, and read() does not parse a text back.
 */
#include "game/data/SqlValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/system/Numbers.h"

namespace game {

bool SqlValue::bind(rt::SqlStatement& statement, int position, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: return statement.bindNull(position);
    case Value::Kind::Int: return statement.bindInt(position, value.intValue());
    case Value::Kind::Uint: return statement.bindInt(position, value.uintValue());
    case Value::Kind::Number: {
        const double d = value.numberValue();
        // 7.0 is bound as the integer 7 and 7.5 as text. The finite check and the bound also keep
        // NaN and huge values away from the cast, which is undefined for them.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
            return statement.bindInt(position, static_cast<std::int64_t>(d));
        }
        return statement.bindText(position, rt::formatNumber(d));
    }
    default: return statement.bindText(position, value.toString());
    }
}

bool SqlValue::bind(rt::SqlStatement& statement, std::string_view name, const Value& value) {
    const int position = statement.parameterIndex(name);
    // Positions count from 1, so a lower result is taken as an unknown name and nothing is bound.
    return position > 0 && bind(statement, position, value);
}

Value SqlValue::read(const rt::SqlStatement& statement, int column) {
    switch (statement.columnType(column)) {
    case rt::SqlType::Integer: {
        const std::int64_t i = statement.columnInt(column);
        // Both ends of the 32-bit range are included; one step beyond, at 2147483648, the value
        // becomes a double.
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()) {
            return Value(static_cast<std::int32_t>(i));
        }
        return Value(static_cast<double>(i));
    }
    case rt::SqlType::Real: return Value(statement.columnReal(column));
    case rt::SqlType::Null: return Value(nullptr);
    default: return Value(statement.columnText(column));
    }
}

} // namespace game
