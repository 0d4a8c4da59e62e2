/*
 * Builds problem lines from file, symbol and field for a list the caller owns, and shortens quoted
 * values so that a long one cannot swamp its message.
 */
#include "runtime/library/Problems.h"

namespace rt {

void Problems::add(std::string_view field, std::string_view message) {
    std::string line = file_;
    if (!symbol_.empty()) line += ": symbol " + inQuotes(symbol_);
    if (!field.empty()) line += ": " + std::string(field);
    line += ": ";
    line += message;
    out_.push_back(std::move(line));
}

namespace {

std::string cut(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Never split a UTF-8 sequence: back off over continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "…";
}

} // namespace

std::string quoteJson(const nlohmann::json& value) {
    // The replace handler writes U+FFFD for invalid UTF-8; the default one would throw in the
    // middle of reporting a problem.
    return cut(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 60);
}

std::string inQuotes(std::string_view text) { return "\"" + cut(std::string(text), 80) + "\""; }

} // namespace rt
