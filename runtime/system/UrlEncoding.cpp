/*
 * Percent-encodes and decodes text, copying runs of ordinary characters in one append. Encoding
 * looks each byte up in a table built at compile time, so every byte of a non-ASCII character gets
 * its own escape. Decoding reverses this and checks the UTF-8 of the whole result last.
 */
#include "runtime/system/UrlEncoding.h"

#include <array>

#include "runtime/system/TextUtil.h"

namespace rt {

namespace {

constexpr std::array<bool, 256> makeUnreserved() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                             (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    }
    return table;
}

constexpr auto kUnreserved = makeUnreserved();

// char may be signed; without the cast, bytes from 0x80 up would become huge indexes.
bool isUnreserved(char c) { return kUnreserved[static_cast<unsigned char>(c)]; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

void appendUrlEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size();) {
        // Plain runs are copied whole: an upload carries a megabyte of Base64 text.
        std::size_t stop = i;
        while (stop < text.size() && isUnreserved(text[stop])) ++stop;
        out.append(text.data() + i, stop - i);
        if (stop == text.size()) break;
        const auto c = static_cast<unsigned char>(text[stop]);
        // The high half comes first: 0xE7 gives "E" (14), then "7".
        const char escape[3] = {'%', kHex[c >> 4], kHex[c & 15]};
        out.append(escape, 3);
        i = stop + 1;
    }
}

std::string urlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendUrlEncoded(out, text);
    return out;
}

std::optional<std::string> urlDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    const auto special = [plusIsSpace](char c) { return c == '%' || (plusIsSpace && c == '+'); };
    for (std::size_t i = 0; i < text.size();) {
        // Plain runs are copied whole: a save travels as one value of a megabyte or more.
        std::size_t stop = i;
        while (stop < text.size() && !special(text[stop])) ++stop;
        out.append(text.data() + i, stop - i);
        i = stop;
        if (i == text.size()) break;
        // Reached only with plusIsSpace; otherwise "+" is not special and was copied with the run
        // above.
        if (text[i] == '+') {
            out += ' ';
            ++i;
            continue;
        }
        // The "%" and both digits must still be there, so a text ending in "%4" is refused before
        // text[i + 2] is read.
        if (text.size() - i < 3) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi << 4 | lo);
        i += 3;
    }
    // Checked at the end because one character can be spread over several escapes.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

} // namespace rt
