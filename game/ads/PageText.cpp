/*
 * Scans fetched HTML once, from left to right, for a title and a web link, and stops as soon as it
 * has both. readPage cuts out each tag, skips comments and the raw text of scripts and styles, and
 * passes the inside of an anchor to attribute. Titles and attribute values both go through
 * decodeEntities, which copies whatever it cannot decode. Broken markup never throws here: an
 * unclosed comment or tag ends the scan with what was found so far.
 */
#include "game/ads/PageText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/system/UrlOpener.h"

namespace game {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive search of an ASCII needle.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    // The needle must be given in lower case, since only the text is lowered. The size check also
    // covers an empty text.
    if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t j = 0;
        while (j < needle.size() && lower(text[i + j]) == needle[j]) ++j;
        if (j == needle.size()) return i;
    }
    return std::string_view::npos;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and values above the Unicode range become the replacement character, so the
    // output stays valid UTF-8.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example, 0xA9 becomes the bytes C2 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, 0x2026 becomes E2 80 A6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point of a numeric reference's digits ("38", "x26"), none when malformed.
std::optional<std::uint32_t> numericReference(std::string_view digits) {
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    // Eight digits are the most that surely fit: FFFFFFFF just fills 32 bits, so the sum below
    // cannot overflow.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return std::nullopt;
        // For "x26" this goes 2, then 2 * 16 + 6 = 38, the code of "&".
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    }
    return value;
}

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 8> NAMED{{
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}, {"copy", 0xA9}, {"hellip", 0x2026},
}};

// Where the raw text of an element that holds no markup ends (its closing tag), from `from`.
std::size_t rawTextEnd(std::string_view html, std::string_view closeTag, std::size_t from) {
    // Without a closing tag the raw text runs to the end of the page, so the caller's scan ends
    // there.
    const std::size_t end = findNoCase(html, closeTag, from);
    return end == std::string_view::npos ? html.size() : end;
}

// The value of attribute `name` in a tag's inside (between the tag name and '>'), if any.
std::optional<std::string> attribute(std::string_view inside, std::string_view name) {
    // Walks name and value pairs from the left; the first attribute with the wanted name wins. One
    // written without a value yields an empty string, not nullopt.
    std::size_t i = 0;
    while (i < inside.size()) {
        while (i < inside.size() && (isBlank(inside[i]) || inside[i] == '/')) ++i;
        const std::size_t nameStart = i;
        while (i < inside.size() && !isBlank(inside[i]) && inside[i] != '=' && inside[i] != '/') ++i;
        const std::string_view attrName = inside.substr(nameStart, i - nameStart);
        while (i < inside.size() && isBlank(inside[i])) ++i;
        std::string_view value;
        if (i < inside.size() && inside[i] == '=') {
            ++i;
            while (i < inside.size() && isBlank(inside[i])) ++i;
            if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
                const char quote = inside[i++];
                const std::size_t end = inside.find(quote, i);
                // A missing closing quote makes the value run to the end of the tag.
                const std::size_t stop = end == std::string_view::npos ? inside.size() : end;
                value = inside.substr(i, stop - i);
                i = stop == inside.size() ? stop : stop + 1;
            } else {
                const std::size_t start = i;
                while (i < inside.size() && !isBlank(inside[i])) ++i;
                value = inside.substr(start, i - start);
            }
        }
        // A leading "=" gives an empty name; its value has already been read past and is dropped.
        if (attrName.empty()) {
            if (i == nameStart) ++i; // a stray character: step over it
            continue;
        }
        // A match at 0 with equal lengths is a case-insensitive equality test: "HREF" matches
        // "href", but "hreflang" does not.
        if (findNoCase(attrName, name, 0) == 0 && attrName.size() == name.size()) return decodeEntities(value);
    }
    return std::nullopt;
}

std::string collapseBlanks(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    for (const char c : text) {
        if (isBlank(c)) {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing blanks vanish: "  a \n b " becomes "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

} // namespace

std::string decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        const std::size_t semi = text.find(';', i + 1);
        // The limit keeps a plain "&" from pairing with a distant semicolon; a body may have at
        // most 11 characters.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += text[i++];
            continue;
        }
        const std::string_view body = text.substr(i + 1, semi - i - 1);
        std::optional<std::uint32_t> cp;
        if (!body.empty() && body.front() == '#') {
            cp = numericReference(body.substr(1));
        } else {
            for (const auto& [name, value] : NAMED) {
                if (body == name) cp = value;
            }
        }
        // Only the "&" is copied, and scanning resumes right after it, so a reference starting
        // inside the rejected body is still found.
        if (!cp) {
            out += text[i++];
            continue;
        }
        appendUtf8(out, *cp);
        // Decoded output is not scanned again: "&amp;lt;" gives "&lt;", not "<".
        i = semi + 1;
    }
    return out;
}

PageText readPage(std::string_view html) {
    PageText page;
    bool haveTitle = false;
    bool haveLink = false;
    std::size_t i = 0;
    while (i < html.size() && !(haveTitle && haveLink)) {
        const std::size_t open = html.find('<', i);
        if (open == std::string_view::npos) break;
        // Skipping the whole comment keeps a title or link that is commented out from being taken.
        if (html.compare(open, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", open + 4);
            if (end == std::string_view::npos) break;
            i = end + 3;
            continue;
        }
        const std::size_t close = html.find('>', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view tag = html.substr(open + 1, close - open - 1);
        // The name ends at a blank or slash, so a closing tag such as "/a" has an empty name and
        // matches none of the cases below.
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && !isBlank(tag[nameEnd]) && tag[nameEnd] != '/') ++nameEnd;
        std::string name;
        for (std::size_t k = 0; k < nameEnd; ++k) name += lower(tag[k]);
        const std::string_view inside = tag.substr(nameEnd);
        i = close + 1;
        if (name == "script" || name == "style") {
            // Their text is not markup: a "<title>" written in a script is no title.
            const std::size_t end = rawTextEnd(html, name == "script" ? "</script" : "</style", i);
            // Stops in front of the closing tag, which the next round reads as a tag with an empty
            // name.
            i = end;
            continue;
        }
        if (name == "title") {
            const std::size_t end = rawTextEnd(html, "</title", i);
            // Even an empty first title counts; the text of later ones is skipped.
            if (!haveTitle) {
                // Decoding comes before collapsing, so a blank written as "&#10;" is folded too,
                // while "&nbsp;" becomes a two-byte character that isBlank does not match and
                // stays.
                page.title = trimmed(collapseBlanks(decodeEntities(html.substr(i, end - i))));
                haveTitle = true;
            }
            i = end;
            continue;
        }
        if (name == "a" && !haveLink) {
            if (auto href = attribute(inside, "href")) {
                std::string target = trimmed(*href);
                const bool web = findNoCase(target, "http://", 0) == 0 || findNoCase(target, "https://", 0) == 0;
                // A relative or unfit target leaves haveLink false, so the next anchor gets its
                // chance.
                if (web && rt::UrlOpener::isWebUrl(target)) {
                    page.link = std::move(target);
                    haveLink = true;
                }
            }
        }
    }
    return page;
}

} // namespace game
