#pragma once
// How a value of the store becomes the text and type code of its row, and back.
//
// Codes: "P" scalar; "A" untyped list without lists; "AA" untyped list with a list among its
// elements (rows); "VI", "VUI", "VN", "VS", "VB" typed vectors; "VVI" ... "VVB" vectors of
// them. A list is its elements' texts, each followed by a line feed; a row is its elements'
// texts, each followed by a tab. Nothing is escaped: an element holding a line feed or a tab
// comes back split.
#include <optional>
#include <string>
#include <string_view>

#include "game/data/Value.h"

namespace game {

struct EncodedValue {
    std::string code;
    // For "P" the scalar itself (bound with its own kind); for lists the encoded text.
    std::string text;
};

class StoreCodec {
public:
    // The code and text of a value. Lists are normalised in place first: an element that is
    // undefined, NaN or the text "undefined" becomes the empty text (0 in a vector of reals),
    // and every element of a typed vector is converted to its element type, so that the live
    // list equals what was written and the next flush finds nothing to write.
    static EncodedValue encode(Value& value);
    // Only the normalisation of encode(), without building the text.
    static void normalise(Value& value);
    // The value a row holds. Scalars come back as texts ("12"), "true" and "false" as Booleans;
    // typed vectors with their element types. nullopt for a code that is none of the thirteen.
    static std::optional<Value> decode(std::string_view code, std::string_view text);

    static bool isKnownCode(std::string_view code);
    // The code of a list kind; "P" for scalars.
    static std::string_view codeOf(Value::Kind kind);
    // The vector kind of a code; Undefined for "P", "A", "AA" and unknown codes.
    static Value::Kind vectorKindOf(std::string_view code);
};

} // namespace game
