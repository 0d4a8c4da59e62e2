// The play-data pop-up: the fourteen values and their line, its frames, and the home's use of
// it (open from the test button, copy, close, delete).
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "game/data/Value.h"
#include "game/debug/TestDataPop.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/profile/ProfilePop.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/TextField.h"
#include "tests/game/debugpops/DebugPopsFixture.h"

namespace game::test {
namespace {

// Compares what the pop-up shows and copies with what the save manager holds. The first tests put
// a pop-up on the root themselves and play the owner's part, clearing its button bits and calling
// closePop, play_loop and _delete. The last test enters the real home, where a tap raises a bit on
// the pop-up and the home's loop takes the bit and acts on it. Values are read once at opening, so
// a test must set them before the pop-up starts.
class TestDataPopTest : public DebugPopsFixture {
protected:
    // boot() uses fatal assertions, and a fatal failure in SetUp keeps the test body from running,
    // so the tests may use root without checking it.
    void SetUp() override { boot(); }
    SaveDataManager& save() { return *root->saveDataManager; }

    // A pop-up made on the stage as the home makes it, opened.
    std::shared_ptr<TestDataPop> opened() {
        // The caller ends the pop-up's life: _delete() empties it and drops its button
        // registrations, removeFromParent() takes it off the root.
        auto pop = rt::make<TestDataPop>();
        root->addChild(pop);
        pop->startPop();
        return pop;
    }
    // Every ingredient found and every dish announced.
    void collectEverything() {
        // Runs to 53 on purpose, so that the ingredient left out of the count is found as well.
        for (std::int32_t item = 1; item <= 53; ++item) save().itemFlgFalse(item);
        // The dish flags are changed in the store itself, so loadStatData() has to come after the
        // write for the save manager to see the zeros.
        Value flags = root->so->get("newFoodPopFlgDatas");
        for (std::size_t i = 0; i < flags.size(); ++i) flags.set(i, Value(0));
        root->so->set("newFoodPopFlgDatas", flags);
        root->so->flush();
        save().loadStatData();
        save().addToPlayData();
    }
    // Into the home from the title, curtain open.
    std::shared_ptr<MainScene> home() {
        save().TutorialEndDataLoad();
        root->so->set("chudanTime", static_cast<double>(rt().clock().wallMs()));
        root->so->flush();
        root->pro->setTitleSceneToMainScene(1);
        root->sceneController->toScene<MainScene>();
        // The scene change takes many ticks. Until the start class has changed, getStartScene()
        // can still give the title, and the cast below would yield null.
        EXPECT_TRUE(tickUntil([this] { return root->sceneController->getStartClass() == SceneClass::of<MainScene>(); }, 200));
        EXPECT_TRUE(tickUntil([this] { return !root->sceneController->loading->isShown(); }, 200));
        auto scene = std::dynamic_pointer_cast<MainScene>(root->sceneController->getStartScene());
        EXPECT_TRUE(tickUntil([&] { return scene->sceneStat() == MainScene::STAT_MAIN; }, 600));
        // Written only after the home has reached its main state, then loaded into the save
        // manager, so the pop-up opened next reads these values.
        for (const auto& [key, value] : stored) root->so->set(key, Value(value));
        save().loadStatData();
        save().addToPlayData();
        return scene;
    }
    // Store keys and numbers that home() writes; a test fills it before calling home(), and left
    // empty it changes nothing.
    std::vector<std::pair<std::string, double>> stored;
    // A tab goes in front of a value once the line has text, so {"3", "417"} gives 3, tab, 417.
    // This counts on the first value not being empty.
    static std::string join(const std::array<std::string, TestDataPop::VALUE_COUNT>& v) {
        std::string line;
        for (const auto& s : v) line += (line.empty() ? "" : "\t") + s;
        return line;
    }
};

// The counters set here all differ, so two swapped columns would show up as a mismatch.
TEST_F(TestDataPopTest, TheLineFollowsTheTableWithTheRankSecondAndThePlayTimeInHours) {
    save().SetdayCount();
    save().SetdayCount();
    save().setRankingNum(417);
    save().logGetAllMoney = 123456;
    save().logUseAllMoney = 65432;
    save().logCntshopUpgrade = 7;
    save().SetCatLevel(12);
    save().plusCatLevelPointTest(345);
    save().logHuntNum = 9;
    save().logCntRetry = 4;
    save().logCntReward = 5;
    save().logCntInsute = 6;
    struct Case {
        // Play time is counted in ticks, 24 to the second. 24 * 3661 is 3661 seconds, or 01:01:01,
        // and 23 ticks more do not fill another second. 99999999 ticks are 4166666 whole seconds,
        // or 1157:24:26, so hours neither wrap at 24 nor stop at two digits.
        std::int32_t ticks;
        const char* time;
    };
    // A negative stored time (the store allows one) shows as none, not as a wrapped count.
    for (const Case c : {Case{0, "00:00:00"}, Case{24 * 3661, "01:01:01"}, Case{24 * 3661 + 23, "01:01:01"},
                         Case{99999999, "1157:24:26"}, Case{-48, "00:00:00"}}) {
        SCOPED_TRACE(c.time);
        save()._playTime = c.ticks;
        const auto pop = opened();
        const std::string day = std::to_string(save().dayCount());
        // In the order of the fields text_1 to text_14. The rank, 417, is last here but second in
        // the copied line.
        const std::vector<std::string> texts = {day, "0", "123456", "65432", "7", "12", "345", c.time, "9", "0", "4", "5", "6", "417"};
        for (int n = 1; n <= 14; ++n) EXPECT_EQ(pop->text(n)->text(), texts[static_cast<std::size_t>(n - 1)]) << "text_" << n;
        EXPECT_EQ(pop->copyTextStr(), day + "\t417\t0\t123456\t65432\t7\t12\t345\t" + c.time + "\t9\t0\t4\t5\t6");
        pop->_delete();
        pop->removeFromParent();
    }
}

TEST_F(TestDataPopTest, AWholeCollectionCountsTheCountedDishesAndIngredientsOnly) {
    const auto before = TestDataPop::readValues();
    collectEverything();
    const auto after = TestDataPop::readValues();
    EXPECT_EQ(after[2], "109") << "dish 110 is left out";
    EXPECT_EQ(after[10], "52") << "ingredient 53 is left out";
    // Shows that the collection moved the count, which a value fixed at 109 would not.
    EXPECT_NE(before[2], after[2]);
}

TEST_F(TestDataPopTest, OpensToFrameTenHoldsItsValuesAndClosesToTheLastFrameWithInputOff) {
    // 240 ticks are ten seconds. The full hour stored later would read 01:00:00 if play_loop()
    // fetched the values again.
    save()._playTime = 240;
    const auto pop = opened();
    EXPECT_EQ(pop->frame(), 2);
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_EQ(pop->stat, 1);
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->x(), 0);
    tick(12);
    EXPECT_EQ(pop->frame(), TestDataPop::SHOWN_FRAME);
    EXPECT_FALSE(pop->isPlaying());
    save()._playTime = 24 * 3600;
    pop->play_loop();
    EXPECT_EQ(pop->text(8)->text(), "00:00:10") << "read once, at opening";

