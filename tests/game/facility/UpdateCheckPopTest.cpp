// The upgrade check: its modes as the level looked at steps, the price rule, the top level, the
// follower floors, the unlock face, the look change, the help panel and the refit tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/facility/UpdateCheckPop.h"
#include "game/shell/ButtonManager.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Drives a placed upgrade check through its own buttons and reads the result back from its nodes,
// the shared Pro fields and the store. A test first shapes the save and the money, then opens the
// pop-up with a number, then presses buttons. Numbers below 100 in these tests are facility slots,
// and 102 to 104 are floors 2 to 4. A tap is judged after one more play_loop, so press pairs the
// two. What the pop-up wants done afterwards is read from notifyParentRelease, and the level it
// concerns from changeRefacility.
class Check : public FacilityFixture {
protected:
    Check() { pop = place<UpdateCheckPop>(); }
    // Raises the slot one level per call until it reaches the level asked for. A slot already
    // there or higher is left as it is, since nothing here lowers a level.
    void raise(std::int32_t slot, std::int32_t level) {
        while (save().upgradeShop(slot) < level) save().SetupgradeShop(slot);
        save().upgradeDataSave();
    }
    // Sets the number before popOpen, fills the pop-up with setData, lets the opening clip run out
    // and then takes one step. That last step matters: the tutorial test below finds the
    // children's input still off before settle and on after the step.
    void open(std::int32_t no) {
        pro().updateObjectNumber = no;
        pop->popOpen();
        pop->setData(no);
        settle(*pop);
        pop->play_loop();
    }
    // The tap alone is not enough to see a result; the play_loop after it gives the pop-up its
    // turn to act on the button.
    void press(const std::shared_ptr<rt::Node>& button) {
        tap(button);
        pop->play_loop();
    }
    bool releaseUsable() const { return takesTaps(pop->releaseButton); }
    std::shared_ptr<UpdateCheckPop> pop;
};

// With level 3 owned and in use, the check opens one level higher, at 4, which is for sale. The
// before arrow walks down through the owned looks to 1, and the after arrow walks back up to 4.
TEST_F(Check, TheModeFollowsTheLevelLookedAt) {
    raise(2, 3); // the counter at level 3, look 3 in use
    haveMoney(90000000);
    open(2);
    // Fatal on purpose: the lines below dereference the pop-up's children, so a missing one has to
    // end the test here.
    ASSERT_FALSE(anyMissingChild());
    EXPECT_EQ(textOf(pop->upgradePlace), "カウンター");
    // The three parts are millions, thousands and ones, so "0,48,0" is 48000.
    EXPECT_EQ(coins(pop->price), "0,48,0") << "level 4's price";
    EXPECT_EQ(pop->afterBonus() - pop->beforeBonus(), 50);
    EXPECT_TRUE(holderShows(pop->nowmaxRankIcon, "top_rankIcon_3"));
    struct Step {
        const char* press; // "", "before" or "after"
        std::int32_t looked;
        int caption;
        bool captionShown;
        int release;
        bool usable, inUse, before, after, nextIcon;
        const char* picture;
    };
    // The rows form one walk and can't be reordered, because each starts from the level the row
    // before it left. Level 4 is for sale (caption 1, release frame 1), level 3 is in use (caption
    // hidden, release off, in-use icon on), and 2 and 1 are owned but not in use (caption 3,
    // release frame 2 and usable).
    const Step steps[] = {
        {"", 4, 1, true, 1, true, false, true, false, true, "counter_4"},
        {"before", 3, 4, false, 2, false, true, true, true, false, "counter_3"},
        {"before", 2, 3, true, 2, true, false, true, true, false, "counter_2"},
        {"before", 1, 3, true, 2, true, false, false, true, false, "counter_1"},
        {"before", 1, 3, true, 2, true, false, false, true, false, "counter_1"}, // a hidden arrow does nothing
        {"after", 2, 3, true, 2, true, false, true, true, false, "counter_2"},
        {"after", 3, 4, false, 2, false, true, true, true, false, "counter_3"},
        {"after", 4, 1, true, 1, true, false, true, false, true, "counter_4"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.press) + " to " + std::to_string(s.looked));
        if (std::string(s.press) == "before") press(pop->beforeButton);
        if (std::string(s.press) == "after") press(pop->afterButton);
        EXPECT_EQ(pop->selectedLevel(), s.looked);
        // The caption's frame is checked even where the caption is hidden: the look in use still
        // moves it to frame 4.
        EXPECT_EQ(pop->imageString->frame(), s.caption);
        EXPECT_EQ(shown(pop->imageString), s.captionShown);
        EXPECT_EQ(pop->releaseButton->frame(), s.release);
        EXPECT_EQ(releaseUsable(), s.usable);
        EXPECT_EQ(shown(pop->nowImageIcon), s.inUse);
        EXPECT_EQ(shown(pop->beforeButton), s.before);
        EXPECT_EQ(shown(pop->afterButton), s.after);
        EXPECT_EQ(shown(pop->nextRankIcon), s.nextIcon);
        EXPECT_TRUE(holderShows(pop->kyoukagoImage, s.picture));
        // Stays counter_3 through the whole walk, since looking at another level must not change
        // the look in use. The other holder, kyoukagoImage, is the one that follows the arrows.
        EXPECT_TRUE(holderShows(pop->kyoukamaeImage, "counter_3")) << "the look in use";
    }
}

