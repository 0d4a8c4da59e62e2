/*
 * Converts store values to and from command-line text. Parsing looks for a typed-vector prefix
 * first and otherwise tries JSON, falling back to plain text; printing goes the other way and puts
 * a prefix only in front of the outermost vector. One prefix table serves both directions, so a
 * kind added there is both read and printed.
 */
#include "ValueText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace savetransfer {

namespace {

using game::Value;
using Kind = Value::Kind;
using Json = nlohmann::json;

// No prefix begins another one, so the order of the entries does not matter.
constexpr std::array<std::pair<std::string_view, Kind>, 10> kVectorPrefixes = {{
    {"vi:", Kind::VecInt},
    {"vu:", Kind::VecUint},
    {"vn:", Kind::VecNumber},
    {"vs:", Kind::VecString},
    {"vb:", Kind::VecBool},
    {"vvi:", Kind::VecVecInt},
    {"vvu:", Kind::VecVecUint},
    {"vvn:", Kind::VecVecNumber},
    {"vvs:", Kind::VecVecString},
    {"vvb:", Kind::VecVecBool},
}};

// Whole numbers take the first kind that holds them: up to 2147483647 Int, up to 4294967295 Uint,
// beyond that a double. So 3000000000 becomes Uint and 5000000000 a double.
Value fromJson(const Json& j) {
    if (j.is_null()) return Value::null();
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return Value(static_cast<std::int32_t>(u));
            }
            if (u <= std::numeric_limits<std::uint32_t>::max()) return Value(static_cast<std::uint32_t>(u));
            return Value(static_cast<double>(u));
        }
        // The parser stores literals without a minus sign as unsigned, so only the lower bound
        // needs a test here.
        const auto i = j.get<std::int64_t>();
        if (i >= std::numeric_limits<std::int32_t>::min()) return Value(static_cast<std::int32_t>(i));
        return Value(static_cast<double>(i));
    }
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    std::vector<Value> items;
    for (const auto& item : j) items.push_back(fromJson(item));
    return Value::list(std::move(items));
}

// For "vvi:[[1],null]" the element kind is VecInt, itself a vector kind, so [1] is built by
// recursion, while null goes through fromJson.
std::optional<Value> typedVector(Kind kind, const Json& j) {
    if (!j.is_array()) return std::nullopt;
    const Kind element = Value::elementKindOf(kind);
    std::vector<Value> items;
    for (const auto& item : j) {
        // A vector of vectors: each inner array becomes a vector of the inner type.
        if (item.is_array() && Value::elementKindOf(element) != Kind::Undefined) {
            auto inner = typedVector(element, item);
            if (!inner) return std::nullopt;
            items.push_back(std::move(*inner));
        } else {
            items.push_back(fromJson(item));
        }
    }
    return Value::vector(kind, items);
}

std::string_view prefixOf(Kind kind) {
    for (const auto& [prefix, k] : kVectorPrefixes) {
        if (k == kind) return prefix;
    }
    return "";
}

// Declared ahead because printPlain and printItems call each other for nested lists.
std::string printItems(const Value& value);

std::string printPlain(const Value& value) {
    switch (value.kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Bool: return value.boolValue() ? "true" : "false";
    // Invalid UTF-8 is replaced instead of making dump() throw. The opening quote also keeps a
    // text such as "vi:x" from being read back as a vector.
    case Kind::String: return Json(value.stringValue()).dump(-1, ' ', false, Json::error_handler_t::replace);
    case Kind::Int:
    case Kind::Uint:
    case Kind::Number: return value.toString();
    // An inner vector prints without a prefix; the outer one already fixes its type.
    default: return printItems(value);
    }
}

std::string printItems(const Value& value) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ",";
        out += printPlain(value.at(i));
    }
    return out + "]";
}

} // namespace

std::optional<Value> parseValue(std::string_view text) {
    for (const auto& [prefix, kind] : kVectorPrefixes) {
        if (text.substr(0, prefix.size()) != prefix) continue;
        const Json j = Json::parse(text.substr(prefix.size()), nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return typedVector(kind, j);
    }
    const Json j = Json::parse(text, nullptr, false);
    // Thus abc needs no quotes, but 12 is read as a number and needs JSON quotes to stay text.
    if (j.is_discarded()) return Value(std::string(text));
    return fromJson(j);
}

std::string printValue(const Value& value) {
    if (value.isVector()) return std::string(prefixOf(value.kind())) + printItems(value);
    return printPlain(value);
}

} // namespace savetransfer
