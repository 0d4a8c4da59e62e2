#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/system/Numbers.h"

namespace game {

// Small text helpers shared by the whole game. Texts are UTF-8; "none" is std::nullopt.
class Str {
public:
    static constexpr std::string_view VERSION = "1.1.0";

    using Text = std::optional<std::string_view>;

    // Inverted on purpose: true when the text has content, false for none and "". Callers
    // rely on this answer, so it stays.
    static bool isNullOrEmpty(Text text);
    static std::optional<std::string> emptyToNull(Text text);
    static std::string nullToEmpty(Text text);

    // Left to right, no overlap, replacement taken literally. An empty search changes nothing.
    static std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement);
    static std::string repeat(std::string_view text, std::uint32_t count);
    // Line-wise trim of white space, "|" and U+3000; with all, every such character goes.
    static std::string trim(std::string_view text, bool all = false);
    static std::vector<std::string> splitAndTrim(std::string_view text, std::string_view delimiter = ",", bool all = false);
    static std::string normalizeCRLF(std::string_view text, std::string_view replacement = "\n");
    static std::string trimLineBreaks(std::string_view text);
    static std::string halfToFull(std::string_view text);
    // Length in 16-bit units. An empty pad leaves the text as it is.
    static std::string padding(std::string_view text, std::uint32_t width, std::string_view pad = " ");
    static std::string zeroPadding(double number, std::uint32_t width);
    static std::string numberFormat(double number);
    // wallMs: milliseconds since 1970 UTC, shown in the local zone. Pattern letters: y M d
    // E a H h K k m s S, repeated for width; text in single quotes is literal ('' is a quote).
    static std::string dateFormat(std::int64_t wallMs, std::string_view pattern = "yyyy-MM-dd HH:mm:ss");
    static std::string secToTimeString(std::uint32_t seconds, std::string_view delimiter = ":", bool withHours = true,
                                       bool withSeconds = true);
    static std::string numToAlphabetFormat(double number);
    static std::uint32_t colorToUint(std::string_view text);
    static std::string uintToColor(std::uint32_t color);

    // Each "{i}" replaced by the text of the i-th value, for i = 0, 1, ... in turn.
    static std::string format(Text text, const std::vector<std::string>& values);
    template <class... Values>
    static std::string format(Text text, const Values&... values) {
        return format(text, std::vector<std::string>{toText(values)...});
    }

    // How format shows a value.
    static std::string toText(std::string_view value) { return std::string(value); }
    static std::string toText(const char* value) { return value ? std::string(value) : std::string("null"); }
    static std::string toText(const std::string& value) { return value; }
    static std::string toText(bool value) { return value ? "true" : "false"; }
    template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
    static std::string toText(N value) {
        return rt::formatNumber(static_cast<double>(value));
    }
};

} // namespace game
