/*
 * Converts, compares and edits dynamic values. kind_ tells where the content lies: scalars in
 * scalar_, the elements of lists and typed vectors in items_. toNumber() is the centre of the
 * loose conversions: toInt(), toUint() and the mixed comparisons go through it, and texts reach it
 * by way of textToNumber(). Typed vectors keep their element type because vector(), set() and
 * push() pass what they are given through coerce(), which calls back into those conversions and,
 * for inner vectors, into vector().
 */
#include "game/data/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "runtime/system/Numbers.h"

namespace game {

namespace {

// The const at() returns a reference to this for a missing element, so it has to outlive the call
// and must stay unchangeable.
const Value kUndefined;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] (digits [. digits] | . digits) [e [+-] digits], the whole text.
bool isDecimal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and
    // "+" fail.
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
        // An exponent mark needs digits of its own: "1e" and "1e+" are no numbers.
        if (expDigits == 0) return false;
    }
    // Anything left over spoils the whole text, so "12px" is refused instead of being read as 12.
    return i == t.size();
}

// Adds up in a double, so long texts do not wrap at 32 bits; beyond 2^53 the low digits are
// rounded. "1f" gives 1 * 16 + 15 = 31. One bad digit makes the whole text NaN.
double hexValue(std::string_view digits) {
    if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    for (const char c : digits) {
        int d = 0;
        if (isDigit(c)) d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::numeric_limits<double>::quiet_NaN();
        value = value * 16 + d;
    }
    return value;
}

double textToNumber(std::string_view raw) {
    const std::string_view t = trimmed(raw);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (t.empty()) return 0;
    // Only an unsigned prefix followed by something counts as hexadecimal: "-0x1f" and a bare "0x"
    // fall through to isDecimal() and end as NaN.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return hexValue(t.substr(2));
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    // Must come before from_chars, which would accept words such as "inf" and "nan" and would stop
    // quietly at the first character it cannot use.
    if (!isDecimal(t)) return nan;
    std::string_view body = t;
    bool negative = false;
    // from_chars takes no leading plus, so the sign is cut off here and put back at the end.
    // isDecimal() has made sure that body is not empty.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the platform gives infinity or zero.
        const bool tiny = body.find_first_of("eE") != std::string_view::npos &&
                          body[body.find_first_of("eE") + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return nan;
    }
    return negative ? -value : value;
}

bool isNumberKind(Value::Kind k) {
    return k == Value::Kind::Int || k == Value::Kind::Uint || k == Value::Kind::Number;
}

// The default element a vector grows with.
Value defaultElement(Value::Kind element) {
    // An int vector [1] resized to three elements becomes [1, 0, 0]; a text vector gets nulls
    // instead of empty texts.
    switch (element) {
    case Value::Kind::Int: return Value(std::int32_t{0});
    case Value::Kind::Uint: return Value(std::uint32_t{0});
    case Value::Kind::Number: return Value(0.0);
    case Value::Kind::Bool: return Value(false);
    case Value::Kind::Undefined: return Value();
    default: return Value(nullptr); // texts and inner vectors start as null
    }
}

} // namespace

Value Value::fromWide(long double v) {
    // Values outside the 32-bit int range become a real even if they would fit a uint: 3000000000
    // is stored as Number. Beyond 2^53 the real may be rounded.
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        return Value(static_cast<std::int32_t>(v));
    }
    return Value(static_cast<double>(v));
}

Value Value::list(std::initializer_list<Value> items) { return list(std::vector<Value>(items)); }

Value Value::list(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::List;
    v.items_ = std::move(items);
    return v;
}

// Takes off one level: VecVecInt gives VecInt, and that gives Int. The Undefined for all other
// kinds makes coerce() pass an untyped list's items through unchanged.
Value::Kind Value::elementKindOf(Kind k) {
    switch (k) {
    case Kind::VecInt: return Kind::Int;
    case Kind::VecUint: return Kind::Uint;
    case Kind::VecNumber: return Kind::Number;
    case Kind::VecString: return Kind::String;
    case Kind::VecBool: return Kind::Bool;
    case Kind::VecVecInt: return Kind::VecInt;
    case Kind::VecVecUint: return Kind::VecUint;
    case Kind::VecVecNumber: return Kind::VecNumber;
    case Kind::VecVecString: return Kind::VecString;
    case Kind::VecVecBool: return Kind::VecBool;
    default: return Kind::Undefined;
    }
}

