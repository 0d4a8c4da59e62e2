#include "runtime/system/UrlEncoding.h"

#include <algorithm>

#include "runtime/system/TextUtil.h"

namespace rt {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> urlDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    const std::string_view special = plusIsSpace ? std::string_view("%+") : std::string_view("%");
    for (std::size_t i = 0; i < text.size();) {
        // Plain runs are copied whole: a save travels as one value of a megabyte or more.
        const std::size_t stop = std::min(text.find_first_of(special, i), text.size());
        out.append(text.substr(i, stop - i));
        i = stop;
        if (i == text.size()) break;
        if (text[i] == '+') {
            out += ' ';
            ++i;
            continue;
        }
        if (text.size() - i < 3) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi << 4 | lo);
        i += 3;
    }
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

} // namespace rt
