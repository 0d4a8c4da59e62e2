#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Percent-encodes every byte of a UTF-8 text except the unreserved characters of RFC 3986
// (A-Z a-z 0-9 - . _ ~), with upper-case hex digits: "猫 a" -> "%E7%8C%AB%20a".
std::string urlEncode(std::string_view text);
// The same, appended to out: a form of a megabyte is encoded into one buffer.
void appendUrlEncoded(std::string& out, std::string_view text);

// Undoes percent-encoding; with plusIsSpace (form encoding) "+" stands for a blank. nullopt
// when a "%" is not followed by two hex digits or the decoded bytes are not valid UTF-8.
std::optional<std::string> urlDecode(std::string_view text, bool plusIsSpace = false);

} // namespace rt
