#pragma once
// UTF-8 / UTF-16 helpers. The game counts text lengths in 16-bit units (its character caps and
// cuts are given in them); our strings are UTF-8, so lengths and cuts go through these.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

constexpr char32_t kReplacementChar = 0xFFFD;

// Escapes & < > " ' so that player or file text can be put inside markup as plain text.
std::string escapeMarkup(std::string_view text);

// Decodes UTF-8; each invalid sequence (bad lead, truncated, overlong, surrogate, above
// U+10FFFF) becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
// Encodes code points; surrogates and values above U+10FFFF become U+FFFD.
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

bool isValidUtf8(std::string_view utf8);
// The text with every invalid sequence replaced by U+FFFD (unchanged when valid).
std::string repairUtf8(std::string_view utf8);

// 16-bit units a code point takes (2 above U+FFFF).
inline std::size_t utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }
std::size_t utf16Length(std::string_view utf8);
std::size_t utf16Length(std::u32string_view text);
// The longest prefix of at most `units` 16-bit units. A surrogate pair that would be split is
// left out whole; invalid bytes count as U+FFFD and come out repaired.
std::string cutUtf16(std::string_view utf8, std::size_t units);

// Code point index of a 16-bit unit index (an index inside a pair rounds down to the pair's
// start); indexes past the end give the length.
std::size_t codePointIndexOfUtf16(std::u32string_view text, std::size_t unitIndex);
std::size_t utf16IndexOfCodePoint(std::u32string_view text, std::size_t cpIndex);

} // namespace rt