Value Value::vector(Kind kind) {
    Value v;
    // Relies on the order of the enum, as isList(), isVector() and isVectorOfVectors() do: a new
    // kind has to be placed in the matching range.
    if (kind < Kind::VecInt) return v;
    v.kind_ = kind;
    return v;
}

Value Value::vector(Kind kind, std::initializer_list<Value> items) {
    return vector(kind, std::vector<Value>(items));
}

Value Value::vector(Kind kind, const std::vector<Value>& items) {
    Value v = vector(kind);
    if (!v.isVector()) return v;
    v.items_.reserve(items.size());
    // For a vector of vectors this recurses through coerce(): the untyped list [1, "2"] put into a
    // VecVecInt becomes the int vector [1, 2].
    for (const Value& item : items) v.items_.push_back(coerce(item, v.elementKind()));
    return v;
}

Value Value::intVector(const std::vector<std::int32_t>& items) {
    Value v = vector(Kind::VecInt);
    // The items already have the element type, so they are stored without coerce().
    for (const auto i : items) v.items_.emplace_back(i);
    return v;
}

Value Value::uintVector(const std::vector<std::uint32_t>& items) {
    Value v = vector(Kind::VecUint);
    for (const auto i : items) v.items_.emplace_back(i);
    return v;
}

Value Value::numberVector(const std::vector<double>& items) {
    Value v = vector(Kind::VecNumber);
    for (const auto i : items) v.items_.emplace_back(i);
    return v;
}

Value Value::stringVector(const std::vector<std::string>& items) {
    Value v = vector(Kind::VecString);
    for (const auto& i : items) v.items_.emplace_back(i);
    return v;
}

Value Value::boolVector(const std::vector<bool>& items) {
    Value v = vector(Kind::VecBool);
    for (const bool i : items) v.items_.emplace_back(i);
    return v;
}

Value Value::coerce(const Value& item, Kind element) {
    switch (element) {
    case Kind::Int: return Value(item.toInt());
    case Kind::Uint: return Value(item.toUint());
    case Kind::Number: return Value(item.toNumber());
    case Kind::Bool: return Value(item.toBool());
    // Keeps a missing text apart from the word "null", which toString() would give. Undefined is
    // stored as null too.
    case Kind::String: return item.isNull() ? Value(nullptr) : Value(item.toString());
    case Kind::VecInt:
    case Kind::VecUint:
    case Kind::VecNumber:
    case Kind::VecString:
    case Kind::VecBool:
        // An inner vector of the right type is copied as it is, any other list is converted
        // element by element, and a scalar becomes null, not a vector of one element.
        if (item.kind() == element) return item;
        if (item.isList()) return vector(element, item.items());
        return Value(nullptr);
    default: return item;
    }
}

double Value::toNumber() const {
    switch (kind_) {
    case Kind::Int: return intValue();
    case Kind::Uint: return uintValue();
    case Kind::Number: return numberValue();
    case Kind::Bool: return boolValue() ? 1 : 0;
    case Kind::String: return textToNumber(stringValue());
    case Kind::Undefined:
    case Kind::Null: return 0;
    default:
        // An empty list gives 0, like an empty text. A single element is converted in turn, so
        // [["7"]] gives 7, while [1, 2] gives NaN.
        if (items_.empty()) return 0;
        if (items_.size() == 1) return items_.front().toNumber();
        return std::numeric_limits<double>::quiet_NaN();
    }
}

std::int32_t Value::toInt() const {
    if (kind_ == Kind::Int) return intValue();
    // A uint above the int range wraps: 4294967295 becomes -1.
    return rt::toInt32(toNumber());
}

std::uint32_t Value::toUint() const {
    if (kind_ == Kind::Uint) return uintValue();
    return rt::toUint32(toNumber());
}

bool Value::toBool() const {
    switch (kind_) {
    case Kind::Int: return intValue() != 0;
    case Kind::Uint: return uintValue() != 0;
    case Kind::Number: return numberValue() != 0 && !std::isnan(numberValue());
    case Kind::Bool: return boolValue();
    // Looks at the length only, so "0" and "false" are true. A Boolean that has come back as text
    // cannot be read with toBool().
    case Kind::String: return !stringValue().empty();
    case Kind::Undefined:
    case Kind::Null: return false;
    // Lists are true even when empty.
    default: return true;
    }
}

