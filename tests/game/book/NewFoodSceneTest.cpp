// Home from a hunt that completed three recipes: the homecoming talk, then the announcement
// 1/3 to 3/3 with the rectangle, the dish detail over it (the rectangle down) and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/book/CookingDetailPop.h"
#include "game/book/NewFoodPop.h"
#include "game/story/ConversationWindow.h"
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

// Plays the dish announcement through the real main scene: the hunt's flags go into the save
// first, the scene is entered, and the test then follows the scene state, the pop-up and the
// recorded ad calls side by side. Taps and ticks are the only drive, so the states have to come in
// order: talk, announcement, main.
class NewFoodScene : public MainSceneFixture {
protected:
    NewFoodScene() : MainSceneFixture([this] { useStoryTestScripts(appDir); }) {}
    std::int32_t state() const { return scene->sceneStat(); }
    // Skip on in the talk, then ticks until the scene leaves it.
    void skipTalk() {
        // An ASSERT here ends only this helper, so the caller has to check the state again
        // afterwards.
        const auto window = parts().conversationWindowMC;
        ASSERT_TRUE(window);
        const auto skip = window->getChildByName("button_skip");
        // The talk may also end by itself before the button shows, which counts as done.
        ASSERT_TRUE(tickUntil([&] { return skip->visible() || state() != MainScene::STAT_SCENARIO; }, 100));
        if (state() == MainScene::STAT_SCENARIO && !window->isSkip()) tap(skip);
        ASSERT_TRUE(tickUntil([&] { return state() != MainScene::STAT_SCENARIO; }, 400));
    }
    // Looks at the last ad call alone: any later call, even an unrelated one, makes it false.
    bool rectanShownOn(const std::string& target) const {
        return !ads->calls().empty() && ads->calls().back() == "showRectan(" + target + ")";
    }
};

TEST_F(NewFoodScene, AHuntCompletingThreeRecipesAnnouncesThemAndTheDetailRoundTripKeepsTheRectangle) {
    nothingToAnnounce();
    // Set after the general reset, which would otherwise wipe the three.
    for (const std::int32_t dish : {2, 4, 5}) dishWaitsToBeAnnounced(dish);
    pro().battleFlg = 1;
    ads->readyRectan = true;
    enter(0);
    ASSERT_GT(ticksUntilState(MainScene::STAT_SCENARIO, 400), 0);
    skipTalk();
    ASSERT_EQ(state(), MainScene::STAT_NEW_FOOD);
    const auto pop = parts().newFoodPop;
    ASSERT_TRUE(pop && pop->isDisp());
    EXPECT_EQ(pop->sortList(), (std::vector<std::int32_t>{2, 4, 5}));
    // The marks drop to 0 while the counter still stands at 1/3, not dish by dish.
    for (const std::int32_t dish : {2, 4, 5})
        EXPECT_EQ(root->so->get("newFoodPopFlgDatas").at(static_cast<std::size_t>(dish)).toInt(), 0) << "marked at the start";
    EXPECT_FALSE(ads->isFooterWanted());
    ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
    EXPECT_TRUE(rectanShownOn("adDummy"));
    EXPECT_EQ(pop->parts().count->text(), "1/3");

    // The light gates each tap; two taps lead from 1/3 to 3/3.
    for (const char* counter : {"2/3", "3/3"}) {
        ASSERT_TRUE(tickUntil([&] { return pop->parts().light->visible(); }, 120));
        tap(pop->parts().skipButton);
        EXPECT_EQ(pop->parts().count->text(), counter);
    }
    EXPECT_TRUE(pop->closeButtonClip()->visible());

    // From here the call counts start at zero, so the 1 and 0 below belong to the detail's round
    // trip.
    ads->clearCalls();
    tap(pop->parts().zukanButton);
    const auto detail = scene->laterPops().cookingDetailPop;
    ASSERT_TRUE(detail && detail->isDisp());
    // The third of 2, 4, 5, the dish on show at 3/3.
    EXPECT_EQ(detail->cookingNo, 5);
    EXPECT_EQ(pop->zukanNumber, 0) << "taken by the scene";
    EXPECT_EQ(adCalls("closeRectan"), 1);
    EXPECT_FALSE(ads->isShownRectan());
    EXPECT_EQ(state(), MainScene::STAT_NEW_FOOD);
    ASSERT_TRUE(tickUntil([&] { return !detail->isPlaying(); }, 60));
    EXPECT_EQ(adCalls("showRectan"), 0) << "not over the detail";
    tap(detail->closeButtonClip());
    ASSERT_TRUE(tickUntil([&] { return !detail->isDisp(); }, 60));
    // One more frame after the detail is gone, in which the scene puts the rectangle back.
    tick();
    EXPECT_TRUE(ads->isShownRectan());
    EXPECT_TRUE(rectanShownOn("adDummy"));
    EXPECT_EQ(adCalls("showRectan"), 1) << "once, then left shown";

    tap(pop->closeButtonClip());
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 100), 0);
    EXPECT_FALSE(pop->isDisp());
    EXPECT_TRUE(ads->isFooterWanted());
    EXPECT_FALSE(ads->isShownRectan());
}

} // namespace
} // namespace game::test
