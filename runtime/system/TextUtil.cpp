/*
 * Escapes markup, and converts, checks, measures and cuts text held as UTF-8 or as code points.
 * Decoding, validating and cutting share one strict step that takes a code point or one bad
 * sequence and advances by at least a byte, so they agree on what is invalid and their loops end.
 * Nothing keeps state between calls.
 */
#include "runtime/system/TextUtil.h"

namespace rt {

// Each input character is looked at once, so the ampersands added here are not escaped again. Text
// that is already escaped does gain a second layer.
std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// Reads one code point at `i`; returns the bytes used (at least 1) and sets `ok`.
std::size_t readOne(std::string_view s, std::size_t i, char32_t& cp, bool& ok) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    ok = false;
    cp = kReplacementChar;
    if (b0 < 0x80) {
        cp = b0;
        ok = true;
        return 1;
    }
    std::size_t need;
    char32_t value;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms. For C3 A9 the value is
    // 3, then 3 * 64 + 41 = 233, U+00E9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        value = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;      // overlong
        if (b0 == 0xED) hi = 0x9F;      // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        value = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;      // overlong
        if (b0 == 0xF4) hi = 0x8F;      // above U+10FFFF
    } else {
        // A stray continuation byte, or a lead that UTF-8 never uses, is a bad sequence of one
        // byte.
        return 1;
    }
    std::size_t used = 1;
    // The byte that breaks a sequence is not consumed: E2 82 41 gives one bad sequence of two
    // bytes, and 41 is then read as "A".
    for (std::size_t k = 0; k < need; ++k) {
        if (i + used >= s.size()) return used;
        const auto b = static_cast<unsigned char>(s[i + used]);
        const unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
        if (b < l || b > h) return used; // the maximal valid prefix is one bad sequence
        value = (value << 6) | (b & 0x3F);
        ++used;
    }
    // Set only once the sequence is complete; until then cp holds the replacement character, so
    // callers can use it without testing ok.
    cp = value;
    ok = true;
    return used;
}

} // namespace

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Enough for any input, since each code point uses up at least one byte.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        bool ok;
        i += readOne(utf8, i, cp, ok);
        out += cp;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Done before the length is chosen, so the three-byte branch cannot write a surrogate.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementChar;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) appendUtf8(out, c);
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) { // most of what servers send
            ++i;
            continue;
        }
        char32_t cp;
        bool ok;
        i += readOne(utf8, i, cp, ok);
        if (!ok) return false;
    }
    return true;
}

std::string repairUtf8(std::string_view utf8) {
    if (isValidUtf8(utf8)) return std::string(utf8);
    return encodeUtf8(decodeUtf8(utf8));
}

std::size_t utf16Length(std::u32string_view text) {
    std::size_t n = 0;
    for (const char32_t c : text) n += utf16Units(c);
    return n;
}

// Goes through a full decode, so a bad sequence counts as one unit, as it does in cutUtf16.
std::size_t utf16Length(std::string_view utf8) { return utf16Length(decodeUtf8(utf8)); }

std::string cutUtf16(std::string_view utf8, std::size_t units) {
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        bool ok;
        const std::size_t used = readOne(utf8, i, cp, ok);
        n += utf16Units(cp);
        // Stops at the first code point that does not fit, even if a later one would. With a limit
        // of 2, "a" followed by U+1F600 counts 1, then 3, and only "a" is kept.
        if (n > units) break;
        if (ok) {
            out.append(utf8.substr(i, used));
        } else {
            // A single bad byte grows to three here, so the result can have more bytes than the
            // input.
            appendUtf8(out, kReplacementChar);
        }
        i += used;
    }
    return out;
}

std::size_t codePointIndexOfUtf16(std::u32string_view text, std::size_t unitIndex) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t next = units + utf16Units(text[i]);
        // For U+1F600 followed by "b", unit indexes 0 and 1 both give 0, and index 2 gives 1.
        if (next > unitIndex) return i;
        units = next;
    }
    return text.size();
}

std::size_t utf16IndexOfCodePoint(std::u32string_view text, std::size_t cpIndex) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size() && i < cpIndex; ++i) units += utf16Units(text[i]);
    return units;
}

} // namespace rt