TEST_F(Check, MoneyEqualToThePriceIsEnough) {
    // Both sides of the boundary: 2400 against a price of 2400 can buy, 2399 is one short and
    // can't.
    for (const auto& [money, usable] : {std::pair{2400, true}, std::pair{2399, false}}) {
        SCOPED_TRACE(money);
        haveMoney(money);
        // Called again for the second amount, so the same pop-up must also go from affordable to
        // not affordable when its data is set anew.
        pop->setData(2); // the counter's level 2 costs 2400
        pop->play_loop(); // switching the pop-up's input on leaves a dimmed release off
        EXPECT_EQ(pop->isNoMoney(), !usable);
        EXPECT_EQ(releaseUsable(), usable);
        EXPECT_EQ(shown(pop->imageString), usable);
    }
}

TEST_F(Check, ASlotAtTheTopLevelShowsTheMaximumAndOffersNoPurchase) {
    // Level 10 is the last one. The level looked at still becomes one more than the owned level,
    // 11, and that value stands for the maximum: it gives the name, the MAX picture and
    // rankIcon_11 instead of a level to buy.
    raise(4, 10);
    haveMoney(90000000);
    open(4);
    EXPECT_TRUE(pop->isLevelMax());
    EXPECT_EQ(pop->selectedLevel(), 11);
    EXPECT_EQ(textOf(pop->kyoukagoName), "レベル最大");
    EXPECT_TRUE(holderShows(pop->kyoukagoImage, "upgrade_MAX"));
    EXPECT_TRUE(holderShows(pop->nextRankIcon, "rankIcon_11"));
    // With no next level the bonus shows dashes, while the price shows zeros; the two empty forms
    // differ.
    EXPECT_EQ(coins(pop->bonusNext), "-,-,-");
    EXPECT_EQ(coins(pop->price), "0,0,0");
    EXPECT_FALSE(releaseUsable());
    // Taps the disabled button as well, so the test covers the missing report and not just the
    // button's state.
    press(pop->releaseButton);
    EXPECT_EQ(pop->notifyParentRelease, 0);
}

