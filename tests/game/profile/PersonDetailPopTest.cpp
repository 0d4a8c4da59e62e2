// The character detail under the real root, the shipped data files and the whole game library:
// opened for a character as the picture book leaves it in Pro, its story buttons pressed and
// stepped as the main scene steps it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/util/Str.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/profile/PersonDetailPop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

// Dish `i` of a character's list.
std::int32_t number(const std::string& list, std::size_t i) {
    const auto cells = Str::splitAndTrim(list);
    // Gives 0 for an index past the end, and atoi gives 0 for a cell that is not a number, so 0
    // means no dish.
    return i < cells.size() ? std::atoi(cells[i].c_str()) : 0;
}

// Drives one pop-up through repeated openings, with helpers that imitate the scene's frame steps
// and the player's taps.
class PersonDetailPopTest : public BattleFixture {
protected:
    // Real text layout, so that the screenshots show the texts.
    PersonDetailPopTest() { rt::installPangoText(rt()); }
    std::shared_ptr<PersonDetailPop> openFor(std::int32_t chara) {
        // The pop-up is created once and reused, so reopening must refresh everything the previous
        // character left behind.
        if (!pop) pop = place<PersonDetailPop>();
        // Set before opening, because the pop-up takes its character from Pro rather than from an
        // argument.
        pro().ZukanPerson = chara;
        openFully(*pop);
        return pop;
    }
    rt::TextField& text(const char* name) { return *pop->child<rt::Container>("mc_dialog")->child<rt::TextField>(name); }
    std::string titleOf(std::size_t b) { return pop->storyButton(b)->child<rt::TextField>("text_enemyName")->text(); }
    // One frame is a runtime tick followed by the pop-up's own step, which the test must call
    // itself as the scene would.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            pop->play_loop();
        }
    }
    // Runs the pop-up's step once so that the tap is handled. That step also counts for the hint
    // animation, which matters for the frame counts further down.
    void press(std::size_t b) {
        tap(pop->storyButton(b));
        pop->play_loop();
    }
    // The picture the portrait shows is the library's `name` at the portrait scale.
    bool portraitIs(const std::string& name) {
        // Compares the picture handles, not the pixels, so it relies on the library returning the
        // same picture for the same name and scale.
        return pop->portrait()->picture() && pop->portrait()->picture() == root->bitmapDataMaster->getGameBmp(name, 0.45);
    }
    // A darkened, part-transparent picture; the red multiplier alone stands for the colour check.
    bool silhouette(const rt::Node& n) { return n.alpha() == 0.6 && n.colorAdjust().redMul == 0; }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-person", name); }
    std::shared_ptr<PersonDetailPop> pop;
};

TEST_F(PersonDetailPopTest, ThePlayerCharacterFollowsTheGenderAndIsAlwaysKnown) {
    for (const std::int32_t gender : {1, 2}) {
        SCOPED_TRACE(gender);
        // The gender is saved before opening, since it picks the ending of the portrait's name.
        save().charaDataSave(gender, "私", "ねこ");
        openFor(1);
        EXPECT_TRUE(portraitIs("suzinkou_normal_" + std::to_string(gender)));
        EXPECT_TRUE(pop->known());
        EXPECT_TRUE(pop->shadow()->visible());
        EXPECT_FALSE(pop->hintMarker()->visible());
        // The player character has neither story buttons nor related dishes, and is known without
        // any cleared story.
        for (std::size_t b = 0; b < 2; ++b) EXPECT_FALSE(pop->storyButton(b)->visible());
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(pop->dish(i)->picture());
        EXPECT_EQ(text("text_charaName").text(), tables().getCharaName(1));
        EXPECT_EQ(text("text_Explanation").defaultStyle().letterSpacing, PersonDetailPop::EXPLANATION_SPACING);
        // Never enlarged, and standing on the holder.
        const auto& picture = *pop->portrait()->picture();
        EXPECT_LE(pop->portrait()->scaleX(), 1);
        // Bottom edge at y 0 and centred on x 0: a picture 200 high at scale 0.5 would sit at y
        // -100.
        EXPECT_DOUBLE_EQ(pop->portrait()->y(), -picture.height() * pop->portrait()->scaleY());
        EXPECT_DOUBLE_EQ(pop->portrait()->x(), -picture.width() * pop->portrait()->scaleX() / 2);
        if (gender == 1) shoot("known-player");
        pop->popClose();
        // Closing takes several frames; the next round may open the pop-up again once its state is
        // back to 0.
        EXPECT_TRUE(tickUntil([&] { return pop->stat() == 0; }, 40));
    }
}

