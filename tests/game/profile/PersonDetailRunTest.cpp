// The character detail in the running game, from the picture book's character tab (main story 1
// cleared): the player character on both genders, the cat, a character with
// every story locked, and one with a cleared main story and a locked side story, whose hint
// bubble starts again on a second press and whose replay comes back to the book and the detail.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/book/PicturebooklistPop.h"
#include "game/book/SubStoryMC.h"
#include "game/book/tabSubStoryMC.h"
#include "game/profile/PersonDetailPop.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/story/ReplayTyudanPop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/PictureNode.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

class PersonDetailRunTest : public BookFixture {
protected:
    // `atHome` changes the save once home is reached (a cleared story at entry asks to go on).
    void toBookCharacters(const std::function<void()>& atHome) {
        rt::installPangoText(rt()); // the screenshots show the text fields
        ASSERT_NO_FATAL_FAILURE(enterHome());
        atHome();
        tapInScene(parts().homeButtonAll->getChildByName("mc_picturebooklistButton"));
        book = scene->laterPops().zukanPop;
        ASSERT_TRUE(book && book->isDisp());
        tapInScene(book->tabButton(PicturebooklistPop::TAB_SUB));
        ASSERT_EQ(book->list, PicturebooklistPop::TAB_SUB);
    }
    void tapInScene(const std::shared_ptr<rt::Node>& node, int frames = 20) {
        tap(node);
        tick(frames);
    }
    // The character's cell in the tab, and the detail it opens above the book.
    std::shared_ptr<PersonDetailPop> open(std::int32_t chara) {
        tapInScene(book->subTab()->cell(chara));
        const auto pop = scene->laterPops().personDetailPop;
        EXPECT_TRUE(pop && pop->isDisp()) << chara;
        EXPECT_EQ(pro().ZukanPerson, chara);
        EXPECT_GT(scene->getChildIndex(pop.get()), scene->getChildIndex(book.get()));
        return pop;
    }
    void close(PersonDetailPop& pop) {
        tapInScene(pop.closeButtonClip());
        EXPECT_FALSE(pop.isDisp());
        EXPECT_EQ(pro().ZukanPerson, 0);
        EXPECT_TRUE(book->isDisp()) << "the book stays under it";
    }
    bool portraitIs(const PersonDetailPop& pop, const std::string& name) {
        return pop.portrait()->picture() && pop.portrait()->picture() == root->bitmapDataMaster->getGameBmp(name, 0.45);
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-person-run", name); }
    std::shared_ptr<PicturebooklistPop> book;
};

TEST_F(PersonDetailRunTest, FromTheBooksCharacterTabThroughHintsAndAReplayBack) {
    save().charaDataSave(1, "私", "ねこ");
    toBookCharacters([this] { save().setMainScenarioEndFlg(1); });

    auto pop = open(1);
    EXPECT_TRUE(portraitIs(*pop, "suzinkou_normal_1"));
    EXPECT_TRUE(pop->known());
    close(*pop);
    save().charaDataSave(2, "私", "ねこ");
    pop = open(1);
    EXPECT_TRUE(portraitIs(*pop, "suzinkou_normal_2"));
    EXPECT_TRUE(pop->known());
    shoot("player-2");
    close(*pop);

    pop = open(2);
    EXPECT_TRUE(portraitIs(*pop, "kuroneko_normal"));
    close(*pop);

    pop = open(5);
    EXPECT_FALSE(pop->known());
    for (std::size_t b = 0; b < 2; ++b) EXPECT_EQ(pop->storyButton(b)->frame(), PersonDetailPop::FRAME_LOCKED);
    shoot("all-locked");
    close(*pop);

    // Main story 1 cleared, its side story locked: the hint, then its restart from nothing.
    pop = open(3);
    EXPECT_TRUE(pop->known());
    ASSERT_EQ(pop->storyButton(0)->frame(), PersonDetailPop::FRAME_CLEARED);
    ASSERT_EQ(pop->storyButton(1)->frame(), PersonDetailPop::FRAME_LOCKED);
    tap(pop->storyButton(1));
    const auto& bubble = *pop->hintBubble();
    EXPECT_TRUE(bubble.visible());
    EXPECT_EQ(pro().testScenarioNo, 0) << "a locked story asks for no replay";
    tick(14);
    EXPECT_EQ(pop->hintState(), PersonDetailPop::HINT_ANIM_DELAY);
    shoot("hint");
    tap(pop->storyButton(1));
    EXPECT_EQ(pop->hintState(), PersonDetailPop::HINT_ANIM_EXPANSION);
    EXPECT_LT(bubble.scaleX(), 0.5) << "grown again from nothing";
    tick(60);
    EXPECT_FALSE(bubble.visible());

    // The cleared story: its replay, and back to the book and the detail as they were.
    tap(pop->storyButton(0));
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<ReplayScene>(); }, 200));
    const auto replay = std::dynamic_pointer_cast<ReplayScene>(controller().getStartScene());
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->testScenarioType, 1);
    EXPECT_EQ(tables().getScenarioTag(replay->testScenarioNo), "MAIN1");
    ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
    auto& quit = *replay->parts().replayTyudanPop;
    quit.popOpen();
    quit.notifyParentOK = 1;
    ASSERT_TRUE(tickUntil([&] { return controller().getStartClass() == SceneClass::of<MainScene>(); }, 200));
    ASSERT_TRUE(tickUntil([this] { return !controller().loading->isShown(); }, 200));
    tick(10);
    EXPECT_EQ(pro().testScenarioNo, 0);
    EXPECT_TRUE(book->isDisp());
    EXPECT_EQ(book->list, PicturebooklistPop::TAB_SUB);
    EXPECT_TRUE(pop->isDisp());
    EXPECT_EQ(pro().ZukanPerson, 3);
    EXPECT_EQ(pop->storyButton(0)->frame(), PersonDetailPop::FRAME_CLEARED);
    EXPECT_FALSE(save().isMainScenarioEndFlg(2)) << "the replay saves no progress";
    shoot("back-from-replay");
    close(*pop);
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

} // namespace
} // namespace game::test