std::string Value::toString() const {
    switch (kind_) {
    case Kind::Int: return std::to_string(intValue());
    case Kind::Uint: return std::to_string(uintValue());
    case Kind::Number: return rt::formatNumber(numberValue());
    case Kind::Bool: return boolValue() ? "true" : "false";
    case Kind::String: return stringValue();
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    default: {
        // As the platform joined an array: null and undefined elements give the empty text.
        std::string out;
        // Inner lists are joined with the same comma, so nesting is lost: [[1, 2], [3]] gives
        // "1,2,3". [1, null, 3] gives "1,,3".
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out += ',';
            if (!items_[i].isNull()) out += items_[i].toString();
        }
        return out;
    }
    }
}

const Value& Value::at(std::size_t index) const {
    // Scalars have no items, so each index on them ends here.
    if (index >= items_.size()) return kUndefined;
    return items_[index];
}

// Throws because the caller may write through the reference, and the shared undefined value must
// not be changed. Overloads go by constness: a mere read through a non-const Value comes here and
// throws as well.
Value& Value::at(std::size_t index) {
    if (index >= items_.size()) {
        throw std::out_of_range("Value::at: index " + std::to_string(index) + " past the end of a list of " +
                                std::to_string(items_.size()));
    }
    return items_[index];
}

void Value::set(std::size_t index, Value item) {
    if (!isList()) throw std::logic_error("Value::set: not a list");
    // Setting index 3 of the int vector [1] to 5 gives [1, 0, 0, 5]. The item is the function's
    // own copy, so it stays valid when growing moves the elements, even if it was taken from this
    // list.
    if (index >= items_.size()) resize(index + 1);
    items_[index] = isVector() ? coerce(item, elementKind()) : std::move(item);
}

void Value::push(Value item) {
    if (!isList()) throw std::logic_error("Value::push: not a list");
    items_.push_back(isVector() ? coerce(item, elementKind()) : std::move(item));
}

void Value::resize(std::size_t count) {
    if (!isList()) throw std::logic_error("Value::resize: not a list");
    // The default fills new places only; a smaller count drops the elements at the end.
    items_.resize(count, defaultElement(elementKind()));
}

// Reads items_ alone, as the three conversions after it do, so a scalar gives an empty result and
// not one element.
std::vector<std::int32_t> Value::toIntVector() const {
    std::vector<std::int32_t> out;
    out.reserve(items_.size());
    for (const Value& v : items_) out.push_back(v.toInt());
    return out;
}

std::vector<double> Value::toNumberVector() const {
    std::vector<double> out;
    out.reserve(items_.size());
    for (const Value& v : items_) out.push_back(v.toNumber());
    return out;
}

std::vector<std::string> Value::toStringVector() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    // A null element becomes the text "null" here, unlike in the joined text of toString(), where
    // it is empty.
    for (const Value& v : items_) out.push_back(v.toString());
    return out;
}

std::vector<bool> Value::toBoolVector() const {
    std::vector<bool> out;
    out.reserve(items_.size());
    for (const Value& v : items_) out.push_back(v.toBool());
    return out;
}

bool operator==(const Value& a, const Value& b) {
    // Comes before the comparison of kinds, which would tell an int 5 from a real 5.0. A double
    // holds every 32-bit int and uint exactly, so nothing is lost.
    if (isNumberKind(a.kind_) && isNumberKind(b.kind_)) {
        const double x = a.toNumber();
        const double y = b.toNumber();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // An untyped list therefore differs from a typed vector with the same elements.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: return true;
    case Value::Kind::String: return a.stringValue() == b.stringValue();
    case Value::Kind::Bool: return a.boolValue() == b.boolValue();
    // Compares the elements with this same operator, so the number and NaN rules also hold inside
    // nested lists.
    default: return a.items_ == b.items_;
    }
}

bool Value::looseEquals(const Value& a, const Value& b) {
    // Settled first, because null converts to 0 and would otherwise equal 0, false and "".
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // Keeps lists away from the number comparison at the end, where [5] would equal 5.
    if (a.isList() || b.isList()) return a == b;
    // Two texts are compared by their characters: "12" and "12.0" differ, though each equals the
    // number 12. NaN, which a text such as "abc" converts to, equals nothing in the final
    // comparison, not even another NaN.
    if (a.kind_ == Kind::String && b.kind_ == Kind::String) return a.stringValue() == b.stringValue();
    if (a.kind_ == Kind::Bool && b.kind_ == Kind::Bool) return a.boolValue() == b.boolValue();
    // Numbers, and a text or a Boolean against a number or the other: compared as numbers.
    return a.toNumber() == b.toNumber();
}

} // namespace game
