/*
 * Keeps an ordered list of name and value pairs and converts it from and to form text. Order and
 * repeated names survive both ways, and lookups scan the list for an exact match.
 */
#include "runtime/system/UrlVariables.h"

#include "runtime/system/UrlEncoding.h"

namespace rt {

std::optional<UrlVariables> UrlVariables::decode(std::string_view text, std::string* error) {
    const auto fail = [&](std::size_t piece, const char* why) -> std::optional<UrlVariables> {
        if (error) *error = "URL variables: piece " + std::to_string(piece) + " " + why;
        return std::nullopt;
    };
    UrlVariables vars;
    std::size_t piece = 0;
    std::size_t start = 0;
    // An empty text gives one empty part, which is skipped, so the result is an empty list and not
    // an error.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        // Counts non-empty pieces from 1, so the number in an error ignores stray "&" signs.
        ++piece;
        // Split before decoding, at the first "=": "a=b=c" gives the value "b=c", and an escaped
        // "=" does not split.
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) return fail(piece, "has no '='");
        auto name = urlDecode(part.substr(0, eq), true);
        auto value = urlDecode(part.substr(eq + 1), true);
        if (!name || !value) return fail(piece, "has a bad escape or is not UTF-8");
        if (name->empty()) return fail(piece, "has an empty name");
        vars.pairs_.push_back(Pair{std::move(*name), std::move(*value)});
    }
    return vars;
}

void UrlVariables::add(std::string name, std::string value) { pairs_.push_back(Pair{std::move(name), std::move(value)}); }

std::optional<std::string> UrlVariables::get(std::string_view name) const {
    for (const auto& p : pairs_) {
        if (p.name == name) return p.value;
    }
    return std::nullopt;
}

std::vector<std::string> UrlVariables::getAll(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& p : pairs_) {
        if (p.name == name) out.push_back(p.value);
    }
    return out;
}

std::string UrlVariables::encode() const {
    std::string out;
    for (const auto& p : pairs_) {
        // Works as a test for the first pair, since each pair writes at least "=".
        if (!out.empty()) out += '&';
        out += urlEncode(p.name);
        out += '=';
        out += urlEncode(p.value);
    }
    return out;
}

} // namespace rt
