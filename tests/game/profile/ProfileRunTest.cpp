// The profile in the running game, from the home button of a prepared save: a name and a word
// chosen and kept across a restart of the whole game on the same store, and the rank it shows
// refreshed at the end of a day's result, made hidden for it if it was never opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/business/MainResultPop.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/profile/ProfilePop.h"
#include "game/scenes/MainScene.h"
#include "game/shell/MainShori.h"
#include "game/sound/SoundDG.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

class ProfileRunTest : public MainSceneFixture {
protected:
    void toHome() {
        rt::installPangoText(rt()); // the screenshots show the text fields
        enterHome();
    }
    // The home button, then the pop's own steps until it takes presses.
    std::shared_ptr<ProfilePop> openProfile() {
        tap(parts().homeButtonAll->getChildByName("mc_profileButton"));
        tick(20);
        const auto pop = scene->laterPops().profilePop;
        EXPECT_TRUE(pop && pop->isDisp());
        return pop;
    }
    void closeProfile(ProfilePop& pop) {
        tap(pop.closeButtonClip());
        EXPECT_TRUE(tickUntil([&] { return !pop.isDisp(); }, 60));
        tick(10);
    }
    // Presses a dialog's button, then steps until the dialog has gone.
    void pressAndWait(const std::shared_ptr<rt::Clip>& button, const rt::Clip& dialog) {
        tap(button);
        EXPECT_TRUE(tickUntil([&] { return !dialog.visible(); }, 60));
    }
    void untilOpen(const rt::Clip& dialog) {
        EXPECT_TRUE(tickUntil([&] { return dialog.frame() == dialog.frameOfLabel("OPEN_END"); }, 60));
        tick(2);
    }
    static rt::TextField& text(const ProfilePop& pop, const char* name) {
        return *pop.child<rt::Container>("mc_dialog")->child<rt::TextField>(name);
    }
    std::string stored(const char* key) { return root->so->get(key).toString(); }
    // The game closed and started again on the same store, back at home.
    void restart() {
        scene.reset();
        dropRoot();
        startRoot();
        ASSERT_TRUE(tickUntil([this] { return titleStarted(); }));
        ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
        toHome();
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-profile-run", name); }
    std::int32_t dayToResult();
};

TEST_F(ProfileRunTest, ANameAndAWordChosenAtHomeAreKeptAcrossARestart) {
    save().charaDataSave(2, "私", "みけ");
    toHome();
    auto pop = openProfile();
    EXPECT_EQ(text(*pop, "text_name").text(), "みけ");
    EXPECT_EQ(pop->firstPersonClip()->frameLabel(), "私");

    tap(pop->nameButton());
    untilOpen(*pop->nameDialog());
    tap(std::static_pointer_cast<rt::Node>(pop->nameField()));
    input.keyDown(rt::Key::Backspace);
    input.keyDown(rt::Key::Backspace);
    input.textInput("abcde😀"); // seven units, the emoji's pair across the sixth: cut before it
    shoot("name-typed");
    pressAndWait(pop->nameOk(), *pop->nameDialog());
    EXPECT_EQ(save().playerName(), "abcde");
    EXPECT_EQ(text(*pop, "text_name").text(), "abcde");

    tap(pop->personButton());
    untilOpen(*pop->personDialog());
    tap(pop->option(3));
    tick();
    pressAndWait(pop->personOk(), *pop->personDialog());
    EXPECT_EQ(pop->firstPersonClip()->frameLabel(), "俺");
    shoot("profile-after");
    closeProfile(*pop);
    EXPECT_EQ(stored("playerName"), "abcde");
    EXPECT_EQ(stored("firstPerson"), "俺");
    EXPECT_EQ(root->so->get("gender").toNumber(), 2);

    restart();
    EXPECT_EQ(save().playerName(), "abcde");
    EXPECT_EQ(save().firstPerson(), "俺");
    EXPECT_EQ(save().charaGender(), 2);
    pop = openProfile();
    EXPECT_EQ(text(*pop, "text_name").text(), "abcde");
    EXPECT_EQ(pop->firstPersonClip()->frameLabel(), "俺");
    closeProfile(*pop);
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

// A day from home to its result, whose close climbs the ranking from 1000; the rank saved then.
std::int32_t ProfileRunTest::dayToResult() {
    save().setRevenueALL(50'000'000);
    parts().homeButtonAll->notifyParentWork = HomeButtonAllMC::BUTTON_WORK;
    tick(20);
    parts().confirmWorkPop->notifyParentStart = 1;
    EXPECT_GT(ticksUntilState(MainScene::STAT_BUSINESS), 0);
    floor().setNotifyParentBours(1);
    EXPECT_GT(ticksUntilState(MainScene::STAT_RESULT), 0);
    tick(20);
    const std::int32_t rank = save().getRankingNum();
    EXPECT_LT(rank, 1000);
    return rank;
}

TEST_F(ProfileRunTest, TheRankShownIsRefreshedAtTheEndOfTheDaysResult) {
    save().setRankingNum(1000);
    toHome();
    const auto pop = openProfile();
    EXPECT_EQ(text(*pop, "text_Ranking").text(), "1000位");
    closeProfile(*pop);

    const std::int32_t rank = dayToResult();
    EXPECT_EQ(text(*pop, "text_Ranking").text(), "1000位") << "not before the result ends";
    parts().mainResultPop->notifyParentNext = 1;
    tick();
    EXPECT_EQ(scene->laterPops().profilePop, pop);
    EXPECT_FALSE(pop->isDisp()) << "refreshed, not opened";
    EXPECT_EQ(text(*pop, "text_Ranking").text(), std::to_string(rank) + "位");
}

TEST_F(ProfileRunTest, AProfileNeverOpenedIsMadeHiddenAtTheEndOfTheDaysResult) {
    save().setRankingNum(1000);
    toHome();
    const std::int32_t rank = dayToResult();
    EXPECT_FALSE(scene->laterPops().profilePop);
    parts().mainResultPop->notifyParentNext = 1;
    tick();
    const auto pop = scene->laterPops().profilePop;
    ASSERT_TRUE(pop);
    EXPECT_FALSE(pop->isDisp());
    EXPECT_EQ(text(*pop, "text_Ranking").text(), std::to_string(rank) + "位");
}

} // namespace
} // namespace game::test
