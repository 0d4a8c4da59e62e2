#pragma once
// The dynamic value of the key-value store: what `so.data` holds under each key.
//
// A Value is a scalar (undefined, null, 32-bit int, 32-bit uint, real, text, Boolean), an
// untyped list, a typed vector of int, uint, real, text or Boolean, or a vector of such
// vectors. Copies are deep: a list copied out of `data` is a new list. Change a list in place
// through a reference (`auto& counts = so.data["cnt"]; counts.set(3, 5);`).
//
// Typed vectors keep their element type: set() and push() convert what they are given the
// way the platform's typed vectors did (3.7 into an int vector is 3, 5 into a text vector is
// "5"). Text vectors may hold null; vectors of vectors hold inner vectors of their type or
// null.
//
// Readers never rely on the kind of a scalar: after a restart numbers come back as text
// ("12"). Use the loose conversions toInt(), toNumber(), toBool() and toString().
#include <cstddef>
#include <cstdint>
#include <concepts>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

class Value {
public:
    enum class Kind : std::uint8_t {
        Undefined,
        Null,
        Int,
        Uint,
        Number,
        String,
        Bool,
        List, // untyped list
        VecInt,
        VecUint,
        VecNumber,
        VecString,
        VecBool,
        VecVecInt,
        VecVecUint,
        VecVecNumber,
        VecVecString,
        VecVecBool,
    };

    // Undefined, like a property that was never set.
    Value() = default;
    Value(std::nullptr_t) : kind_(Kind::Null) {}
    Value(std::int32_t v) : kind_(Kind::Int), scalar_(v) {}
    Value(std::uint32_t v) : kind_(Kind::Uint), scalar_(v) {}
    Value(double v) : kind_(Kind::Number), scalar_(v) {}
    Value(bool v) : kind_(Kind::Bool), scalar_(v) {}
    Value(std::string v) : kind_(Kind::String), scalar_(std::move(v)) {}
    Value(std::string_view v) : Value(std::string(v)) {}
    Value(const char* v) : Value(std::string(v ? v : "")) {}
    // Other integer types: an int when it fits, else a real.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::int32_t> && !std::same_as<T, std::uint32_t> &&
                 !std::same_as<T, char>)
    Value(T v) : Value(fromWide(static_cast<long double>(v))) {}

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    static Value list(std::initializer_list<Value> items = {});
    static Value list(std::vector<Value> items);
    // An empty typed vector (or vector of vectors) of the given kind; Undefined for a kind that
    // is no vector.
    static Value vector(Kind kind);
    // A typed vector of the kind filled with the items, each converted to the element type.
    static Value vector(Kind kind, std::initializer_list<Value> items);
    static Value vector(Kind kind, const std::vector<Value>& items);
    static Value intVector(const std::vector<std::int32_t>& items);
    static Value uintVector(const std::vector<std::uint32_t>& items);
    static Value numberVector(const std::vector<double>& items);
    static Value stringVector(const std::vector<std::string>& items);
    static Value boolVector(const std::vector<bool>& items);

    Kind kind() const { return kind_; }
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    // Null or undefined: the store deletes such a key at the next flush.
    bool isNull() const { return kind_ == Kind::Undefined || kind_ == Kind::Null; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Uint || kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isBool() const { return kind_ == Kind::Bool; }
    // An untyped list or any typed vector.
    bool isList() const { return kind_ >= Kind::List; }
    bool isUntypedList() const { return kind_ == Kind::List; }
    bool isVector() const { return kind_ >= Kind::VecInt; }
    bool isVectorOfVectors() const { return kind_ >= Kind::VecVecInt; }
    bool isScalar() const { return !isList(); }
    // What a vector's elements are: Int, Uint, Number, String, Bool, or a Vec kind for a vector
    // of vectors; Undefined for an untyped list and for scalars.
    Kind elementKind() const { return elementKindOf(kind_); }
    static Kind elementKindOf(Kind vectorKind);

    // Loose conversions, as the game's readers make them.
    // Number(): a text is read as a decimal number (blanks around it allowed, "" -> 0, "0x1f"
    // hexadecimal, anything else NaN); true 1, false 0; null and undefined 0; a list NaN unless
    // it has one element, which is converted.
    double toNumber() const;
    // int(): the real through rt::toInt32 (NaN -> 0, wraps modulo 2^32).
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    // Boolean(): a number other than 0 and NaN, a non-empty text, any list.
    bool toBool() const;
    // String(): numbers through rt::formatNumber, "true"/"false", "null", "undefined", lists as
    // their elements' texts joined by ",".
    std::string toString() const;

    // The scalar payloads, exactly (none of them converts). Precondition: the kind matches.
    std::int32_t intValue() const { return std::get<std::int32_t>(scalar_); }
    std::uint32_t uintValue() const { return std::get<std::uint32_t>(scalar_); }
    double numberValue() const { return std::get<double>(scalar_); }
    bool boolValue() const { return std::get<bool>(scalar_); }
    const std::string& stringValue() const { return std::get<std::string>(scalar_); }

    // Lists. size() is 0 for scalars. at() past the end of a list (or on a scalar) reads
    // undefined. The mutable at() throws std::out_of_range past the end; set() grows the list
    // (untyped lists with undefined, vectors with their element type's default).
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Value& at(std::size_t index) const;
    Value& at(std::size_t index);
    const Value& operator[](std::size_t index) const { return at(index); }
    Value& operator[](std::size_t index) { return at(index); }
    void set(std::size_t index, Value item);
    void push(Value item);
    void resize(std::size_t count);
    void clear() { items_.clear(); }
    const std::vector<Value>& items() const { return items_; }
    // Direct access for code that edits many elements; elements put in a typed vector this way
    // are converted to its element type when the store writes them.
    std::vector<Value>& mutableItems() { return items_; }

    // Typed copies of a list's elements, each loosely converted.
    std::vector<std::int32_t> toIntVector() const;
    std::vector<double> toNumberVector() const;
    std::vector<std::string> toStringVector() const;
    std::vector<bool> toBoolVector() const;

    // Converts a value to what an element of a vector of `elementKind` holds.
    static Value coerce(const Value& item, Kind elementKind);

    // Strict equality: the same kind and the same content, element by element (numbers of any
    // of the three number kinds are compared by value; NaN equals NaN so that a list is equal
    // to its own copy).
    friend bool operator==(const Value& a, const Value& b);
    // The game's "==" between two scalars: null equals undefined; values of one kind compare
    // directly; a text and a number compare as numbers; a Boolean counts as 1 or 0 against a
    // number or a text. So "12" == 12, "" == 0, "true" != true. A list only equals an equal
    // list (strict equality).
    static bool looseEquals(const Value& a, const Value& b);

private:
    static Value fromWide(long double v);

    Kind kind_ = Kind::Undefined;
    std::variant<std::monostate, std::int32_t, std::uint32_t, double, bool, std::string> scalar_;
    std::vector<Value> items_;
};

// The flat object of the store: key to value, kept sorted by key so that every walk over it
// (the flush, a dump) has one stable order.
using ValueMap = std::map<std::string, Value, std::less<>>;

} // namespace game
