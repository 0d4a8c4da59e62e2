// The upgrade list: rows and prices, the affordable marks and the page marks, the locked pages,
// the unlock rows and their poll, the page change and the refit tutorial's part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/facility/FloorUnlockMC.h"
#include "game/facility/ReFacilityPop.h"
#include "game/shell/ButtonManager.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Opens the upgrade list on a chosen page and checks what it shows and what a tap asks for. A tap
// sets a flag, the next play_loop turns it into pro().updateObjectNumber, and that number is the
// list's whole answer: the slot for a row, 100 plus the floor for an unlock, 0 when it closes.
// Page changes run over several frames, so they need step, which ticks the stage and then lets the
// pop-up act. Changed save data or money shows after updateData or a new opening.
class List : public FacilityFixture {
protected:
    List() { pop = place<ReFacilityPop>(); }
    void open(std::int32_t floor) {
        pop->popOpen(floor);
        settle(*pop);
        pop->play_loop();
    }
    void step() {
        tick();
        pop->play_loop();
    }
    // Presses a page button and steps until the change is over; the frames it took.
    int changePage(bool down) {
        tap(down ? pop->downScroll : pop->upScroll);
        int frames = 0;
        // The limit of 40 ends the loop when a change never finishes; the returned 40 then fails
        // the caller's upper bound of 12.
        for (; frames < 40 && pop->scroolAnim != 0; ++frames) step();
        return frames;
    }
    bool marked(std::int32_t slot) const { return shown(pop->slot(slot).mark); }
    std::shared_ptr<ReFacilityPop> pop;
};

TEST_F(List, RowsShowTheNextLevelsPriceAndTheFollowerFloorsTheirRestyleFace) {
    while (save().upgradeShop(3) < 10) save().SetupgradeShop(3);
    save().SetupgradeShop(2);
    save().upgradeDataSave();
    open(1);
    ASSERT_FALSE(anyMissingChild());
    struct Case {
        std::int32_t slot;
        const char* price;
        const char* level;
        bool restyle;
    };
    // The level is the one owned and the price that of the step after it: slot 2 stands at 2 and
    // asks 12000 for level 3, shown as 0 gold, 12 silver, 0 bronze.
    const Case cases[] = {
        {1, "0,3,200", "1", false}, {2, "0,12,0", "2", false}, {3, "0,0,0", "10", false},
        {6, "0,6,0", "2", false}, // bought in the refit tutorial {13, ",,", "1", true},     {18, ",,", "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto& row = pop->slot(c.slot);
        EXPECT_EQ(coins(row.price), c.price);
        EXPECT_EQ(shown(row.restyle), c.restyle);
        EXPECT_EQ(shown(row.face), !c.restyle);
        // A row has two faces, each with its own name and level fields, so the text is read from
        // the one that is showing.
        EXPECT_EQ(textOf(c.restyle ? row.restyleLevel : row.level), c.level);
        EXPECT_EQ(textOf(c.restyle ? row.restyleName : row.name), tables().getUpgradeName(c.slot));
        EXPECT_FALSE(shown(row.tableIcon));
    }
}