    tap(pop->closeButton());
    // The tap only raises the bit; closing is up to the owner, whose part the next two lines play.
    EXPECT_EQ(pop->buttonFlg, TestDataPop::BIT_CLOSE);
    pop->buttonFlg = 0;
    pop->closePop();
    EXPECT_EQ(pop->frame(), 11);
    tap(pop->closeButton(), 1);
    EXPECT_EQ(pop->buttonFlg, 0) << "no press during the closing";
    // Capped at 20 rounds, so a closing that never ends fails the checks below instead of hanging
    // the run.
    for (int i = 0; i < 20 && pop->stat > 0; ++i) {
        tick();
        pop->play_loop();
    }
    EXPECT_EQ(pop->frame(), TestDataPop::LAST_FRAME);
    EXPECT_EQ(pop->stat, 0);
    EXPECT_FALSE(pop->visible());

    // Other buttons are registered with the same manager, so the test looks for a drop in the
    // count and not for zero.
    const std::size_t registered = root->myClickManager->registrationCount();
    pop->_delete();
    EXPECT_EQ(pop->numChildren(), 0);
    EXPECT_LT(root->myClickManager->registrationCount(), registered) << "its buttons' taps are gone";
    EXPECT_FALSE(pop->closeButton());
}

// At home: the test button opens a pop-up showing the store's values; copy puts its line on the
// clipboard, both bits at once close without copying, and a closed pop-up is deleted.
TEST_F(TestDataPopTest, TheHomesTestButtonOpensCopiesClosesAndDeletesIt) {
    // Each number differs from the rest so it can be traced to its field: 37 in text_1, 250 in
    // text_14, 11 in text_9 and 3 in text_11.
    stored = {{"dayCount", 37}, {"rankingNum", 250}, {"logHuntNum", 11}, {"logCntRetry", 3}};
    const auto scene = home();
    ASSERT_TRUE(scene);
    const auto testButton = scene->parts().homeButtonAll->getChildByName("mc_testLog");
    ASSERT_TRUE(testButton && testButton->visible());
    tap(testButton);
    tick(2);
    const auto pop = scene->laterPops().testDataPop;
    ASSERT_TRUE(pop);
    EXPECT_TRUE(pop->isDisp());
    EXPECT_EQ(pop->parent(), scene.get());
    EXPECT_EQ(pop->copyTextStr(), join(TestDataPop::readValues()));
    struct Shown {
        int text;
        const char* value;
    };
    for (const Shown v : {Shown{1, "37"}, Shown{14, "250"}, Shown{9, "11"}, Shown{11, "3"}})
        EXPECT_EQ(pop->text(v.text)->text(), v.value) << "text_" << v.text;
    tick(12);

    // The background takes the presses meant for the home beneath.
    const auto profile = scene->parts().homeButtonAll->getChildByName("mc_profileButton");
    tap(profile);
    tick(2);
    // A profile pop-up that was never made and one that is not displayed both pass.
    EXPECT_FALSE(scene->laterPops().profilePop && scene->laterPops().profilePop->isDisp());

    tap(pop->copyButton());
    tick(2);
    EXPECT_EQ(clipboard->get(), pop->copyTextStr());
    EXPECT_EQ(pop->buttonFlg, 0) << "the home takes the bit";

    // A marker: any copy made during the closing would overwrite it.
    clipboard->set("kept");
    // The handlers are called directly so that both bits are up before the home's next tick. Two
    // taps would not do, since each runs several ticks and the home would take the first bit
    // before the second was set.
    pop->onCopyBtn();
    pop->onCloseBtn();
    tick(2);
    EXPECT_EQ(clipboard->get(), "kept") << "closing wins over copying";
    const std::weak_ptr<TestDataPop> weak = pop;
    ASSERT_TRUE(tickUntil([&] { return !scene->laterPops().testDataPop; }, 60));
    // The test's own pointer keeps the pop-up alive after the home has dropped it, so its state
    // can still be read. It also means the next pop-up cannot reuse its address, which the last
    // comparison needs.
    EXPECT_EQ(pop->parent(), nullptr);
    EXPECT_EQ(pop->numChildren(), 0);
    tap(testButton);
    tick(2);
    ASSERT_TRUE(scene->laterPops().testDataPop);
    EXPECT_NE(scene->laterPops().testDataPop, pop) << "a new one for each press";
}

} // namespace
} // namespace game::test
