// The selector's, its row's and the play-data pop-up's clips in the game library: every part the
// code uses, of the kind it needs, made without a missing-part error.
#include <memory>
#include <string>
#include <vector>

#include "game/debug/TestDataPop.h"
#include "game/debug/TestSelectListMC.h"
#include "game/debug/TestSelectPop.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Needs.h"
#include "tests/game/debugpops/DebugPopsFixture.h"
#include "tests/support/NodePath.h"

namespace game::test {
namespace {

using DebugPopsClipTest = DebugPopsFixture;

// Checks the library from two sides: first its validator is given the symbols, frames, labels and
// class bindings the three clips rely on, then the clips are built and each part is reached by
// walking child names from its owner. A part passes when it casts to the kind the table gives. The
// second test looks at settings made in code, and puts a pop-up on the root to measure its
// background once open.
std::shared_ptr<rt::Node> at(const std::shared_ptr<rt::Node>& from, const std::vector<const char*>& path) {
    return ::test::nodeAt(from, path);
}

std::string where(const std::vector<const char*>& path) {
    std::string s;
    for (const char* name : path) s += std::string("/") + name;
    return s;
}

TEST_F(DebugPopsClipTest, EveryPartIsThereOfItsKind) {
    rt::Needs needs;
    needs.symbols = {"TestSelectPop", "TestSelectListMC", "TestDataPop"};
    needs.frames = {{"TestSelectPop", 1}, {"TestSelectListMC", 1}, {"TsWaku", 2}, {"TestDataPop", 19}};
    needs.labels = {{"TestDataPop", "open"}, {"TestDataPop", "close"}};
    needs.classBindings = true;
    // Each problem is added as a non-fatal failure, so one run lists them all instead of stopping
    // at the first.
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;

    boot();
    const auto selector = rt::make<TestSelectPop>();
    const auto row = rt::make<TestSelectListMC>();
    const auto pop = rt::make<TestDataPop>();
    struct Part {
        std::shared_ptr<rt::Node> owner;
        std::vector<const char*> path;
        bool text;
    };
    // A path is a chain of child names from the owner, so {"mc_no", "txt_no"} is the child txt_no
    // of the child mc_no. The flag selects the check: a dynamic text field when true, a clip when
    // false.
    std::vector<Part> parts = {
        {selector, {"mc_dialog"}, false},           {selector, {"mc_dialog", "mc_mask"}, false},
        {selector, {"mc_dialog", "mc_container"}, false}, {row, {"button_detail"}, false},
        {row, {"mc_no"}, false},                     {row, {"mc_no", "txt_no"}, true},
        {row, {"mc_name"}, false},                   {row, {"mc_name", "txt_name"}, true},
        {row, {"mc_waku"}, false},                   {pop, {"mc"}, false},
        {pop, {"mc_bg"}, false},                     {pop, {"mc", "mc_closeBtn"}, false},
        {pop, {"mc", "mc_copyBtn"}, false}};
    // Paths hold bare char pointers, so the strings behind them must outlive the parts. The vector
    // is complete before any c_str() is taken, because growing it later could move short strings
    // and leave the pointers dangling.
    static const std::vector<std::string> textNames = [] {
        std::vector<std::string> names;
        for (int n = 1; n <= 14; ++n) names.push_back("text_" + std::to_string(n));
        return names;
    }();
    for (const auto& name : textNames) parts.push_back({pop, {"mc", name.c_str()}, true});
    for (const Part& p : parts) {
        const auto node = at(p.owner, p.path);
        if (p.text) {
            const auto field = std::dynamic_pointer_cast<rt::TextField>(node);
            // Fatal, unlike the other checks in the loop, because the next line dereferences the
            // field.
            ASSERT_TRUE(field) << where(p.path) << " is a text field";
            EXPECT_EQ(field->type(), rt::TextFieldType::Dynamic) << where(p.path);
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(node)) << where(p.path) << " is a clip";
        }
    }
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(row->getChildByName("mc_waku"))->frameCount(), 2);
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
}

// The texts are sized from the left, and the row's button is the one thing of the row that
// takes a tap; the pop-up's background covers the whole display.
TEST_F(DebugPopsClipTest, RowTextsGrowFromTheLeftAndThePopUpsBackgroundCoversTheDisplay) {
    boot();
    const auto row = rt::make<TestSelectListMC>();
    EXPECT_EQ(row->noText()->autoSize(), rt::TextAutoSize::Left);
    EXPECT_EQ(row->nameText()->autoSize(), rt::TextAutoSize::Left);
    EXPECT_TRUE(row->noText()->embedFonts);
    for (const char* name : {"mc_no", "mc_name", "mc_waku"})
        EXPECT_FALSE(row->getChildByName(name)->inputEnabled()) << name;

    const auto pop = rt::make<TestDataPop>();
    root->addChild(pop);
    pop->startPop();
    // The pop-up opens from frame 2 and holds at frame 10, so twelve ticks see the opening through
    // before the measurement.
    tick(12);
    const rt::Rect bg = pop->getChildByName("mc_bg")->bounds(&stage());
    // The limits are inequalities: a background larger than the display passes, one that leaves an
    // edge bare does not.
    EXPECT_LE(bg.x, 0);
    EXPECT_LE(bg.y, -root->adjY);
    EXPECT_GE(bg.x + bg.width, root->displayWidth);
    EXPECT_GE(bg.y + bg.height, root->displayHeight);
}

} // namespace
} // namespace game::test
