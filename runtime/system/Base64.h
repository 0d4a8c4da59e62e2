#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Standard Base64 (RFC 4648 alphabet with "+" and "/"). Encoding always pads with "=".
std::string base64Encode(std::string_view bytes);

// Strict decoding: only the alphabet, no blanks or line breaks, and the unused bits of the last
// character must be zero, so every text has one meaning. The trailing "=" padding may be given
// in full or left out, never in part ("QQ=" fails, "QQ" and "QQ==" give "A"). nullopt on any
// other input.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace rt
