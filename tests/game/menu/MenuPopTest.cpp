// The in-game menu and its how-to-play pages under the real root, the shipped data files and the
// whole game library, driven by pointer input and stepped as their owners step them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleParts.h"
#include "game/data/SaveDataManager.h"
#include "game/hud/Header.h"
#include "game/menu/MenuPop.h"
#include "game/menu/MenuTutorialPop.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/TitleScene.h"
#include "game/sound/BaseSoundSlider.h"
#include "game/sound/SoundMaster.h"
#include "game/services/LineAtPop.h"
#include "game/services/ReviewPop.h"
#include "game/services/SharePop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "tests/game/battle/BattleFixture.h"
#include "support/SaveScreenshot.h"

namespace game::test {
namespace {

// The close button in a pop's dialog.
std::shared_ptr<rt::Node> closeOf(const rt::Container* pop) {
    // The button is looked up in two steps because it sits inside the dialog, and the dialog has
    // to be cast to a container before it can be searched.
    const auto dialog = std::dynamic_pointer_cast<rt::Container>(battle_parts::findChild(pop, "mc_dialog"));
    return battle_parts::findChild(dialog.get(), "mc_closeButton");
}

// A press works in two halves here: tap() only gets it recorded, and the menu's next play_loop()
// acts on it. Tests that need two presses in one frame use tap() and call play_loop() themselves;
// the others use tapAndStep().
class MenuTest : public BattleFixture {
protected:
    // A menu of its own over whatever scene is current, opened through its animation.
    std::shared_ptr<MenuPop> openMenu() {
        auto menu = place<MenuPop>();
        openFully(*menu);
        return menu;
    }
    // One frame of the owner: a tick, then the menu's step.
    void step(MenuPop& menu, int n = 1) {
        // The tick goes first so that whatever it delivers, such as a press, is there for the
        // play_loop() of the same frame.
        for (int i = 0; i < n; ++i) {
            tick();
            menu.play_loop();
        }
    }
    // A null clip gives "?", which equals neither "ON" nor "OFF", so a missing button fails the
    // comparison instead of being dereferenced.
    std::string frameLabelOf(const std::shared_ptr<rt::Clip>& clip) { return clip ? std::string(clip->frameLabel()) : "?"; }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-menu", name); }
    // Reads the shared object itself and not the getters of save(), so a test can tell a value
    // that was stored from one that was only set in memory.
    double storedNumber(const char* key) { return root->so->get(key).toNumber(); }
    // The stage point at `share` of a slider's track.
    rt::Vec2 onTrack(const BaseSoundSlider& slider, double share) {
        // The bounds are taken in stage coordinates because the pointer input is given in them.
        // With a track from x = 100 and 200 wide, a share of 0.25 gives x = 150, halfway down the
        // track's height.
        const rt::Rect r = slider.track()->bounds(&stage());
        return {r.x + share * r.width, r.y + r.height / 2};
    }
};

// Each pop of the menu finds its children, and its backdrop covers the stage and takes the
// presses that miss the dialog, so none reaches a screen beneath.
TEST_F(MenuTest, EveryPopOfTheMenuCoversTheStageAndTakesStrayPresses) {
    enter();
    const auto menu = place<MenuPop>();
    const auto pages = place<MenuTutorialPop>();
    const auto share = place<SharePop>();
    const auto lineAt = place<LineAtPop>();
    EXPECT_FALSE(anyMissingChild());
    for (BasePop* pop : {static_cast<BasePop*>(menu.get()), static_cast<BasePop*>(pages.get()),
                         static_cast<BasePop*>(share.get()), static_cast<BasePop*>(lineAt.get())}) {
        SCOPED_TRACE(pop->name());
        const auto cover = battle_parts::findChild(pop, "mc_haikei");
        ASSERT_TRUE(cover);
        // Measured in the pop's own coordinates, since the pop is still parked off the stage here
        // and stage coordinates would be shifted by that. The cover has to span at least 640
        // across and 1270 down, from -75 to 1195.
        const rt::Rect r = cover->bounds(pop);
        EXPECT_LE(r.x, 0);
        EXPECT_LE(r.y, -75);
        EXPECT_GE(r.x + r.width, 640);
        EXPECT_GE(r.y + r.height, 1195);
        // Shown by hand at the origin, with no opening animation, because only the hit test
        // matters here.
        pop->setVisible(true);
        pop->setPosition(0, 0);
        // One point near the left edge, one near the right edge and one low in the middle.
        for (const rt::Vec2 at : {rt::Vec2{10, 300}, rt::Vec2{630, 1050}, rt::Vec2{320, 1110}}) {
            const auto target = input.targetAt(at);
            bool inside = false;
            // The target may be the pop or anything nested in it, so the walk goes up the parents
            // until it meets the pop. No target at all leaves the flag false and fails the check.
            for (rt::Node* n = target.get(); n; n = n->parent()) inside = inside || n == pop;
            EXPECT_TRUE(inside) << at.x << "," << at.y;
        }
        // Parked and hidden again, or this pop would still lie on the stage and could take the
        // presses meant for the next one.
        pop->setPosition(BasePop::PARKED_X, 0);
        pop->setVisible(false);
    }
}

TEST_F(MenuTest, TheLookFollowsTheSceneItOpensIn) {
    struct Case {
        const char* scene;
        bool title;
    };
    // The title case has to come first: the test starts on the title, and enter() leaves it for
    // the main scene.
    for (const Case c : {Case{"title", true}, Case{"main", false}}) {
        SCOPED_TRACE(c.scene);
        if (!c.title) enter();
        const auto menu = openMenu();
        EXPECT_FALSE(anyMissingChild());
        // The two looks are exclusive: the title shows the close button and no ad frame, the main
        // scene the ad frame and no close button.
        EXPECT_EQ(menu->closeButtonClip()->visible(), c.title);
        EXPECT_EQ(menu->adDummy()->visible(), !c.title);
        for (const std::int32_t code : {MenuPop::BUTTON_TITLE, MenuPop::BUTTON_PLAYTUTORIAL}) {
            const auto& button = menu->entryButton(code);
            // A red multiplier of 0.5 is the dimmed look and 1 the plain one. Dimming and dead
            // input go together, so both are checked on the same button.
            EXPECT_DOUBLE_EQ(button->colorAdjust().redMul, c.title ? 0.5 : 1) << code;
            EXPECT_EQ(button->inputEnabled(), !c.title) << code;
        }
        // These four entries work in both scenes.
        for (const std::int32_t code : {MenuPop::BUTTON_SHARE, MenuPop::BUTTON_OSUSUME, MenuPop::BUTTON_LINE_AT,
                                        MenuPop::BUTTON_REVIEW})
            EXPECT_TRUE(menu->entryButton(code)->inputEnabled()) << code;
        // The dimmed entries of the title are dead: no scene change, no pages.
        tapAndStep(*menu, menu->entryButton(MenuPop::BUTTON_PLAYTUTORIAL));
        tapAndStep(*menu, menu->entryButton(MenuPop::BUTTON_TITLE));
        // The pages are made on first use, so a null tutorialPop() proves that the tap did
        // nothing, and the start class must still be the title's.
        if (c.title) {
            EXPECT_FALSE(menu->tutorialPop());
            EXPECT_EQ(controller().getStartClass(), SceneClass::of<TitleScene>());
        } else {
            EXPECT_TRUE(menu->tutorialPop());
        }
        menu->remove();
    }
}

TEST_F(MenuTest, TheCloseButtonOfTheTitleClosesTheMenuAndHidesItsAdFrame) {
    // Without enter() the title is the current scene, and that is the look whose close button is
    // visible.
    const auto menu = openMenu();
    tapAndStep(*menu, menu->closeButtonClip());
    // Closing is an animation and isDisp() stays true until it ends, hence the wait of up to 40
    // ticks.
    EXPECT_TRUE(tickUntil([&] { return !menu->isDisp(); }, 40));
    EXPECT_FALSE(menu->adDummy()->visible());
}

TEST_F(MenuTest, EveryOpeningStoresTheSpeedAgainAndReportsIt) {
    for (const std::int32_t stored : {SaveDataManager::WRITE_SPEED_SLOW, SaveDataManager::WRITE_SPEED_FASTEST}) {
        save().changeWriteSpeedStat(stored);
        // Wipes the stored copy after the speed was set, so the value can only come back if the
        // opening writes it again.
        root->so->set("writeSpeedStat", 0);
        const auto menu = openMenu();
        EXPECT_EQ(menu->notifyParentChangeWriteSpeed, stored);
        EXPECT_EQ(storedNumber("writeSpeedStat"), stored) << "stored again at the opening";
        // The speed codes double as button numbers from 1 to 3. The chosen one shows ON and takes
        // no input, and the other two show OFF and can be pressed.
        for (std::int32_t s = 1; s <= 3; ++s) {
            EXPECT_EQ(frameLabelOf(menu->speedButton(s)), s == stored ? "ON" : "OFF") << s;
            EXPECT_EQ(menu->speedButton(s)->inputEnabled(), s != stored) << s;
        }
        menu->remove();
    }
}

TEST_F(MenuTest, ASpeedButtonStoresItsSpeedAndTheChosenOneCannotBeTakenAgain) {
    const auto menu = openMenu();
    // The opening has left its own report here; clearing it makes sure that the next value comes
    // from a press.
    menu->notifyParentChangeWriteSpeed = 0;
    // The order matters: the menu opens on the normal speed, whose button is therefore dead, so
    // that speed can be tried only after another one was chosen.
    for (const std::int32_t speed :
         {SaveDataManager::WRITE_SPEED_FASTEST, SaveDataManager::WRITE_SPEED_SLOW, SaveDataManager::WRITE_SPEED_NORMAL}) {
        SCOPED_TRACE(speed);
        tapAndStep(*menu, menu->speedButton(speed));
        EXPECT_EQ(save().writeSpeedStat(), speed);
        EXPECT_EQ(storedNumber("writeSpeedStat"), speed);
        EXPECT_EQ(menu->notifyParentChangeWriteSpeed, speed);
        // Cleared once more, so a second press that did get through would show as a value other
        // than 0.
        menu->notifyParentChangeWriteSpeed = 0;
        tapAndStep(*menu, menu->speedButton(speed));
        EXPECT_EQ(menu->notifyParentChangeWriteSpeed, 0) << "the chosen speed is dead";
    }
}

TEST_F(MenuTest, TwoSpeedPressesBeforeTheMenuStepsTakeOnlyTheFirst) {
    const auto menu = openMenu();
    // No play_loop() runs between the two taps, so the second one meets a request that is still
    // waiting.
    tap(menu->speedButton(SaveDataManager::WRITE_SPEED_SLOW));
    tap(menu->speedButton(SaveDataManager::WRITE_SPEED_FASTEST));
    menu->play_loop();
    EXPECT_EQ(save().writeSpeedStat(), SaveDataManager::WRITE_SPEED_SLOW);
    // The dropped press must leave no trace on its button, which stays OFF and can still be
    // pressed.
    EXPECT_EQ(frameLabelOf(menu->speedButton(SaveDataManager::WRITE_SPEED_FASTEST)), "OFF");
    EXPECT_TRUE(menu->speedButton(SaveDataManager::WRITE_SPEED_FASTEST)->inputEnabled());
}

TEST_F(MenuTest, PressesDuringTheOpeningReachNothing) {
    enter();
    const auto menu = place<MenuPop>();
    // Started directly and not through openFully(), so that after two ticks the animation is still
    // running; the assertion below guards that premise.
    menu->popOpen();
    tick(2);
    ASSERT_TRUE(menu->isPlaying());
    tapAndStep(*menu, menu->entryButton(MenuPop::BUTTON_SHARE));
    tapAndStep(*menu, menu->bgmButton());
    EXPECT_FALSE(menu->sharePop());
    // 1 means the music is on, so the press on the switch has changed nothing.
    EXPECT_EQ(save().soundBgmStat(), 1);
    ASSERT_TRUE(tickUntil([&] { return !menu->isPlaying(); }, 60));
    tapAndStep(*menu, menu->entryButton(MenuPop::BUTTON_SHARE));
    EXPECT_TRUE(menu->sharePop()) << "usable once open";
}

TEST_F(MenuTest, ASwitchPressedAfterASpeedInTheSameFrameWinsAndLeavesTheSpeedsUsable) {
    const auto menu = openMenu();
    // A switch replaces a speed that is still waiting, whereas a second speed press is dropped in
    // favour of the first.
    tap(menu->speedButton(SaveDataManager::WRITE_SPEED_FASTEST));
    tap(menu->bgmButton());
    menu->play_loop();
    EXPECT_EQ(save().writeSpeedStat(), SaveDataManager::WRITE_SPEED_NORMAL) << "the later press took its place";
    EXPECT_EQ(save().soundBgmStat(), 0);
    // Whatever the replaced press had done to the speed buttons must be undone: the normal speed
    // is still the chosen, dead one, and the fastest can be pressed.
    for (std::int32_t s = 1; s <= 3; ++s)
        EXPECT_EQ(menu->speedButton(s)->inputEnabled(), s != SaveDataManager::WRITE_SPEED_NORMAL) << s;
    tapAndStep(*menu, menu->speedButton(SaveDataManager::WRITE_SPEED_FASTEST));
    EXPECT_EQ(save().writeSpeedStat(), SaveDataManager::WRITE_SPEED_FASTEST);
}

TEST_F(MenuTest, AMuteSwitchFlipsItsStoredStateAndAReopenedMenuShowsIt) {
    struct Case {
        const char* key;
        // A plain function pointer is enough because the lambdas capture nothing. The menu is a
        // parameter since each case opens two of them, one after the other.
        std::shared_ptr<rt::Clip> (*button)(const MenuPop&);
    };
    for (const Case c : {Case{"soundBgmStat", [](const MenuPop& m) { return m.bgmButton(); }},
                         Case{"soundSeStat", [](const MenuPop& m) { return m.seButton(); }}}) {
        SCOPED_TRACE(c.key);
        auto menu = openMenu();
        ASSERT_EQ(frameLabelOf(c.button(*menu)), "ON");
        tapAndStep(*menu, c.button(*menu));
        EXPECT_EQ(storedNumber(c.key), 0);
        EXPECT_EQ(frameLabelOf(c.button(*menu)), "OFF");
        menu->remove();
        menu = openMenu();
        EXPECT_EQ(frameLabelOf(c.button(*menu)), "OFF") << "the reopened menu shows the mute";
        // The second press goes to the reopened menu, so it also shows that the switch flips from
        // the state it read back and not from a fresh ON.
        tapAndStep(*menu, c.button(*menu));
        EXPECT_EQ(storedNumber(c.key), 1);
        EXPECT_EQ(frameLabelOf(c.button(*menu)), "ON");
        menu->remove();
    }
}

TEST_F(MenuTest, EntriesOpenTheirChildOnceMadeAndKeepItWhileTheMenuLives) {
    enter();
    const auto menu = openMenu();
    struct Case {
        std::int32_t code;
        // Asked of the menu each time, as the child is null until its entry is first used.
        BasePop* (*child)(const MenuPop&);
        // The dialog's buttons that lead to its closing, the close button last.
        std::vector<const char*> toClose;
    };
    const std::vector<Case> cases = {
        {MenuPop::BUTTON_PLAYTUTORIAL, [](const MenuPop& m) -> BasePop* { return m.tutorialPop().get(); }, {"mc_closeButton"}},
        {MenuPop::BUTTON_SHARE, [](const MenuPop& m) -> BasePop* { return m.sharePop().get(); }, {"mc_closeButton"}},
        {MenuPop::BUTTON_LINE_AT, [](const MenuPop& m) -> BasePop* { return m.lineAtPop().get(); }, {"mc_closeButton"}},
        {MenuPop::BUTTON_REVIEW, [](const MenuPop& m) -> BasePop* { return m.reviewPop().get(); },
         {"button_boring", "button_close"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The first round makes the child, and the second must find the same object and open it
        // again.
        for (int round = 1; round <= 2; ++round) {
            tapAndStep(*menu, menu->entryButton(c.code));
            BasePop* child = c.child(*menu);
            ASSERT_TRUE(child);
            EXPECT_TRUE(child->isDisp()) << "opened again in round " << round;
            EXPECT_EQ(child->parent(), menu.get());
            // The child with the highest index is drawn in front: among 8 children that is index
            // 7.
            EXPECT_EQ(menu->getChildIndex(child), menu->numChildren() - 1) << "on top of the menu";
            // popActiveFlg is looked at after one more step, which gives the menu a frame to
            // notice the open child.
            step(*menu);
            EXPECT_TRUE(menu->popActiveFlg);
            // Presses during the opening would be lost, so the closing taps wait for its end.
            ASSERT_TRUE(tickUntil([&] { return !child->isPlaying(); }, 60));
            const auto dialog = std::dynamic_pointer_cast<rt::Container>(battle_parts::findChild(child, "mc_dialog"));
            ASSERT_TRUE(dialog);
            // Tapped in the order listed: the review pop needs button_boring before button_close,
            // and the others have a single button.
            for (const char* button : c.toClose) tapAndStep(*menu, battle_parts::findChild(dialog.get(), button));
            // The condition itself runs play_loop(), because tickUntil() only ticks and the
            // child's close request is acted on in the menu's step.
            ASSERT_TRUE(tickUntil([&] { menu->play_loop(); return !child->isDisp(); }, 60));
            // Another frame for the menu to see that the child is gone and to lower its flag.
            step(*menu);
            EXPECT_FALSE(menu->popActiveFlg);
            EXPECT_EQ(c.child(*menu), child) << "the same child the next time";
        }
    }
}

TEST_F(MenuTest, TheAppWallIsAskedForAndTheMenuStaysOpenWithNoChild) {
    const auto menu = openMenu();
    tapAndStep(*menu, menu->entryButton(MenuPop::BUTTON_OSUSUME));
    // The extra step would bring out a flag that is raised a frame late, and it shows that the
    // request is sent once and not on each step.
    step(*menu);
    EXPECT_EQ(adCalls("showJishaWall"), 1);
    EXPECT_TRUE(menu->isDisp());
    EXPECT_FALSE(menu->popActiveFlg);
}

TEST_F(MenuTest, TheSlidersTakeTheLatchedTouchAFrameLaterAndNoneWhileAChildIsOpen) {
    enter();
    const auto menu = openMenu();
    const BaseSoundSlider& bgm = *menu->bgmSlider();
    const double before = root->soundMaster->bgmVol();
    const rt::Vec2 at = onTrack(bgm, 0.25);
    // The pointer is kept down, since a slider follows a held touch and not a completed tap.
    input.pointerDown(at);
    rt().virtualClock().advance(1); // the click manager's hand-over timer is due
    tick();
    menu->play_loop(); // hands the press to the sliders
    EXPECT_DOUBLE_EQ(root->soundMaster->bgmVol(), before) << "not in the frame of the press";
    step(*menu);
    // The volume is the share of the track that was touched. The tolerance accepts 0.239 to 0.261
    // for a touch at 0.25.
    EXPECT_NEAR(root->soundMaster->bgmVol(), 0.25, 0.011);
    // The release and three more frames end this drag before the second part starts.
    input.pointerUp(at);
    step(*menu, 3);

    // With the pages open the same drag on the settings moves nothing.
    tapAndStep(*menu, menu->entryButton(MenuPop::BUTTON_PLAYTUTORIAL));
    step(*menu, 20);
    ASSERT_TRUE(menu->popActiveFlg);
    const double held = root->soundMaster->bgmVol();
    // 0.9 and 0.8 both lie far from the volume of about 0.25 that is held now, so a touch that
    // leaked through would be plain to see.
    const rt::Vec2 far = onTrack(bgm, 0.9);
    input.pointerDown(far);
    step(*menu, 3);
    input.pointerMove(onTrack(bgm, 0.8));
    step(*menu, 3);
    input.pointerUp(far);
    step(*menu, 3);
    EXPECT_DOUBLE_EQ(root->soundMaster->bgmVol(), held);
    // The effects volume is still at its full 1, so neither drag on the music track reached the
    // other slider.
    EXPECT_DOUBLE_EQ(root->soundMaster->seVol(), 1);
}

TEST_F(MenuTest, TheTitleEntryOfTheMainSceneLeavesAtOnceStoringNothing) {
    enter();
    Header& header = *parts().headerMC;
    // This report from the header makes the main scene open its own menu on the next tick. From
    // then on the scene steps the menu, so the test only ticks.
    header.notifyParentMenu = Header::REPORT_MENU;
    tick();
    const auto menu = parts().menuPop;
    ASSERT_TRUE(menu->isDisp());
    ASSERT_TRUE(tickUntil([&] { return !menu->isPlaying(); }, 60));
    // Taken before the in-memory amount changes, as the value the store must still hold at the
    // end.
    const double money = storedNumber("money");
    save().setMoney(500); // unsaved: the title entry must not store it
    tap(menu->entryButton(MenuPop::BUTTON_TITLE));
    // The scene change takes many frames, so up to 200 ticks are allowed.
    EXPECT_TRUE(tickUntil([this] { return controller().getStartClass() == SceneClass::of<TitleScene>(); }, 200));
    EXPECT_EQ(storedNumber("money"), money);
}

TEST_F(MenuTest, TheMainSceneHandsAReportedSpeedToTheStoryWindowAndClearsIt) {
    enter();
    parts().headerMC->notifyParentMenu = Header::REPORT_MENU;
    tick();
    const auto menu = parts().menuPop;
    ASSERT_TRUE(tickUntil([&] { return !menu->isPlaying(); }, 60));
    EXPECT_EQ(menu->notifyParentChangeWriteSpeed, 0) << "the opening's report was taken";
    tap(menu->speedButton(SaveDataManager::WRITE_SPEED_FASTEST));
    // One tick carries the press through the menu's step and the scene's taking of the report. The
    // 0 alone would prove little, as it was 0 before; the saved speed below shows that the press
    // did count.
    tick();
    EXPECT_EQ(menu->notifyParentChangeWriteSpeed, 0);
    EXPECT_EQ(save().writeSpeedStat(), SaveDataManager::WRITE_SPEED_FASTEST);
}

// For looking at: the menu over the home screen, the index of the pages and the first page of
// each topic.
TEST_F(MenuTest, Screens) {
    // Pango draws the text in the pictures taken below.
    rt::installPangoText(rt());
    enter();
    parts().headerMC->notifyParentMenu = Header::REPORT_MENU;
    tick();
    const auto menu = parts().menuPop;
    ASSERT_TRUE(tickUntil([&] { return !menu->isPlaying(); }, 60));
    shoot("main-menu");
    tap(menu->entryButton(MenuPop::BUTTON_PLAYTUTORIAL));
    ASSERT_TRUE(menu->tutorialPop());
    ASSERT_TRUE(tickUntil([&] { return !menu->tutorialPop()->isPlaying(); }, 60));
    shoot("pages-index");
    // Topics count from 1, because 0 stands for the index.
    for (std::int32_t topic = 1; topic <= MenuTutorialPop::TOPIC_MAX; ++topic) {
        tap(menu->tutorialPop()->topicButton(topic));
        tick(2);
        EXPECT_EQ(menu->tutorialPop()->shownTopic(), topic);
        shoot("pages-topic-" + std::to_string(topic));
        // Closing a topic leads back to the index, where the button of the next topic can be
        // pressed.
        tap(closeOf(menu->tutorialPop().get()));
    }
}

// The pages pop stands alone here, with no menu around it, so the test calls its play_loop()
// directly.
class PagesTest : public BattleFixture {
protected:
    void step(MenuTutorialPop& pop, int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            pop.play_loop();
        }
    }
    // Checks both arrows at once, so a wrong one cannot hide behind a right one; the first flag is
    // for next, the second for before.
    bool arrows(const MenuTutorialPop& pop, bool next, bool before) {
        return pop.nextButton()->visible() == next && pop.beforeButton()->visible() == before;
    }
};

TEST_F(PagesTest, EachTopicLeafsThroughItsPagesWithArrowsThatFollowAFrameLate) {
    const auto pop = place<MenuTutorialPop>();
    EXPECT_FALSE(anyMissingChild());
    openFully(*pop);
    for (std::int32_t topic = 1; topic <= MenuTutorialPop::TOPIC_MAX; ++topic) {
        SCOPED_TRACE(topic);
        const int pages = MenuTutorialPop::TUTORIAL_PAGE_MAX[static_cast<std::size_t>(topic)];
        // Each page is one frame of the topic's clip, so the table of page counts has to agree
        // with the number of frames.
        ASSERT_EQ(pop->container(topic)->frameCount(), pages);
        EXPECT_TRUE(pop->container(0)->visible());
        EXPECT_TRUE(arrows(*pop, false, false)) << "none on the index";
        tapAndStep(*pop, pop->topicButton(topic));
        EXPECT_EQ(pop->shownTopic(), topic);
        EXPECT_EQ(pop->shownPage(), 1);
        EXPECT_TRUE(pop->mcActiveFlg());
        EXPECT_TRUE(arrows(*pop, false, false)) << "the arrows follow one frame later";
        step(*pop);
        EXPECT_TRUE(arrows(*pop, true, false));
        // Opening the topic already shows page 1, so a topic of 3 pages takes two taps, to 2 and
        // 3, and the way back below takes two more.
        for (int page = 2; page <= pages; ++page) {
            tapAndStep(*pop, pop->nextButton());
            EXPECT_EQ(pop->shownPage(), page);
        }
        // Gives the arrows the frame by which they lag, so that they match the last page.
        step(*pop);
        EXPECT_TRUE(arrows(*pop, false, true)) << "last page";
        pop->nextButton()->setVisible(true); // even a press that reaches it does nothing there
        tapAndStep(*pop, pop->nextButton());
        EXPECT_EQ(pop->shownPage(), pages);
        for (int page = pages - 1; page >= 1; --page) {
            tapAndStep(*pop, pop->beforeButton());
            EXPECT_EQ(pop->shownPage(), page);
        }
        // The same forced press at the other end: going back from page 1 stays on page 1.
        pop->beforeButton()->setVisible(true);
        tapAndStep(*pop, pop->beforeButton());
        EXPECT_EQ(pop->shownPage(), 1);
        // Page forward, back to the index: the topic starts at page 1 the next time.
        if (pages > 1) {
            // Lets the arrows catch up with page 1 first. In a topic of two pages the next arrow
            // was hidden on page 2 and needs this frame to return.
            step(*pop);
            tapAndStep(*pop, pop->nextButton());
        }
        tapAndStep(*pop, closeOf(pop.get()));
        EXPECT_EQ(pop->shownTopic(), 0);
        EXPECT_TRUE(pop->isDisp()) << "close on a topic only goes back to the index";
        step(*pop);
        tapAndStep(*pop, pop->topicButton(topic));
        EXPECT_EQ(pop->shownPage(), 1);
        // Leaves the pop on the index, and the step after it hides the arrows, which is the state
        // the next topic's first checks expect.
        tapAndStep(*pop, closeOf(pop.get()));
        step(*pop);
    }
    tapAndStep(*pop, closeOf(pop.get()));
    EXPECT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 40)) << "close on the index closes the pop";
    // The same pop is opened a second time to show that it starts on the index again.
    openFully(*pop);
    EXPECT_TRUE(pop->container(0)->visible());
    EXPECT_EQ(pop->shownTopic(), 0);
}

} // namespace
} // namespace game::test
