#pragma once
// How the store's values meet SQL: the rules by which a Value is bound as a parameter and a
// column is read back as a Value.
#include <string_view>

#include "game/data/Value.h"
#include "runtime/sql/SqlStatement.h"

namespace game {

class SqlValue {
public:
    // A number is bound as a number when it is an integer and as its shortest decimal text
    // otherwise (SQLite would keep only 15 digits of a real in a TEXT column), a Boolean as
    // "true" or "false", null and undefined as NULL, a list as its text. False when the
    // statement has no such parameter or refuses the value.
    static bool bind(rt::SqlStatement& statement, int position, const Value& value);
    static bool bind(rt::SqlStatement& statement, std::string_view name, const Value& value);

    // A column of the current row: integers as int (or a real when they do not fit), reals,
    // texts, NULL as null.
    static Value read(const rt::SqlStatement& statement, int column);
};

} // namespace game