// Marks follow what the displayed money pays now; follower floors, slots at 10 and the tables of
// locked floors never get one; the page labels carry the marks of the pages they lead to.
TEST_F(List, MarksFollowTheMoney) {
    struct Case {
        const char* what;
        std::int32_t money;
        std::int32_t page;
        std::vector<std::int32_t> slots; // marked
        bool floor2Row, up, down;
    };
    // Each slot is weighed against the full money on its own. With 5400 both slot 1 at 3200 and
    // slot 2 at 2400 are marked, though together they cost 5600; slot 6 at 6000 and slot 4 at 8000
    // are not. A page label is marked for the other page: on page 1 floor 2's unlock marks the
    // down label, on page 2 the rows of page 1 mark the up label.
    const Case cases[] = {
        {"nothing paid", 0, 1, {}, false, false, false},
        {"one short of the cheapest table", 1499, 1, {}, false, false, false},
        {"floor 1's first steps", 5400, 1, {1, 2, 3, 5, 7, 8}, false, false, false},
        {"and floor 2's unlock", 300000, 1, {1, 2, 3, 4, 5, 6, 7, 8}, true, false, true},
        {"seen from page 2", 300000, 2, {1, 2, 3, 4, 5, 6, 7, 8}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        haveMoney(c.money);
        // Setting the page directly and calling updateData skips the fade, as only the marks
        // matter here.
        pop->activeFloor = c.page;
        pop->updateData();
        // All slots are checked, so a mark where none belongs fails as well as a missing one.
        for (std::int32_t s = 1; s <= Pro::UPGRADE_MAX; ++s) {
            const bool expected = std::find(c.slots.begin(), c.slots.end(), s) != c.slots.end();
            EXPECT_EQ(marked(s), expected) << "slot " << s;
        }
        EXPECT_EQ(pop->unlockRow(2)->UpGradeIconVisible(), c.floor2Row);
        EXPECT_FALSE(pop->unlockRow(3)->UpGradeIconVisible()) << "floor 2 is locked";
        EXPECT_EQ(shown(pop->upFloorMark), c.up);
        EXPECT_EQ(shown(pop->downFloorMark), c.down);
    }
}

TEST_F(List, LockedFloorsShowTheirUnlockRowsAndTheVipRowWaitsForFloorThreeOrATopPlace) {
    struct Case {
        const char* what;
        std::int32_t rank;
        std::vector<std::int32_t> open;
        bool row2, row3, vip; // usable
    };
    // Floors opened by one case stay open for the next, so the cases go from fewest to most. The
    // VIP row needs a place better than 50, so 49 passes and 50 does not, or else floor 3 open,
    // which is enough even at place 500.
    const Case cases[] = {
        {"a new shop", 1030, {}, true, false, false},
        {"place 50", 50, {}, true, false, false},
        {"place 49", 49, {}, true, false, true},
        {"floor 2 open", 500, {2}, true, true, false},
        {"floor 3 open", 500, {2, 3}, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->so->set("rankingNum", c.rank);
        for (const std::int32_t f : c.open) save().setFloorStat(f);
        // The rank and floors go through the store and back, so the list sees them as it would
        // after a restart; the ASSERT below proves the rank arrived.
        save().upgradeDataSave();
        save().loadStatData();
        ASSERT_EQ(save().getRankingNum(), c.rank);
        pop->updateData();
        EXPECT_EQ(pop->unlockRow(2)->isActive(), c.row2);
        EXPECT_EQ(pop->unlockRow(3)->isActive(), c.row3);
        EXPECT_EQ(pop->unlockRow(4)->isActive(), c.vip);
        EXPECT_EQ(takesTaps(pop->unlockRow(4)), c.vip);
        const bool floor2Open = std::find(c.open.begin(), c.open.end(), 2) != c.open.end();
        // Once floor 2 is open its unlock row stays active but hidden, and slots 9 to 13 appear in
        // its place.
        EXPECT_EQ(shown(pop->unlockRow(2)), !floor2Open);
        for (std::int32_t s = 9; s <= 13; ++s) EXPECT_EQ(shown(pop->slot(s).row), floor2Open) << s;
    }
    EXPECT_EQ(textOf(pop->unlockRow(2)->floorName), "フロア 2");
    EXPECT_EQ(textOf(pop->unlockRow(4)->floorName), "VIPフロア");
    EXPECT_EQ(coins(pop->unlockRow(3)->price), "0,900,0");
}

// Rows share the pop-up's flag (the last tap wins); the unlock rows are polled floor 2, 3, VIP
// and only the first is taken.
TEST_F(List, TapsAndTheUnlockRowPoll) {
    open(2);
    // These two flags are set by hand because their rows lie on other pages and cannot be tapped
    // from page 2. All three requests then wait in the same frame.
    pop->unlockRow(3)->buttonFlg = 103;
    pop->unlockRow(4)->buttonFlg = 104;
    tap(pop->unlockRow(2)->unlockButton);
    pop->play_loop();
    EXPECT_EQ(pro().updateObjectNumber, 102);
    EXPECT_EQ(pop->unlockRow(3)->buttonFlg, 103) << "kept for the next frame";
    // One request is taken per play_loop, so the remaining two need a frame each and come out in
    // floor order.
    pop->play_loop();
    EXPECT_EQ(pro().updateObjectNumber, 103);
    pop->play_loop();
    EXPECT_EQ(pro().updateObjectNumber, 104);

    const std::size_t buttons = root->buttonManager->buttonCount();
    // Init may run again on the same row; a second handler would make one tap count twice.
    pop->unlockRow(2)->Init(2);
    pop->unlockRow(2)->Init(2);
    EXPECT_EQ(root->buttonManager->buttonCount(), buttons) << "one handler per row";
    // Cleared so that the 3 expected below can only come from the tap on slot 3, which lies on
    // page 1.
    pro().updateObjectNumber = 0;
    pop->activeFloor = 1;
    pop->updateData();
    tap(pop->slot(3).button);
    pop->play_loop();
    EXPECT_EQ(pro().updateObjectNumber, 3);
    EXPECT_EQ(root->buttonManager->soundOf(pop->slot(3).button), "SE_SLIDE_OPEN");
    tap(pop->closePopButton);
    pop->play_loop();
    // Closing puts the number back to 0, so the 3 of the earlier tap is not left standing as a
    // request.
    EXPECT_EQ(pro().updateObjectNumber, 0);
    EXPECT_TRUE(pop->isPlaying()) << "closing";
}

TEST_F(List, PagesChangeWithAFadeAndTheirLabels) {
    open(1);
    EXPECT_EQ(textOf(pop->nowFloorText), "現在地\u3000フロア1");
    EXPECT_FALSE(shown(pop->upScroll));
    struct Step {
        bool down;
        std::int32_t page;
        const char* now;
        const char* up;
        const char* downLabel;
    };
    // Each step starts on the page the one before it reached: 1 to 2, 3, 4 and back to 3.
    const Step steps[] = {
        {true, 2, "現在地\u3000フロア2", "フロア1へ", "フロア3へ"},
        {true, 3, "現在地\u3000フロア3", "フロア2へ", "VIPフロアへ"},
        {true, 4, "現在地\u3000VIPフロア", "フロア3へ", "フロア5へ"},
        {false, 3, "現在地\u3000フロア3", "フロア2へ", "VIPフロアへ"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.page);
        const int frames = changePage(s.down);
        // Five frames out and five in make 10; up to two more are allowed for starting and ending
        // the change.
        EXPECT_GE(frames, 10);
        EXPECT_LE(frames, 12) << "five frames out, five in";
        EXPECT_EQ(pop->activeFloor, s.page);
        EXPECT_EQ(textOf(pop->nowFloorText), s.now);
        EXPECT_EQ(textOf(pop->upFloorText), s.up);
        EXPECT_EQ(textOf(pop->downFloorText), s.downLabel);
        EXPECT_EQ(pop->page(s.page)->alpha(), 1);
        // Exactly one page may be visible after the change, or the rows of two floors would lie
        // over each other.
        for (int p = 1; p <= ReFacilityPop::PAGES; ++p) EXPECT_EQ(shown(pop->page(p)), p == s.page);
        EXPECT_EQ(shown(pop->downScroll), s.page != 4);
        EXPECT_EQ(shown(pop->upScroll), s.page != 1);
    }
    // Presses during a change do nothing.
    tap(pop->upScroll);
    // The tap alone starts the change, before any play_loop. One step later the fade is under way
    // and the down press is ignored: page 3 goes up to 2, where a taken press would have led
    // towards 4.
    ASSERT_EQ(pop->scroolAnim, ReFacilityPop::FLOOR_UP);
    step();
    tap(pop->downScroll);
    EXPECT_EQ(pop->scroolAnim, ReFacilityPop::FLOOR_UP);
    for (int i = 0; i < 40 && pop->scroolAnim != 0; ++i) step();
    EXPECT_EQ(pop->activeFloor, 2);
}

TEST_F(List, OpeningOnAnotherPageShowsThatPagesLabel) {
    open(3);
    EXPECT_EQ(textOf(pop->nowFloorText), "現在地\u3000フロア3");
    // The same pop-up is closed fully and opened again, so the second opening has to hide page 3
    // and replace its label.
    tap(pop->closePopButton);
    pop->play_loop();
    settle(*pop);
    open(4);
    EXPECT_EQ(textOf(pop->nowFloorText), "現在地\u3000VIPフロア");
    EXPECT_TRUE(shown(pop->page(4)));
    EXPECT_FALSE(shown(pop->page(3)));
}

TEST_F(List, TheRefitTutorialOffersOnlyItsCopyOfSlotSix) {
    save().ReFacilityTutorialData();
    tables().loadSaveData();
    // popOpen is called directly instead of open, because the state before the opening has settled
    // is checked too.
    pop->popOpen(1);
    EXPECT_TRUE(shown(pop->tutorialFade));
    EXPECT_FALSE(shown(pop->slot(6).row));
    EXPECT_FALSE(shown(pop->nextTapIcon)) << "after the opening";
    settle(*pop);
    EXPECT_TRUE(shown(pop->nextTapIcon));
    EXPECT_TRUE(shown(pop->tutorialButton));
    tap(pop->slot(5).button); // under the fade
    pop->play_loop();
    EXPECT_EQ(pro().updateObjectNumber, 0);
    tap(pop->tutorialButton);
    pop->play_loop();
    // The tutorial's copy sends the same number as the real slot 6, so whatever reads the request
    // needs no special case.
    EXPECT_EQ(pro().updateObjectNumber, 6);
    EXPECT_EQ(pop->tutorialType, 1);
    EXPECT_FALSE(shown(pop->tutorialButton));
    // With the copy gone the real row comes back; the two are not shown together.
    EXPECT_TRUE(shown(pop->slot(6).row));
    pop->tutorialClose();
    EXPECT_TRUE(shown(pop->closeTutorial));
    EXPECT_TRUE(shown(pop->closeTapIcon));
    pro().updateObjectNumber = 0;
    tap(pop->closePopButton);
    pop->play_loop();
    EXPECT_TRUE(pop->isPlaying()) << "the close lies above the fade";
}

// On a tall screen the upper page controls move up by the correction and the lower ones and the
// close down by it; the rows stay.
TEST_F(List, ATallScreensCorrectionSpreadsThePageControls) {
    // The new Pro is made after adjY is set, and the second pop-up after both. The pop-up from the
    // constructor was placed before the change and serves as the reference.
    root->adjY = 75;
    root->pro = std::make_shared<Pro>(*root);
    ASSERT_EQ(pro().dispCorrectionY, 75);
    const auto tall = place<ReFacilityPop>();
    struct Case {
        const char* name;
        // A member pointer lets one table entry read the same part from both pop-ups, so the check
        // is a plain difference: the tall one's up button must lie 75 higher, its down button 75
        // lower.
        std::shared_ptr<rt::Clip> ReFacilityPop::*part;
        double shift;
    };
    for (const Case& c : {Case{"up button", &ReFacilityPop::upScroll, -75}, Case{"up label", &ReFacilityPop::upFloor, -75},
                          Case{"page label", &ReFacilityPop::nowFloor, -75},
                          Case{"down button", &ReFacilityPop::downScroll, 75},
                          Case{"down label", &ReFacilityPop::downFloor, 75},
                          Case{"close", &ReFacilityPop::closePopButton, 75},
                          Case{"close hint's tap icon", &ReFacilityPop::closeTapIcon, 75},
                          Case{"tutorial row", &ReFacilityPop::tutorialButton, 0}}) {
        // Both pointers are tested first, as the next line reads y() through them.
        ASSERT_TRUE((*pop).*c.part && (*tall).*c.part) << c.name;
        EXPECT_DOUBLE_EQ(((*tall).*c.part)->y(), ((*pop).*c.part)->y() + c.shift) << c.name;
    }
}

} // namespace
} // namespace game::test
