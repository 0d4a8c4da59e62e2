// The texts and type codes of the rows, and what comes back from them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/StoreCodec.h"

namespace game {
namespace {

using Kind = Value::Kind;

// Checks how values turn into a row's text and type code, and what those two strings give back.
// The parameterised test sends a case through encode, compares both strings, then feeds them to
// decode. Encoding can lose information, so a case states the returned value separately from the
// one put in. The plain tests cover what encode changes in its argument, how decode reads
// hand-written texts, and which codes are accepted.
struct CodecCase {
    const char* name;
    Value value;
    std::string code;
    std::string text; // for "P" the scalar's text
    Value back;       // after a restart
};

class StoreCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(StoreCodecTest, EncodesAndDecodes) {
    const CodecCase& c = GetParam();
    // The parameter is const, while encode may rewrite the value it is given, so it works on a
    // copy.
    Value live = c.value;
    const EncodedValue encoded = StoreCodec::encode(live);
    EXPECT_EQ(encoded.code, c.code);
    EXPECT_EQ(encoded.text, c.text);
    // Only the two strings reach decode, so a scalar's kind can be lost: under "P" the number 12
    // returns as the text "12", while the text "false" returns as a boolean.
    const auto decoded = StoreCodec::decode(encoded.code, encoded.text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.back) << decoded->toString();
    // Equality does not settle the kind: ValueTest has a list holding 2 equal to one holding 2.0.
    EXPECT_EQ(decoded->kind(), c.back.kind());
}

// NaN is unequal to itself, so no case can expect it back; it returns as an empty text from a list
// and as 0 from a number vector.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A line feed ends an element and, in tables, a tab ends a cell. Rows {1, 2} and {} therefore give
// "1\t2\t\n" and then a bare "\n". Because these are terminators and not separators, an empty list
// ("") stays distinct from a list of one empty text ("\n"). Nothing is escaped, so "x\ny" returns
// as two elements. A scalar among rows is written without a tab, so 5 gives "5\n" and returns as
// an empty row.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, StoreCodecTest,
    ::testing::Values(
        CodecCase{"number", Value(12), "P", "12", Value("12")},
        CodecCase{"real", Value(0.1), "P", "0.1", Value("0.1")},
        CodecCase{"text", Value("a\tb\nc"), "P", "a\tb\nc", Value("a\tb\nc")},
        CodecCase{"boolean", Value(true), "P", "true", Value(true)},
        CodecCase{"textFalse", Value("false"), "P", "false", Value(false)},
        CodecCase{"list", Value::list({1, "a", true}), "A", "1\na\ntrue\n", Value::list({"1", "a", true})},
        CodecCase{"listNull", Value::list({Value(nullptr), Value(), kNaN, "undefined"}), "A", "null\n\n\n\n",
                  Value::list({"null", "", "", ""})},
        CodecCase{"listLineFeed", Value::list({"x\ny"}), "A", "x\ny\n", Value::list({"x", "y"})},
        CodecCase{"emptyList", Value::list(), "A", "", Value::list()},
        CodecCase{"rows", Value::list({Value::list({1, 2}), Value::list()}), "AA", "1\t2\t\n\n",
                  Value::list({Value::list({"1", "2"}), Value::list()})},
        CodecCase{"rowsWithScalar", Value::list({Value::list({true}), 5}), "AA", "true\t\n5\n",
                  Value::list({Value::list({true}), Value::list()})},
        CodecCase{"ints", Value::intVector({3, 0, -7}), "VI", "3\n0\n-7\n", Value::intVector({3, 0, -7})},
        CodecCase{"uints", Value::uintVector({4294967295u, 1}), "VUI", "4294967295\n1\n",
                  Value::uintVector({4294967295u, 1})},
        CodecCase{"reals", Value::vector(Kind::VecNumber, {0.5, kNaN, -2}), "VN", "0.5\n0\n-2\n",
                  Value::numberVector({0.5, 0, -2})},
        CodecCase{"texts", Value::vector(Kind::VecString, {"a", Value(nullptr), "undefined", ""}), "VS",
                  "a\nnull\n\n\n", Value::vector(Kind::VecString, {"a", Value(nullptr), "", ""})},
        CodecCase{"emptyTexts", Value::vector(Kind::VecString), "VS", "", Value::vector(Kind::VecString)},
        CodecCase{"bools", Value::boolVector({true, false}), "VB", "true\nfalse\n", Value::boolVector({true, false})},
        CodecCase{"intTable", Value::vector(Kind::VecVecInt, {Value::intVector({1, 2}), Value::intVector({})}),
                  "VVI", "1\t2\t\n\n", Value::vector(Kind::VecVecInt, {Value::intVector({1, 2}), Value::intVector({})})},
        CodecCase{"uintTable", Value::vector(Kind::VecVecUint, {Value::uintVector({7})}), "VVUI", "7\t\n",
                  Value::vector(Kind::VecVecUint, {Value::uintVector({7})})},
        CodecCase{"realTable", Value::vector(Kind::VecVecNumber, {Value::numberVector({1.25, kNaN})}), "VVN",
                  "1.25\t0\t\n", Value::vector(Kind::VecVecNumber, {Value::numberVector({1.25, 0})})},
        CodecCase{"textTable", Value::vector(Kind::VecVecString, {Value::vector(Kind::VecString, {"x", Value(nullptr)})}),
                  "VVS", "x\tnull\t\n", Value::vector(Kind::VecVecString, {Value::vector(Kind::VecString, {"x", Value(nullptr)})})},
        CodecCase{"boolTable", Value::vector(Kind::VecVecBool, {Value::boolVector({false, true})}), "VVB",
                  "false\ttrue\t\n", Value::vector(Kind::VecVecBool, {Value::boolVector({false, true})})}),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.name); });