TEST_F(Check, AFollowerFloorOffersOnlyItsOwnedLooks) {
    raise(1, 5); // slot 1 raises 13 and 18 with it
    // Bounded by a count taken from the slot's present level, so it makes no call if slot 13 has
    // already reached 5 along with slot 1.
    for (std::int32_t l = save().upgradeShop(13); l < 5; ++l) save().SetupgradeShop(13);
    // Puts look 5 in use, which is why the check opens at 5 below and not at 6 as it would for a
    // slot that can be bought.
    save().changeShopImage(13, 5);
    save().upgradeDataSave();
    haveMoney(90000000);
    open(13);
    EXPECT_EQ(pop->selectedLevel(), 5) << "the look in use";
    EXPECT_EQ(coins(pop->price), "0,0,0");
    EXPECT_EQ(coins(pop->bonusNext), "-,-,-");
    EXPECT_FALSE(releaseUsable());
    EXPECT_FALSE(shown(pop->afterButton));
    // From the look in use at 5 down to 1. Each lower look is owned, so its release is usable
    // despite the price of zero, and the after arrow returns as soon as a higher owned look
    // exists.
    for (std::int32_t looked = 4; looked >= 1; --looked) {
        press(pop->beforeButton);
        EXPECT_EQ(pop->selectedLevel(), looked);
        EXPECT_TRUE(releaseUsable());
        EXPECT_TRUE(shown(pop->afterButton));
    }
    // The walk above ended at look 1, so getting 5 here shows that setData drops the level looked
    // at and returns to the look in use.
    pop->setData(13, true);
    EXPECT_EQ(pop->selectedLevel(), 5) << "always the look in use";
}

TEST_F(Check, TheUnlockFaceOffersTheFloorWhileItIsLockedAndPaid) {
    struct Case {
        std::int32_t no, money;
        bool unlocked, usable;
        const char* place;
        const char* price;
    };
    // Floor 3 costs 900000: the exact amount unlocks it, and one less still shows the price but
    // turns the release off. Floor 2 is already open, so no amount of money makes it usable; its
    // null price skips the price check.
    const Case cases[] = {
        {103, 900000, false, true, "フロア 3", "0,900,0"},
        {103, 899999, false, false, "フロア 3", "0,900,0"},
        {102, 90000000, true, false, "フロア 2", nullptr},
    };
    // Opens the shop up to floor 2, which makes 103 the next floor to unlock and 102 one already
    // owned.
    save().setFloorStat(2);
    save().upgradeDataSave();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        haveMoney(c.money);
        pop->setData(c.no);
        EXPECT_TRUE(pop->isSelectedFloorUnlock());
        EXPECT_EQ(textOf(pop->upgradePlace), c.place);
        if (c.price) {
            EXPECT_EQ(coins(pop->price), c.price);
        }
        EXPECT_EQ(pop->floorUnlock->frame(), c.unlocked ? 2 : 1);
        EXPECT_TRUE(shown(pop->floorUnlock));
        EXPECT_EQ(releaseUsable(), c.usable);
        // An equality of two conditions: the next bonus must show dashes when the floor is open,
        // and must not when it is still locked.
        EXPECT_EQ(coins(pop->bonusNext) == "-,-,-", c.unlocked);
        if (!c.unlocked) {
            EXPECT_EQ(pop->afterBonus() - pop->beforeBonus(), 40);
        }
    }
    haveMoney(90000000);
    // Floor 4 has a face of its own. Its lock mark stays hidden while it is locked, whereas floor
    // 3 shows frame 1 of that mark in the same state.
    pop->setData(104);
    EXPECT_TRUE(shown(pop->VipRoom));
    EXPECT_FALSE(shown(pop->floorUnlock)) << "shown only once open";
    EXPECT_EQ(pop->afterBonus() - pop->beforeBonus(), 60);
    EXPECT_EQ(coins(pop->vipPrice), coins(pop->price));
}