TEST_F(PersonDetailPopTest, StoriesDecideWhetherTheCharacterIsKnownAndWhatEachButtonShows) {
    struct Case {
        std::int32_t chara;
        std::int32_t clearMain, clearSub; // 0: none
        bool known;
        // Frame 1 is a cleared story that can be replayed and frame 3 a locked one, which has an
        // empty title.
        int frame1, frame2; // 0: hidden
        bool marker;
    };
    // Stories are only ever cleared, so the all-locked cases come first.
    for (const Case& c : {Case{2, 0, 0, false, 3, 3, true}, Case{5, 0, 0, false, 3, 3, true},
                          Case{7, 0, 0, false, 3, 0, true}, Case{3, 1, 0, true, 1, 3, true},
                          Case{13, 0, 1, true, 1, 3, true}, Case{12, 0, 0, false, 3, 0, true}}) {
        SCOPED_TRACE("character " + std::to_string(c.chara));
        // Clearing either a main or a side story that belongs to the character is enough to make
        // it known. Character 12 comes last and stays unknown, so the stories cleared for others
        // do not leak into it.
        if (c.clearMain) save().setMainScenarioEndFlg(c.clearMain);
        if (c.clearSub) save().setSubScenario(c.clearSub);
        openFor(c.chara);
        EXPECT_EQ(pop->known(), c.known);
        EXPECT_EQ(pop->shadow()->visible(), c.known);
        EXPECT_EQ(pop->hintMarker()->visible(), c.marker);
        // The portrait is shown in both cases, but as a silhouette until the character is known.
        EXPECT_EQ(silhouette(*pop->portrait()), !c.known);
        if (c.known) {
            EXPECT_EQ(text("text_charaName").text(), tables().getCharaName(c.chara));
        } else {
            EXPECT_EQ(text("text_charaName").text(), "？？？？？");
            EXPECT_EQ(text("text_Explanation").text(), "まだ情報が解放されていません。");
        }
        // Character 2 has a portrait name of its own; the others here use their tag followed by
        // "_1".
        if (c.chara == 2) {
            EXPECT_TRUE(portraitIs("kuroneko_normal"));
        } else {
            EXPECT_TRUE(portraitIs(tables().getCharaTag(c.chara) + "_1"));
        }
        const int frames[] = {c.frame1, c.frame2};
        for (std::size_t b = 0; b < 2; ++b) {
            EXPECT_EQ(pop->storyButton(b)->visible(), frames[b] != 0) << "button " << b + 1;
            if (frames[b] != 0) {
                EXPECT_EQ(pop->storyButton(b)->frame(), frames[b]) << "button " << b + 1;
            }
            if (frames[b] == 3) {
                EXPECT_EQ(titleOf(b), "");
            }
        }
        if (c.chara == 3) {
            EXPECT_EQ(titleOf(0), tables().getTagToStageTitle("MAIN1"));
        }
        if (c.chara == 13) {
            EXPECT_EQ(titleOf(0), tables().getTagToSubStageTitle("SUB_01"));
        }
        if (c.chara == 2) shoot("locked-cat");
        // Related dishes never served: silhouettes; "│": none.
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& dish = *pop->dish(i);
            if (dish.picture()) {
                // Maps the holder to the dish number at the same place in the character's list,
                // then asks the save how often that dish was served.
                const std::int32_t served = save().GetcookingCnt(number(tables().getCharaCoooking(c.chara), i));
                EXPECT_EQ(silhouette(dish), served == 0) << "dish " << i + 1;
            }
        }
        if (c.chara == 5) {
            EXPECT_FALSE(pop->dish(0)->picture());
        }
        if (c.chara == 2) {
            EXPECT_TRUE(pop->dish(3)->picture()) << "four dishes, four holders";
        }
        pop->popClose();
        EXPECT_TRUE(tickUntil([&] { return pop->stat() == 0; }, 40));
        // popClose() leaves the chosen character in Pro; the close button test below sees it reset
        // to 0.
        EXPECT_EQ(pro().ZukanPerson, c.chara) << "only the close button clears the character";
    }
    // Searches the log of all six cases, so an error while opening any of these characters fails
    // the test.
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

