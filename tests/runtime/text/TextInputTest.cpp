#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/system/MemoryClipboard.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

// The name entry: an input field on the stage, driven through the real dispatcher.
class InputTest : public test::RuntimeFixture {
protected:
    InputTest() : input(stage()) {
        rt().setService<TextMeasurer>(std::make_shared<FixedMeasurer>());
        field = make<TextField>();
        field->setType(TextFieldType::Input);
        field->setBoxSize(200, 40);
        field->setPosition(100, 100);
        stage().addChild(field);
        field->addListener(EventType::TextChange, [this](Event& e) {
            ++changes;
            EXPECT_EQ(e.target.get(), field.get());
        });
        field->addListener(EventType::FocusIn, [this](Event&) { seenFocusOnFocusIn = field->hasFocus(); });
    }
    void pressField() {
        input.pointerDown({150, 110});
        input.pointerUp({150, 110});
    }
    InputDispatcher input;
    std::shared_ptr<TextField> field;
    int changes = 0;
    bool seenFocusOnFocusIn = false;
};

TEST_F(InputTest, TypingEditingAndFocus) {
    field->setText("主人");
    EXPECT_FALSE(field->caretRect());
    pressField();
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(seenFocusOnFocusIn);
    EXPECT_EQ(stage().focus(), field);
    EXPECT_EQ(field->caretIndex(), 2); // the caret starts at the end
    ASSERT_TRUE(field->caretRect());
    EXPECT_EQ(field->caretRect()->x, 2 + 40);

    field->setText(""); // as the name entry clears its placeholder
    input.textInput("ab");
    input.textInput("あ"); // committed IME text
    EXPECT_EQ(field->text(), "abあ");
    EXPECT_EQ(field->caretIndex(), 3);
    input.keyDown(Key::Left);
    input.keyDown(Key::Backspace);
    EXPECT_EQ(field->text(), "aあ");
    EXPECT_EQ(field->caretIndex(), 1);
    input.keyDown(Key::Home);
    input.keyDown(Key::Delete);
    EXPECT_EQ(field->text(), "あ");
    input.keyDown(Key::Backspace); // nothing before the caret
    EXPECT_EQ(field->text(), "あ");
    input.keyDown(Key::End);
    input.keyDown(Key::Right);
    EXPECT_EQ(field->caretIndex(), 1);
    input.keyDown(Key::Enter); // single line: no break
    EXPECT_EQ(field->text(), "あ");
    EXPECT_EQ(changes, 4);

    input.pointerDown({5, 5}); // elsewhere: the keyboard closes
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(field->caretRect());
    input.textInput("x"); // nobody has the keyboard
    EXPECT_EQ(field->text(), "あ");
}

TEST_F(InputTest, PasteAndMaxChars) {
    auto clipboard = std::make_shared<MemoryClipboard>();
    rt().setService<Clipboard>(clipboard);
    clipboard->set("xy\r\nz\x01");
    pressField();
    input.keyDown(Key::Paste);
    EXPECT_EQ(field->text(), "xyz"); // line breaks and controls dropped in one line
    field->setMaxChars(6);
    input.textInput("1234");
    EXPECT_EQ(field->text(), "xyz123");
    input.textInput("5");
    EXPECT_EQ(field->text(), "xyz123");
    input.keyDown(Key::Backspace);
    clipboard->set("\U0001F600\U0001F600"); // one pair fits in the one unit left? no: kept whole
    input.keyDown(Key::Paste);
    EXPECT_EQ(field->text(), "xyz12");
    EXPECT_EQ(field->length(), 5);
    input.textInput("\U0001F600");
    EXPECT_EQ(field->text(), "xyz12");
    input.keyDown(Key::Backspace);
    input.textInput("\U0001F600");
    EXPECT_EQ(field->text(), "xyz1\U0001F600");
    EXPECT_EQ(field->length(), 6);
}

TEST_F(InputTest, PasteWithoutClipboardIsLoggedAndIgnored) {
    pressField();
    input.keyDown(Key::Paste);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(logged("no clipboard"));
    EXPECT_EQ(changes, 0);
}

TEST_F(InputTest, MultilineTakesEnterAndTypedTextKeepsTheStyleBeforeTheCaret) {
    field->setMultiline(true);
    field->setMarkup("<font color='#ff0000'>r</font>");
    pressField();
    input.keyDown(Key::Enter);
    input.textInput("s");
    EXPECT_EQ(field->text(), "r\rs");
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_EQ(field->styleAt(2).color, 0xff0000u);
    EXPECT_EQ(field->caretRect()->y, 2 + 20);
}

TEST_F(InputTest, DynamicFieldsTakeNoKeyboard) {
    field->setType(TextFieldType::Dynamic);
    field->setText("fixed");
    pressField();
    EXPECT_FALSE(field->hasFocus());
    field->typeText("x");
    EXPECT_EQ(field->text(), "fixed");
}

// A field turned into an input takes each key once however often it is made one, back and forth;
// one made an input after the game listened to its focus says so, as that listener runs first.
TEST_F(InputTest, TurningAFieldIntoAnInputTakesEachKeyOnce) {
    field->setType(TextFieldType::Dynamic);
    field->setType(TextFieldType::Input);
    field->setType(TextFieldType::Input);
    pressField();
    input.textInput("a");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(changes, 1);

    auto late = make<TextField>();
    late->addListener(EventType::FocusIn, [](Event&) {});
    EXPECT_FALSE(logged("became an input"));
    late->setType(TextFieldType::Input);
    EXPECT_TRUE(logged("a listener added before the field became an input"));
}

} // namespace
// The name entry's ends: a press on anything that takes no keyboard blurs (a button too), Enter
// in one line stays out of the text and keeps the keyboard until the game releases it, and a
// field taken off the stage keeps the focus until the next key, which it then never gets.
TEST_F(InputTest, FocusEndsByAPressOffTheFieldByReleaseOrAtTheNextKeyOnceRemoved) {
    auto button = make<Container>();
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 300, 100, 100);
    stage().addChild(button);
    std::vector<std::string> seen;
    field->addListener(EventType::FocusOut, [&](Event& e) {
        seen.push_back("out@" + std::to_string(static_cast<int>(e.stagePos.y)));
    });

    pressField();
    input.pointerDown({50, 350}); // a button is no text field: the keyboard closes on the press
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(seen, (std::vector<std::string>{"out@350"}));
    input.pointerUp({50, 350});

    pressField();
    input.textInput("ab");
    input.keyDown(Key::Enter);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_TRUE(field->hasFocus()) << "one line: Enter alone ends nothing";
    InputDispatcher::releaseFocus(stage());
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(stage().focus(), nullptr);
    EXPECT_EQ(seen.size(), 2u);
    InputDispatcher::releaseFocus(stage()); // nobody has it: nothing happens
    EXPECT_EQ(seen.size(), 2u);

    pressField();
    field->removeFromParent();
    EXPECT_EQ(stage().focus(), field) << "kept until the next key";
    EXPECT_EQ(seen.size(), 2u);
    input.keyDown(Key::Backspace);
    EXPECT_EQ(field->text(), "ab") << "the key is dropped";
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace rt
