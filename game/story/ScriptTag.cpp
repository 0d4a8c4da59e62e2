#include "game/story/ScriptTag.h"

#include "game/data/Value.h"
#include "runtime/system/Numbers.h"

namespace game {

std::string_view ScriptTag::after(std::string_view tag, std::string_view prefix) {
    const std::size_t at = tag.find(prefix);
    return at == std::string_view::npos ? std::string_view() : tag.substr(at + prefix.size());
}

std::int32_t ScriptTag::number(std::string_view tag, std::string_view prefix) {
    // The game's loose conversion: NaN (no number) and infinities read as 0.
    return rt::toInt32(Value(after(tag, prefix)).toNumber());
}

} // namespace game
