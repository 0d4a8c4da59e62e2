#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Name/value pairs in the form encoding of server replies and query strings
// ("name=value&name2=value2"; "+" is a blank, %XX escapes bytes of UTF-8). Pairs keep their
// order; a name may appear more than once.
class UrlVariables {
public:
    struct Pair {
        std::string name;
        std::string value;
        bool operator==(const Pair&) const = default;
    };

    // Reports failure instead of guessing: a piece without "=", an empty name, a "%" without two
    // hex digits, or bytes that are not UTF-8 once decoded all fail the whole text. Empty
    // pieces ("a=1&&b=2", a trailing "&") are skipped; a value may contain "=" ("k=ab=="). The
    // reason goes to *error, without the text itself (replies may carry keys).
    static std::optional<UrlVariables> decode(std::string_view text, std::string* error = nullptr);

    void add(std::string name, std::string value);
    // The first value of the name.
    std::optional<std::string> get(std::string_view name) const;
    std::vector<std::string> getAll(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }
    const std::vector<Pair>& pairs() const { return pairs_; }
    bool empty() const { return pairs_.empty(); }

    // The pairs in order, each part percent-encoded (a blank as %20). For pairs with non-empty
    // names and UTF-8 text, decode(encode()) gives the same pairs.
    std::string encode() const;

private:
    std::vector<Pair> pairs_;
};

} // namespace rt
