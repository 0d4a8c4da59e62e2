// A new player's first run, headless from a fresh save: the title, the opening pictures, the four
// creation dialogs (one change from the confirmation) as input scripts, the store after each,
// and the first tutorial story up to the battle lesson. Screenshots of the title, each dialog
// and the confirmation go where the day runs put theirs.
#include "tests/integration/day/DayRunFixture.h"

#include "game/opening/OpeningPop.h"
#include "game/scenes/TitleScene.h"
#include "game/story/ConversationWindow.h"

namespace game::test {
namespace {

class FirstRun : public DayRunFixture {
protected:
    OpeningPop* opening() {
        const auto scene = mainScene();
        return scene ? scene->laterPops().openingPop.get() : nullptr;
    }
    // Taps the story window, row after row, until `done`; a held row is waited out.
    bool tapStoryUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            OpeningPop* op = opening();
            const auto window = mainScene() ? mainScene()->parts().conversationWindowMC : nullptr;
            if (!op || op->isAnim() || !window || !window->takesInput()) {
                frame();
                continue;
            }
            const rt::Rect r = window->getChildByName("mc_dummyHitArea")->bounds(&stage());
            const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
            input.pointerDown(at);
            frame();
            input.pointerUp(at);
            for (int k = 0; k < 3; ++k) frame();
        }
        return done();
    }
    bool dialogOpen(std::int32_t stat) {
        return waitFor([&] { return opening() && opening()->OpeningStat == stat && !opening()->isAnim(); }, 200);
    }
    std::string stored(const char* key) { return so().get(key).toString(); }
};

TEST_F(FirstRun, ANewPlayerGoesFromTheTitleThroughTheOpeningIntoTheBattleLesson) {
    boot();
    const auto title = std::dynamic_pointer_cast<TitleScene>(controller().getStartScene());
    ASSERT_TRUE(title);
    EXPECT_NE(save().tutorialFlg(), 0);
    EXPECT_FALSE(title->titleCharaMC()->visible()) << "no character while the tutorial is pending";
    play("opening-skip.txt");
    ASSERT_TRUE(waitFor([&] { return title->titleMC()->frameLabel() == "ANIM_END"; }, 200));
    frame();
    shoot("first-run-01-title");
    play("opening-start.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_OPENING_1, 400));
    ASSERT_TRUE(waitFor([this] { return opening() && opening()->startFlg == 1; }, 200));

    // The pictures and the first lines, up to the gender dialog.
    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_1; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_1));
    shoot("first-run-02-gender");
    play("opening-gender.txt");
    EXPECT_EQ(opening()->gender, 2);

    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_2; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_2));
    shoot("first-run-03-first-person");
    play("opening-person.txt");
    EXPECT_EQ(opening()->firstPerson, "僕");

    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_3; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_3));
    shoot("first-run-04-name");
    play("opening-name.txt");
    EXPECT_EQ(stored("gender"), "2");
    EXPECT_EQ(stored("firstPerson"), "僕");
    EXPECT_EQ(stored("playerName"), "ミナト") << "saved at the name's OK, the space gone";

    ASSERT_TRUE(tapStoryUntil([&] { return opening()->OpeningStat == OpeningPop::STAT_OP02_4; }));
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_4));
    shoot("first-run-05-confirmation");
    play("opening-change.txt");
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_1));
    play("opening-regender.txt");
    ASSERT_TRUE(dialogOpen(OpeningPop::STAT_OP02_4)) << "straight back to the confirmation";
    shoot("first-run-06-confirmation-changed");
    EXPECT_EQ(stored("gender"), "2") << "only the confirmation's OK saves the change";
    play("opening-confirm.txt");
    EXPECT_EQ(stored("gender"), "1");
    EXPECT_EQ(stored("firstPerson"), "僕");
    EXPECT_EQ(stored("playerName"), "ミナト");

    // The soul, the white fade, the first tutorial story with its rebirth, then the hunt's lesson.
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_EPISODE_1; }, 2000));
    EXPECT_EQ(mainScene()->stageScenarioTag(), "TUTORIAL_01");
    ASSERT_TRUE(tapStoryUntil([&] { return mainScene()->sceneStat() == MainScene::STAT_BATTLETUTORIAL; }, 3000));
    shoot("first-run-07-battle-lesson");
    ASSERT_TRUE(waitFor([&] { return save().openingFlg() == 0; }, 60));
    EXPECT_EQ(save().charaGender(), 1);
}

} // namespace
} // namespace game::test
