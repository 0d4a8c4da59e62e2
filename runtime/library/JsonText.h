#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

// Parses a library file. Stricter than plain JSON where a silent reading would lose data:
// a key repeated in one object (nlohmann would keep only the last) and nesting deeper than
// kMaxDepth are errors. On failure `error` says what and where.
class JsonText {
public:
    static constexpr int kMaxDepth = 32;
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
};

} // namespace rt
