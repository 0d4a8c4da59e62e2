#pragma once
// Store values as command-line text, both ways: JSON for scalars and untyped lists (a text
// that is no JSON is taken as a plain text), and a prefix for typed vectors: "vi:[1,2]",
// "vu:", "vn:", "vs:", "vb:", and "vvi:[[1],null]" ... for vectors of vectors. A missing key
// prints as "undefined".
#include <optional>
#include <string>
#include <string_view>

#include "game/data/Value.h"

namespace savetransfer {

// Nothing when a typed-vector prefix is followed by no JSON array.
std::optional<game::Value> parseValue(std::string_view text);
std::string printValue(const game::Value& value);

} // namespace savetransfer
