/*
 * Turns a store value into a type code and a text, and rebuilds the value from the two. Encoding
 * cleans each list element in the caller's value while writing it, and normalise() makes the same
 * changes without writing, so the two must stay in step. Decoding cuts the text at line feeds, and
 * for rows at tabs, then lets the code decide how each piece is converted. Since each element ends
 * with a separator, an empty list and a list holding one empty text stay distinct.
 */
#include "game/data/StoreCodec.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace game {

namespace {

using Kind = Value::Kind;

// The one place that pairs codes with kinds. codeOf() and vectorKindOf() search it in opposite
// directions, so each code and each kind may appear only once.
constexpr std::array<std::pair<std::string_view, Kind>, 10> kVectorCodes{{
    {"VI", Kind::VecInt},
    {"VUI", Kind::VecUint},
    {"VN", Kind::VecNumber},
    {"VS", Kind::VecString},
    {"VB", Kind::VecBool},
    {"VVI", Kind::VecVecInt},
    {"VVUI", Kind::VecVecUint},
    {"VVN", Kind::VecVecNumber},
    {"VVS", Kind::VecVecString},
    {"VVB", Kind::VecVecBool},
}};

// Puts in place what an element is written as. `element` is the element type of the typed
// vector holding it, or Undefined inside an untyped list or row.
void normaliseElement(Value& item, Kind element) {
    if (element != Kind::Undefined) {
        // Conversion comes first because it may itself yield NaN or the text "undefined", which
        // the next two lines then replace.
        if (item.kind() != element) item = Value::coerce(item, element);
        if (element == Kind::Number && std::isnan(item.numberValue())) item = Value(0.0);
        if (element == Kind::String && item.isString() && item.stringValue() == "undefined") item = Value("");
        return;
    }
    // Without an element type a NaN becomes the empty text, not 0 as in a vector of reals. A null
    // is not blank here and keeps its own text.
    const bool blank = item.isUndefined() || (item.kind() == Kind::Number && std::isnan(item.numberValue())) ||
                       (item.isString() && item.stringValue() == "undefined");
    if (blank) item = Value("");
}

std::string elementText(Value& item, Kind element) {
    normaliseElement(item, element);
    return item.toString();
}

void appendRow(std::string& out, Value& row) {
    const Kind element = row.elementKind();
    // The cells are changed in the row itself, so the caller's list ends up holding what was
    // written. An empty row adds just the line feed.
    for (Value& item : row.mutableItems()) {
        out += elementText(item, element);
        out += '\t';
    }
    out += '\n';
}

// Pieces of a text cut at `separator`, the last piece (after the final separator) dropped.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Text after the last separator is ignored: "a\nb\n" gives "a" and "b", "a\nb" gives only
        // "a", "\n" gives one empty piece and an empty text gives none.
        if (end == std::string_view::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

Value textOrBool(std::string_view piece) {
    // Only these exact spellings become Booleans, so a text element "true" in an untyped list also
    // comes back as a Boolean. Numbers stay texts.
    if (piece == "true") return Value(true);
    if (piece == "false") return Value(false);
    return Value(piece);
}

Value vectorElement(std::string_view piece, Kind element) {
    switch (element) {
    case Kind::String:
        // In a text vector the word "null" stands for a null element, so a real text "null" cannot
        // be told apart from it.
        if (piece == "null" || piece == "undefined") return Value(nullptr);
        return Value(piece);
    case Kind::Bool:
        if (piece == "true") return Value(true);
        if (piece == "false" || piece == "null" || piece == "undefined") return Value(false);
        return Value(Value(piece).toBool());
    default: return Value::coerce(Value(piece), element);
    }
}

Value decodeVector(std::string_view text, Kind kind) {
    Value out = Value::vector(kind);
    auto& items = out.mutableItems();
    // Relies on the order of Value::Kind: the vector kinds must come after all the scalar kinds.
    // For "VVI" the inner kind is VecInt and the element kind Int, so "1\t2\t\n3\t\n" becomes the
    // rows [1, 2] and [3].
    if (Value::elementKindOf(kind) >= Kind::VecInt) {
        const Kind inner = Value::elementKindOf(kind);
        const Kind element = Value::elementKindOf(inner);
        for (const std::string_view line : pieces(text, '\n')) {
            Value row = Value::vector(inner);
            for (const std::string_view piece : pieces(line, '\t')) row.mutableItems().push_back(vectorElement(piece, element));
            items.push_back(std::move(row));
        }
        return out;
    }
    for (const std::string_view piece : pieces(text, '\n')) items.push_back(vectorElement(piece, out.elementKind()));
    return out;
}

} // namespace

bool StoreCodec::isKnownCode(std::string_view code) {
    if (code == "P" || code == "A" || code == "AA") return true;
    return vectorKindOf(code) != Kind::Undefined;
}

std::string_view StoreCodec::codeOf(Kind kind) {
    if (kind == Kind::List) return "A";
    for (const auto& [code, k] : kVectorCodes) {
        if (k == kind) return code;
    }
    return "P";
}

Kind StoreCodec::vectorKindOf(std::string_view code) {
    for (const auto& [c, k] : kVectorCodes) {
        if (c == code) return k;
    }
    return Kind::Undefined;
}

void StoreCodec::normalise(Value& value) {
    if (!value.isList()) return;
    const bool vectors = value.isVectorOfVectors();
    const Kind element = value.elementKind();
    for (Value& item : value.mutableItems()) {
        if (vectors) {
            // A null inner vector is left alone, as in encode(); any other item of the wrong kind
            // is converted before its cells are visited.
            if (item.kind() != element && !item.isNull()) item = Value::coerce(item, element);
        }
        if (item.isList()) {
            const Kind inner = item.elementKind();
            for (Value& cell : item.mutableItems()) normaliseElement(cell, inner);
        } else if (!vectors) {
            normaliseElement(item, element);
        }
    }
}

EncodedValue StoreCodec::encode(Value& value) {
    EncodedValue out;
    if (!value.isList()) {
        out.code = "P";
        out.text = value.toString();
        return out;
    }
    if (value.isUntypedList()) {
        bool rows = false;
        // A single list among the elements makes the code "AA". Plain elements beside it are
        // written without a tab, so decode() returns them as empty rows: [5, [1, 2]] becomes
        // "5\n1\t2\t\n" and comes back as [[], ["1", "2"]].
        for (const Value& item : value.items()) rows = rows || item.isList();
        out.code = rows ? "AA" : "A";
        for (Value& item : value.mutableItems()) {
            if (item.isList()) {
                appendRow(out.text, item);
            } else {
                out.text += elementText(item, Kind::Undefined);
                out.text += '\n';
            }
        }
        return out;
    }
    out.code = std::string(codeOf(value.kind()));
    const Kind element = value.elementKind();
    for (Value& item : value.mutableItems()) {
        if (value.isVectorOfVectors()) {
            if (item.kind() != element && !item.isNull()) item = Value::coerce(item, element);
            if (item.isList()) {
                appendRow(out.text, item);
            } else {
                out.text += item.toString(); // a null inner vector: "null", read back as an empty row
                out.text += '\n';
            }
        } else {
            out.text += elementText(item, element);
            out.text += '\n';
        }
    }
    return out;
}

std::optional<Value> StoreCodec::decode(std::string_view code, std::string_view text) {
    if (code == "P") return textOrBool(text);
    if (code == "A") {
        Value out = Value::list();
        for (const std::string_view piece : pieces(text, '\n')) out.mutableItems().push_back(textOrBool(piece));
        return out;
    }
    if (code == "AA") {
        Value out = Value::list();
        for (const std::string_view line : pieces(text, '\n')) {
            Value row = Value::list();
            for (const std::string_view piece : pieces(line, '\t')) row.mutableItems().push_back(textOrBool(piece));
            out.mutableItems().push_back(std::move(row));
        }
        return out;
    }
    const Kind kind = vectorKindOf(code);
    // An unknown code gives nullopt rather than an empty value, so the caller can tell an
    // unreadable row from an empty list.
    if (kind == Kind::Undefined) return std::nullopt;
    return decodeVector(text, kind);
}

} // namespace game
