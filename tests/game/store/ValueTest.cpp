// The loose conversions and comparisons that the store and its readers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/Value.h"

namespace game {
namespace {

using Kind = Value::Kind;

// Pins down how a Value converts, compares, grows and copies, which the store's encoding and
// change detection build on. Tables of cases drive the scalar conversions and loose equality; the
// other tests build lists and typed vectors step by step. Two comparisons are kept apart:
// looseEquals converts between scalar kinds, while == on lists tells numbers from texts.
TEST(ValueTest, ConvertsLikeTheGamesReaders) {
    struct Case {
        Value value;
        double number;
        std::int32_t integer;
        bool boolean;
        std::string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The integer is the number cut towards zero, with NaN giving 0, and it wraps at 32 bits:
    // 3000000000 - 4294967296 = -1294967296. Text that is not wholly numeric gives NaN yet is
    // still true, as with "12abc". Undefined prints as "undefined" alone but as nothing inside a
    // joined list, hence ",x".
    const Case cases[] = {
        {Value("12"), 12, 12, true, "12"},
        {Value(" 12 "), 12, 12, true, " 12 "},
        {Value(""), 0, 0, false, ""},
        {Value("-3.5"), -3.5, -3, true, "-3.5"},
        {Value("1e3"), 1000, 1000, true, "1e3"},
        {Value("0x1f"), 31, 31, true, "0x1f"},
        {Value("12abc"), nan, 0, true, "12abc"},
        {Value("true"), nan, 0, true, "true"},
        {Value(true), 1, 1, true, "true"},
        {Value(false), 0, 0, false, "false"},
        {Value(), 0, 0, false, "undefined"},
        {Value(nullptr), 0, 0, false, "null"},
        {Value(2.5), 2.5, 2, true, "2.5"},
        {Value(nan), nan, 0, false, "NaN"},
        {Value(4294967295u), 4294967295.0, -1, true, "4294967295"},
        {Value(3000000000.0), 3000000000.0, -1294967296, true, "3000000000"},
        {Value::list({1, "a", true}), nan, 0, true, "1,a,true"},
        {Value::list({Value(), "x"}), nan, 0, true, ",x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // NaN fails every equality check, even against itself, so it needs its own branch.
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(c.value.toNumber()));
        } else {
            EXPECT_EQ(c.value.toNumber(), c.number);
        }
        EXPECT_EQ(c.value.toInt(), c.integer);
        EXPECT_EQ(c.value.toBool(), c.boolean);
        EXPECT_EQ(c.value.toString(), c.text);
    }
}

TEST(ValueTest, LooseEqualityOfScalars) {
    struct Case {
        Value a, b;
        bool equal;
    };
    // The text "true" is not numeric, so it differs from true, which equals 1 and "1". Null and
    // undefined equal each other but not 0 or "", although both convert to the number 0; comparing
    // by toNumber alone would get these wrong.
    const Case cases[] = {
        {Value("12"), Value(12), true},      {Value(""), Value(0), true},
        {Value("12.0"), Value(12.0), true},  {Value("true"), Value(true), false},
        {Value(true), Value(1), true},       {Value(false), Value(""), true},
        {Value(true), Value("1"), true},     {Value("a"), Value("a"), true},
        {Value("a"), Value("b"), false},     {Value(nullptr), Value(), true},
        {Value(nullptr), Value(0), false},   {Value(), Value(""), false},
        {Value(3u), Value(3), true},         {Value(3), Value(3.5), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString() + " vs " + c.b.toString());
        EXPECT_EQ(Value::looseEquals(c.a, c.b), c.equal);
        // The swapped order must agree, since each pair is listed only once.
        EXPECT_EQ(Value::looseEquals(c.b, c.a), c.equal);
    }
}

TEST(ValueTest, ListsCompareStrictlyByKindAndContent) {
    EXPECT_EQ(Value::list({1, 2}), Value::list({1, 2.0}));
    EXPECT_NE(Value::list({1, 2}), Value::list({"1", "2"})); // came back as texts: written once more
    EXPECT_NE(Value::list({1, 2}), Value::intVector({1, 2}));
    EXPECT_NE(Value::list({1}), Value(1));
    // Even the loose comparison does not unwrap a list of one element.
    EXPECT_FALSE(Value::looseEquals(Value::list({1}), Value(1)));
}

TEST(ValueTest, TypedVectorsConvertWhatTheyAreGiven) {
    Value ints = Value::vector(Kind::VecInt);
    // Conversion happens on entry, so 3.7 is cut to 3 and undefined becomes 0.
    ints.push(3.7);
    ints.push("12");
    ints.push(Value());
    // Three elements are present, so writing index 5 grows the vector to six, and the gap at 3 and
    // 4 reads as 0.
    ints.set(5, -1);
    EXPECT_EQ(ints.toIntVector(), (std::vector<std::int32_t>{3, 12, 0, 0, 0, -1}));
    EXPECT_EQ(ints.at(1).kind(), Kind::Int);

    Value texts = Value::vector(Kind::VecString, {5, Value(nullptr), true});
    EXPECT_EQ(texts.at(0), Value("5"));
    // Null survives in a text vector and does not become the text "null".
    EXPECT_TRUE(texts.at(1).isNull());
    EXPECT_EQ(texts.at(2), Value("true"));

    Value bools = Value::vector(Kind::VecBool, {1, 0, "", "x"});
    EXPECT_EQ(bools.toBoolVector(), (std::vector<bool>{true, false, false, true}));

    Value table = Value::vector(Kind::VecVecNumber);
    // A plain list pushed into a table becomes a row of the table's inner kind, its "2.5"
    // converted along the way.
    table.push(Value::list({1, "2.5"}));
    EXPECT_EQ(table.at(0).kind(), Kind::VecNumber);
    EXPECT_EQ(table.at(0).toNumberVector(), (std::vector<double>{1, 2.5}));
    table.resize(2);
    // Rows added by resize are null, not empty vectors, so a reader has to allow for that.
    EXPECT_TRUE(table.at(1).isNull());
}

TEST(ValueTest, CopiesAreDeep) {
    Value original = Value::list({Value::intVector({1, 2}), Value::list({"a"})});
    Value copy = original;
    // Both nested containers are changed through the copy, since a shared inner list would show
    // only there.
    copy.at(0).set(0, 9);
    copy.at(1).push("b");
    EXPECT_EQ(original.at(0).at(0).toInt(), 1);
    EXPECT_EQ(original.at(1).size(), 1u);
    EXPECT_NE(original, copy);
}

TEST(ValueTest, ReadingPastTheEndGivesUndefinedAndWritingThrowsOrGrows) {
    Value list = Value::list({1});
    // The const reference selects the reading form of at, which gives undefined past the end; the
    // non-const form throws.
    const Value& constList = list;
    EXPECT_TRUE(constList.at(7).isUndefined());
    const Value five = 5;
    EXPECT_TRUE(five.at(0).isUndefined());
    EXPECT_THROW(list.at(7), std::out_of_range);
    // Index 3 on a one-element list makes its size 4, with undefined in the gap.
    list.set(3, "x");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(list.at(2).isUndefined());
    Value scalar = 5;
    // A scalar cannot grow. As std::out_of_range derives from std::logic_error, a handler for the
    // latter catches both failures.
    EXPECT_THROW(scalar.push(1), std::logic_error);
}

TEST(ValueTest, DataKeysAreKeptInKeyOrder) {
    ValueMap data;
    data["b"] = 1;
    data["System.PlayTimeSec"] = 2;
    data["a"] = 3;
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) keys.push_back(key);
    // Order goes by character code, not by insertion, so the capital S comes before "a".
    EXPECT_EQ(keys, (std::vector<std::string>{"System.PlayTimeSec", "a", "b"}));
}

} // namespace
} // namespace game