TEST_F(Check, ReleasingAnOwnedLookPutsItInUseAndSavesAtOnce) {
    raise(7, 3);
    haveMoney(90000000);
    open(7);
    // Opens at level 4, so two steps back pass level 3, the look in use, and land on the owned
    // look 2.
    press(pop->beforeButton);
    press(pop->beforeButton);
    ASSERT_EQ(pop->selectedLevel(), 2);
    press(pop->releaseButton);
    EXPECT_EQ(pop->notifyParentRelease, UpdateCheckPop::RELEASE_LOOK);
    EXPECT_EQ(pop->tutorialFlg2, 0);
    EXPECT_EQ(pro().changeRefacility, 2);
    // Read from the store with no save by the test in between, so the value 2 can only be there
    // because the release wrote it. The index comes from the table's own number for slot 7, not
    // from the slot itself.
    EXPECT_EQ(storedElement("shopUpgradeImages", static_cast<std::size_t>(tables().getUpgradeSaveKanriNo(7))), 2);
    EXPECT_TRUE(pop->isDisp());
    pop->setData(7, true); // as the main scene answers 2
    EXPECT_TRUE(shown(pop->nowImageIcon));
    EXPECT_FALSE(releaseUsable());

    // From look 2, now in use, up past 3 to level 4, which is not owned yet. The same button
    // therefore reports a purchase this time and raises tutorialFlg2, which the change of look
    // left at 0.
    press(pop->afterButton);
    press(pop->afterButton);
    press(pop->releaseButton);
    EXPECT_EQ(pop->notifyParentRelease, UpdateCheckPop::RELEASE_BUY) << "the next level goes to the cut-in";
    EXPECT_EQ(pro().changeRefacility, 4);
    EXPECT_EQ(pop->tutorialFlg2, 1);
}

// One button closes two things. While the help panel is open it shuts just the panel and carries
// the ordinary button sound; with the panel gone it gets the slide sound back, and the next press
// closes the pop-up and clears updateObjectNumber.
TEST_F(Check, CloseShutsTheHelpPanelFirst) {
    open(2);
    press(pop->setumeiButton);
    EXPECT_TRUE(shown(pop->helpUI));
    EXPECT_EQ(root->buttonManager->soundOf(pop->closePopButton), "SE_BUTTON");
    press(pop->closePopButton);
    EXPECT_FALSE(shown(pop->helpUI));
    EXPECT_EQ(root->buttonManager->soundOf(pop->closePopButton), "SE_SLIDE_CLOSE");
    EXPECT_FALSE(pop->isPlaying()) << "still open";
    EXPECT_EQ(pro().updateObjectNumber, 2);
    press(pop->closePopButton);
    EXPECT_TRUE(pop->isPlaying()) << "closing";
    EXPECT_EQ(pro().updateObjectNumber, 0);
}

TEST_F(Check, TheRefitTutorialLeadsFromTheReleaseToTheClose) {
    save().ReFacilityTutorialData();
    // The tables have to read the save again after it is replaced by the tutorial's; the money of
    // 100 asserted next shows that they did.
    tables().loadSaveData();
    ASSERT_EQ(tables().getNowMoney(), 100);
    pro().updateObjectNumber = 6;
    // Opened by hand and not through open(), because the input lock has to be seen before the
    // opening has settled.
    pop->popOpen();
    pop->setData(6);
    EXPECT_FALSE(pop->childrenInputEnabled()) << "the whole pop-up, until its first step";
    settle(*pop);
    pop->play_loop();
    EXPECT_TRUE(pop->childrenInputEnabled());
    EXPECT_TRUE(shown(pop->tutorialFade));
    EXPECT_TRUE(shown(pop->tapIcon));
    EXPECT_TRUE(shown(pop->updatetutorial));
    EXPECT_FALSE(takesTaps(pop->helpUI));
    // Position in the dialog's child list, where a higher index is drawn further in front. Without
    // the dialog every index is -1, so the greater-than and less-than checks fail instead of
    // passing by chance.
    const auto index = [&](const std::shared_ptr<rt::Node>& n) {
        return pop->getChildByName("mc_dialog") ? std::dynamic_pointer_cast<rt::Container>(pop->getChildByName("mc_dialog"))->getChildIndex(n.get()) : -1;
    };
    EXPECT_GT(index(pop->releaseButton), index(pop->tutorialFade)) << "above the fade";
    EXPECT_LT(index(pop->closePopButton), index(pop->tutorialFade));

    press(pop->releaseButton);
    EXPECT_EQ(pop->notifyParentRelease, UpdateCheckPop::RELEASE_BUY);
    EXPECT_EQ(pop->tutorialFlg2, 1);
    EXPECT_TRUE(shown(pop->tapIcon2));
    EXPECT_FALSE(shown(pop->tapIcon));
    // The purchase swaps the two buttons around the fade: the release drops to the place right
    // under it, and the close button rises above it as the next thing to press.
    EXPECT_EQ(index(pop->releaseButton), index(pop->tutorialFade) - 1) << "just below the fade";
    EXPECT_GT(index(pop->closePopButton), index(pop->tutorialFade));

    press(pop->closePopButton);
    EXPECT_EQ(pop->tutorialFlg2, 0);
    EXPECT_EQ(pop->tutorialClose, 1);
    EXPECT_FALSE(shown(pop->tutorialFade));
    // Both buttons end below the fade, which is hidden by now, so the order raised for the
    // tutorial is not left behind.
    EXPECT_LT(index(pop->closePopButton), index(pop->tutorialFade));
    EXPECT_LT(index(pop->releaseButton), index(pop->tutorialFade));
}

