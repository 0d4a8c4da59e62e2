// Editor text fields built from their library entries, and entries with bad fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/library/TextFieldKind.h"
#include "runtime/display/TextField.h"
#include "support/RuntimeFixture.h"

namespace rt::test {
namespace {

using TextFieldKindTest = rt::test::RuntimeFixture;

TEST_F(TextFieldKindTest, EntryGivesTheBoxStyleInputModeAndGround) {
    const auto field = makeEditorTextField(nlohmann::json::parse(R"({
        "kind": "text", "width": 310, "height": 52, "text": "初期", "size": 36, "color": "#12AB9f",
        "bold": true, "align": "right", "input": true, "maxChars": 0, "border": "#3A78C8", "background": "#F2F6FC"})"));
    EXPECT_DOUBLE_EQ(field->boxWidth(), 310);
    EXPECT_DOUBLE_EQ(field->boxHeight(), 52);
    EXPECT_EQ(field->text(), "初期");
    const rt::ResolvedStyle style = field->resolvedDefaultStyle();
    EXPECT_DOUBLE_EQ(style.size, 36);
    // Hex digits are taken in either case: "#12AB9f" in the entry gives 0x12AB9F.
    EXPECT_EQ(style.color, 0x12AB9Fu);
    EXPECT_TRUE(style.bold);
    EXPECT_EQ(style.align, rt::TextAlign::Right);
    EXPECT_EQ(field->type(), rt::TextFieldType::Input);
    EXPECT_EQ(field->maxChars(), 0);
    // The entry has no separate switch for the border or the background: giving a colour turns it
    // on as well as setting it.
    EXPECT_TRUE(field->border);
    EXPECT_EQ(field->borderColor, 0x3A78C8u);
    EXPECT_TRUE(field->background);
    EXPECT_EQ(field->backgroundColor, 0xF2F6FCu);
    // A valid entry must log nothing about text fields, so a known field that is wrongly reported
    // as unknown is caught here.
    EXPECT_FALSE(logged("text field"));

    // With the kind alone, the field shows the defaults for whatever the entry leaves out.
    const auto plain = makeEditorTextField(nlohmann::json::parse(R"({"kind": "text"})"));
    EXPECT_EQ(plain->type(), rt::TextFieldType::Dynamic);
    EXPECT_FALSE(plain->border);
    EXPECT_FALSE(plain->background);
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(plain->autoSize(), rt::TextAutoSize::None);

    // A number that grows to the right of a fixed left edge.
    const auto sized =
        makeEditorTextField(nlohmann::json::parse(R"({"kind": "text", "width": 10, "text": "1030", "autoSize": "left"})"));
    EXPECT_EQ(sized->autoSize(), rt::TextAutoSize::Left);
    // The given width of 10 is not kept: the box takes the measured text width plus 4. Its x stays
    // at 0, so the growth goes to the right.
    EXPECT_DOUBLE_EQ(sized->boxWidth(), sized->textWidth() + 4);
    EXPECT_DOUBLE_EQ(sized->box().x, 0);
}

TEST_F(TextFieldKindTest, BadFieldsAreLoggedAndLeftAtTheirDefaults) {
    struct Case {
        const char* entry;
        const char* logged;
    };
    // An entry has one fault, so the message can be tied to it. The last one is not even an
    // object, and a usable field is still expected.
    for (const Case& c : {Case{R"({"kind": "text", "width": "wide"})", "\"width\" must be a number"},
                          Case{R"({"kind": "text", "color": "red"})", "\"color\" must be a colour"},
                          Case{R"({"kind": "text", "color": "#12345G"})", "\"color\" must be a colour"},
                          Case{R"({"kind": "text", "border": 3})", "\"border\" must be a text"},
                          Case{R"({"kind": "text", "input": 1})", "\"input\" must be true or false"},
                          Case{R"({"kind": "text", "align": "middle"})", "\"align\" must be left, center or right"},
                          Case{R"({"kind": "text", "autoSize": "grow"})", "\"autoSize\" must be none, left, center or right"},
                          Case{R"({"kind": "text", "font": "x"})", "unknown field \"font\""},
                          Case{R"([1, 2])", "not an object"}}) {
        SCOPED_TRACE(c.entry);
        // Lines from the entry before would otherwise satisfy the check for this one.
        logLines.clear();
        const auto field = makeEditorTextField(nlohmann::json::parse(c.entry));
        ASSERT_TRUE(field);
        EXPECT_TRUE(logged(c.logged));
        // The same defaults are checked for each entry: "wide" must leave the width at 100, not
        // turn it into 0, and a border of 3 must not switch the border on.
        EXPECT_DOUBLE_EQ(field->boxWidth(), 100);
        EXPECT_EQ(field->type(), rt::TextFieldType::Dynamic);
        EXPECT_FALSE(field->border);
        // A colour that cannot be read leaves the text black. This covers "red" as well as
        // "#12345G", where just the last digit is wrong and the valid ones before it must not be
        // used.
        EXPECT_EQ(field->resolvedDefaultStyle().color, 0x000000u);
    }
}

} // namespace
} // namespace rt::test
