#pragma once
// Reading one tag of a script cell. A handler knows a tag by whether it contains one of its
// prefixes anywhere, not only at its start, and reads what follows the first occurrence.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class ScriptTag {
public:
    static bool has(std::string_view tag, std::string_view prefix) { return tag.find(prefix) != std::string_view::npos; }
    // What follows the first occurrence of the prefix; "" when there is none.
    static std::string_view after(std::string_view tag, std::string_view prefix);
    // That text as a whole number; a text that is no number reads as 0.
    static std::int32_t number(std::string_view tag, std::string_view prefix);
};

} // namespace game