TEST(StoreCodecNormalisation, PutsWhatWasWrittenIntoTheLiveList) {
    // Without this every flush would find these lists changed and write them again.
    Value live = Value::list({Value(), kNaN, "undefined", 4});
    // The result is dropped on purpose; the change to the argument is what counts here.
    StoreCodec::encode(live);
    EXPECT_EQ(live, Value::list({"", "", "", 4}));

    Value reals = Value::vector(Kind::VecNumber, {kNaN});
    StoreCodec::encode(reals);
    // In a number vector the replacement is 0, not the empty text a plain list gets.
    EXPECT_EQ(reals, Value::numberVector({0}));

    Value ints = Value::vector(Kind::VecInt);
    // Going through mutableItems leaves the text "8" unconverted, unlike push; encode has to turn
    // it into an Int in the live vector too.
    ints.mutableItems().push_back(Value("8")); // put in around the conversion
    EXPECT_EQ(StoreCodec::encode(ints).text, "8\n");
    EXPECT_EQ(ints.at(0).kind(), Kind::Int);
}

TEST(StoreCodecDecoding, VectorsReadTheirTextsLikeThePlatformDid) {
    // A boolean vector does not follow toBool, under which a non-empty text such as "x" is true.
    EXPECT_EQ(*StoreCodec::decode("VB", "null\nundefined\ntrue\n"), Value::boolVector({false, false, true}));
    EXPECT_EQ(*StoreCodec::decode("VI", "\nabc\n12\n"), Value::intVector({0, 0, 12}));
    // In a text vector both "undefined" and "null" read as null, whereas a plain list keeps "null"
    // as a text.
    EXPECT_EQ(*StoreCodec::decode("VS", "undefined\n"), Value::vector(Kind::VecString, {Value(nullptr)}));
    // A text that does not end with its terminator loses the unterminated piece.
    EXPECT_EQ(*StoreCodec::decode("A", "a\nb"), Value::list({"a"}));
}

TEST(StoreCodecDecoding, KnowsExactlyTheThirteenCodes) {
    for (const char* code : {"P", "A", "AA", "VI", "VUI", "VN", "VS", "VB", "VVI", "VVUI", "VVN", "VVS", "VVB"}) {
        EXPECT_TRUE(StoreCodec::isKnownCode(code)) << code;
    }
    // Near misses: codes are case-sensitive, a bare prefix is not enough, and nesting stops at two
    // levels. Decode answers these with an empty optional.
    for (const char* code : {"", "p", "V", "VVV", "AAA", "VU"}) {
        EXPECT_FALSE(StoreCodec::isKnownCode(code)) << code;
        EXPECT_FALSE(StoreCodec::decode(code, "x\n").has_value()) << code;
    }
}

} // namespace
} // namespace game
