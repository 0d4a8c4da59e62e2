#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

// Collects library problems for one file and one symbol, each message naming all three:
//   clips/ui.json: symbol "Loading": children[2].keys[0].frame: 25 is past the last frame 18
class Problems {
public:
    Problems(std::vector<std::string>& out, std::string file, std::string symbol = {})
        : out_(out), file_(std::move(file)), symbol_(std::move(symbol)) {}

    void add(std::string_view field, std::string_view message);
    std::size_t count() const { return out_.size(); }
    const std::string& file() const { return file_; }
    const std::string& symbol() const { return symbol_; }
    Problems forSymbol(std::string symbol) const { return Problems(out_, file_, std::move(symbol)); }

private:
    std::vector<std::string>& out_;
    std::string file_;
    std::string symbol_;
};

// A short quotation of a JSON value for messages (long values are cut on a character boundary).
std::string quoteJson(const nlohmann::json& value);
// "name" with the quotes, for symbol and label names in messages.
std::string inQuotes(std::string_view text);

} // namespace rt