// A look whose picture the library lacks (a data cell naming a missing picture): its holder is
// left empty, also after showing another look, and the rest of the check still works.
class CheckMissingLook : public FacilityFixture {
protected:
    // Hands the rename to the base fixture so that the changed list is on disk before the tables
    // read it. The first assertions of the test check that the new tag arrived there.
    CheckMissingLook() : FacilityFixture([this] { renameTag(appDir, "counter_3", "counter_gone"); }) {}
    // Static: it runs before this fixture is made.
    static void renameTag(const std::filesystem::path& dir, const std::string& from, const std::string& to) {
        const auto path = dir / "textfile" / "FacilityList.txt";
        // Binary for reading and writing, so that line endings and the other bytes of the list
        // pass through unchanged.
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // The tabs on both sides make the match a whole cell; a longer tag that merely starts with
        // the same text is not hit. Just the first such cell is replaced.
        const std::string cell = "\t" + from + "\t";
        const auto at = text.find(cell);
        ASSERT_NE(at, std::string::npos);
        // The temporary stream is closed at the end of this statement, so the new text is written
        // out before the function returns.
        std::ofstream(path, std::ios::binary) << text.substr(0, at) + "\t" + to + "\t" + text.substr(at + cell.size());
    }
};

TEST_F(CheckMissingLook, ALookWithoutItsPictureLeavesItsHolderEmpty) {
    ASSERT_EQ(tables().getUpgradeType(2), "counter");
    ASSERT_EQ(tables().getCounterTag(3), "counter_gone");
    while (save().upgradeShop(2) < 3) save().SetupgradeShop(2);
    save().upgradeDataSave();
    haveMoney(90000000);
    const auto pop = place<UpdateCheckPop>();
    pro().updateObjectNumber = 2;
    pop->popOpen();
    pop->setData(2);
    settle(*pop);
    pop->play_loop();
    ASSERT_EQ(pop->selectedLevel(), 4);
    // A holder counts as empty both when it has no picture node and when its node carries no
    // picture.
    const auto empty = [](const std::shared_ptr<rt::Container>& holder) {
        const auto node = pictureIn(holder);
        return !node || !node->picture();
    };
    EXPECT_TRUE(empty(pop->kyoukamaeImage)) << "level 3 in use";
    EXPECT_TRUE(holderShows(pop->kyoukagoImage, "counter_4"));
    EXPECT_TRUE(logged("counter_gone"));
    tap(pop->beforeButton);
    pop->play_loop();
    ASSERT_EQ(pop->selectedLevel(), 3);
    EXPECT_TRUE(empty(pop->kyoukagoImage)) << "level 4's picture not left behind";
    // The missing picture affects the holder alone; the level's name is still filled in from the
    // tables.
    EXPECT_EQ(pop->kyoukagoName->text(), tables().getCounterName(3));
    tap(pop->afterButton);
    pop->play_loop();
    EXPECT_TRUE(holderShows(pop->kyoukagoImage, "counter_4"));
}

} // namespace
} // namespace game::test