TEST_F(PersonDetailPopTest, AClearedStoryAsksForItsReplayAndALockedOnePopsUpItsHint) {
    // Gives character 3 one cleared story and one locked story, so both kinds of button can be
    // pressed in one opening.
    save().setMainScenarioEndFlg(1);
    openFor(3);
    press(0);
    EXPECT_EQ(pro().testScenarioType, 1);
    // The request holds a row number, so it is turned back into a tag before comparing. Type 1
    // means the main story list.
    EXPECT_EQ(tables().getScenarioTag(pro().testScenarioNo), "MAIN1");
    EXPECT_FALSE(pop->hintBubble()->visible());
    // Reset by hand so that a request made by the locked button would be noticed.
    pro().testScenarioType = pro().testScenarioNo = 0;

    press(1);
    EXPECT_EQ(pro().testScenarioNo, 0) << "a locked story asks for no replay";
    const auto& bubble = *pop->hintBubble();
    EXPECT_TRUE(bubble.visible());
    EXPECT_DOUBLE_EQ(bubble.x(), pop->storyButton(1)->x());
    EXPECT_DOUBLE_EQ(bubble.y(), pop->storyButton(1)->y() - PersonDetailPop::HINT_LIFT);
    const auto dialog = pop->child<rt::Container>("mc_dialog");
    // The bubble has to be the last child of the dialog, since later children are drawn over
    // earlier ones.
    EXPECT_EQ(dialog->getChildIndex(&bubble), dialog->numChildren() - 1) << "on top";
    const auto hint = bubble.child<rt::TextField>("text_hint")->text();
    const std::string all = tables().getCharaHint(3);
    // One text holds the hints of both buttons, separated by "##"; the second button shows what
    // follows the separator.
    const std::string second = all.substr(all.find("##") + 2);
    // The text field receives its line breaks as "\r", while the table text has "\n".
    EXPECT_EQ(hint, Str::replaceAll(second, "\n", "\r"));
    EXPECT_FALSE(hint.empty());

    // The press itself steps the growth once; then ten frames to full size, a second held,
    // ten frames back to nothing.
    struct Phase {
        int frames;
        std::int32_t state;
        double scale;
        bool shown;
    };
    EXPECT_EQ(pop->hintState(), PersonDetailPop::HINT_ANIM_EXPANSION);
    // The press has already used growth step 0, whose scale is 0.
    EXPECT_DOUBLE_EQ(bubble.scaleX(), 0);
    // Each phase continues from the one before. Growth takes 1 + 8 + 1 = 10 frames and overshoots
    // to 1.05 before settling at 1. The hold lasts 23 + 1 = 24 frames, and the shrinking 1 + 9 =
    // 10, again passing 1.05 before it reaches 0 and hides the bubble.
    for (const Phase& p : {Phase{1, PersonDetailPop::HINT_ANIM_EXPANSION, 0.05, true},
                           Phase{8, PersonDetailPop::HINT_ANIM_EXPANSION, 1.05, true},
                           Phase{1, PersonDetailPop::HINT_ANIM_DELAY, 1, true},
                           Phase{23, PersonDetailPop::HINT_ANIM_DELAY, 1, true},
                           Phase{1, PersonDetailPop::HINT_ANIM_REDUCTION, 1, true},
                           Phase{1, PersonDetailPop::HINT_ANIM_REDUCTION, 1.05, true},
                           Phase{9, PersonDetailPop::HINT_ANIM_END, 0, false}}) {
        step(p.frames);
        EXPECT_EQ(pop->hintState(), p.state) << p.frames;
        EXPECT_DOUBLE_EQ(bubble.scaleX(), p.scale) << p.frames;
        EXPECT_DOUBLE_EQ(bubble.scaleY(), p.scale) << p.frames;
        EXPECT_EQ(bubble.visible(), p.shown) << p.frames;
    }

    // A second press while the bubble shows starts it again from nothing.
    press(1);
    // Ten frames of growth and two of the hold, so the next press arrives while the bubble is at
    // full size.
    step(12);
    ASSERT_EQ(pop->hintState(), PersonDetailPop::HINT_ANIM_DELAY);
    press(1);
    EXPECT_EQ(pop->hintState(), PersonDetailPop::HINT_ANIM_EXPANSION);
    // The animation counter restarts with the state; otherwise the growth would begin part-way.
    EXPECT_EQ(pop->hintIndex(), 0u);
    EXPECT_DOUBLE_EQ(bubble.scaleX(), 0);
    // Stops in the middle of the growth for the screenshot.
    step(6);
    shoot("hint-bubble");

    tap(pop->closeButtonClip());
    pop->play_loop();
    // Unlike popClose(), the close button also clears the character in Pro.
    EXPECT_EQ(pro().ZukanPerson, 0);
    EXPECT_TRUE(tickUntil([&] { return pop->stat() == 0; }, 40));
}

TEST_F(PersonDetailPopTest, ASideStoryReplayNamesItsRowInTheSideList) {
    save().setSubScenario(1);
    openFor(13);
    press(0);
    EXPECT_EQ(pro().testScenarioType, 2);
    // Type 2 means the row number belongs to the side story list, so it must be looked up there
    // and not among the main stories.
    EXPECT_EQ(tables().getSubScenarioTag(pro().testScenarioNo), "SUB_01");
}

TEST_F(PersonDetailPopTest, ACharacterOutsideTheBookIsLoggedAndNotOpened) {
    pop = place<PersonDetailPop>();
    // 0 and 27 are the nearest numbers outside the book's 1 to 26, and -1 covers negative input.
    for (const std::int32_t chara : {0, 27, -1}) {
        pro().ZukanPerson = chara;
        // Called directly, without openFor(), because the pop-up is expected to stay closed.
        pop->popOpen();
        EXPECT_EQ(pop->stat(), 0) << chara;
    }
    EXPECT_TRUE(logged("outside 1..26"));
}

} // namespace
} // namespace game::test
