// The day result's ranking list: the build around the rank before the day, the climb to the new
// rank with the rivals it passes sliding one place down, and rebuilds that never pile up rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ranking/DayRankingList.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

// Runs DayRankingList on a real container and mask hung below the scene root. Each test starts
// with build or rebuild, because row pointers, offsets and moveMax belong to one build. The climb
// tests then call climbStep once per frame until it returns true, and compare the rows with the
// places they were built at. The helpers read numbers and names through the rows' display nodes,
// so the tests see what is drawn and not only what the list reports.
class DayRankingListTest : public MainSceneFixture {
protected:
    DayRankingListTest() {
        view = std::make_shared<rt::Container>();
        view->setPosition(40, 300);
        root->addChild(view);
        container = std::make_shared<rt::Container>();
        mask = std::make_shared<rt::Shape>();
        mask->graphics().beginFill(0);
        mask->graphics().drawRect(0, 0, 560, 520);
        view->addChild(container);
        view->addChild(mask);
        list = std::make_unique<DayRankingList>(container, mask);
    }
    ~DayRankingListTest() override {
        // The list goes first, while the container and mask it was given are still in the scene.
        list.reset();
        view->removeFromParent();
    }
    int rowsInList() const {
        int n = 0;
        // Counts ranking rows only, so another kind of child in the container does not disturb the
        // total.
        for (const auto& c : container->children()) n += std::dynamic_pointer_cast<rankingDataMC>(c) ? 1 : 0;
        return n;
    }
    static std::string shown(const rankingDataMC& row) {
        // A row carries both looks at once; the visible one decides which number is on screen.
        const bool player = row.child<rt::Node>("mc_playerUI")->visible();
        return row.child<rt::Container>(player ? "mc_playerUI" : "mc_tatenUI")->child<rt::TextField>("text_number")->text();
    }
    static std::string name(const rankingDataMC& row) {
        return row.child<rt::Container>("mc_tatenUI")->child<rt::TextField>("text_rankingName")->text();
    }
    // Frames until the climb reports done.
    int climb(int limit = 4000) {
        // Frames count from 1, so a climb that is done on its first call gives 1; -1 means the
        // limit ran out.
        for (int i = 1; i <= limit; ++i)
            if (list->climbStep()) return i;
        return -1;
    }

    std::shared_ptr<rt::Container> view;
    std::shared_ptr<rt::Container> container;
    std::shared_ptr<rt::Shape> mask;
    std::unique_ptr<DayRankingList> list;
};

TEST_F(DayRankingListTest, BuildPlacesEveryRowAndCentresThePlayersRow) {
    // The build shows the rank before the day, so the player stands in row 500 and 450 only sets
    // the distance.
    list->build(500, 450, 24);
    ASSERT_EQ(list->rowCount(), 1030u);
    EXPECT_EQ(rowsInList(), 1030);
    const rankingDataMC& player = *list->playerRow();
    EXPECT_EQ(&player, list->row(500));
    EXPECT_EQ(shown(player), "500");
    EXPECT_EQ(name(*list->row(499)), tables().getRankingName(499));
    EXPECT_EQ(name(*list->row(501)), tables().getRankingName(500)) << "rivals behind the player are one place down";
    EXPECT_EQ(shown(*list->row(501)), "501");
    const double step = list->row(2)->y() - list->row(1)->y();
    EXPECT_DOUBLE_EQ(step, list->row(1)->height() + rankingDataMC::ROW_GAP);
    // Fifty places of one row step each, cut to whole pixels.
    EXPECT_EQ(list->moveMax(), static_cast<std::int32_t>(50 * step));
    const double middle = container->y() + player.y() + player.height() / 2;
    // Within the rows' outline, which stands above the first row's origin.
    EXPECT_NEAR(middle, mask->height() / 2, 2) << "the player's row stands in the middle of the view";
    for (const auto& c : container->children()) {
        if (std::dynamic_pointer_cast<rankingDataMC>(c) && c.get() != &player) {
            EXPECT_LT(container->getChildIndex(c.get()), container->getChildIndex(&player)) << "drawn over the rivals it passes";
        }
    }
}

TEST_F(DayRankingListTest, ClimbSlidesEveryPassedRivalOnePlaceDown) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
    };
    for (const Case& c : {Case{5, 4}, Case{20, 12}, Case{1030, 1000}, Case{2, 1}}) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
        // The same list serves every case, so a build must also undo what the climb before it
        // moved.
        list->build(c.before, c.after, 24);
        const double start = list->startOffset();
        ASSERT_GT(climb(), 0);
        const rankingDataMC& player = *list->playerRow();
        EXPECT_EQ(shown(player), std::to_string(c.after));
        EXPECT_DOUBLE_EQ(player.scaleX(), 1);
        EXPECT_DOUBLE_EQ(container->y(), start + list->moveMax());
        // row() still finds a row by its place at the build. For 5 to 4 only row 4 has moved, to
        // 5; for 1030 to 1000 the rows 1000 to 1029 have each moved down by one.
        for (std::int32_t place = c.after; place < c.before; ++place)
            EXPECT_EQ(list->row(place)->rankingNo(), place + 1) << "passed rival of place " << place;
        if (c.after > 1) {
            EXPECT_EQ(list->row(c.after - 1)->rankingNo(), c.after - 1) << "the row above is not passed";
        }
        if (c.before < 1030) {
            EXPECT_EQ(list->row(c.before + 1)->rankingNo(), c.before + 1) << "the row below is not passed";
        }
    }
}

TEST_F(DayRankingListTest, ClimbTakesItsDistanceAtFiveHundredPixelsASecond) {
    list->build(120, 100, 24);
    const int frames = climb();
    // Six frames of growth, the climb itself, the last slides (at most 13 frames) and the shrink.
    const int climbFrames = static_cast<int>(std::ceil(list->moveMax() / (500.0 / 24)));
    // At 24 frames a second the climb covers 500 / 24, about 20.8 pixels a frame. The bounds are a
    // range because the last slides can end on different frames.
    EXPECT_GE(frames, 6 + climbFrames + 6);
    EXPECT_LE(frames, 6 + 1 + climbFrames + 14 + 7);
    EXPECT_NEAR(list->travelled(), list->moveMax(), 500.0 / 24);
}

TEST_F(DayRankingListTest, GrowsToOnePointOneTwoBeforeClimbing) {
    list->build(40, 30, 24);
    // The first six calls only grow the row, by 0.12 in all, and the list must stand still
    // meanwhile; the seventh call starts the distance.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(list->climbStep());
    EXPECT_NEAR(list->playerRow()->scaleX(), 1.12, 1e-9);
    EXPECT_DOUBLE_EQ(list->travelled(), 0);
    list->climbStep();
    EXPECT_GT(list->travelled(), 0);
}

TEST_F(DayRankingListTest, AnUnchangedRankIsDoneAtOnce) {
    list->build(300, 300, 24);
    EXPECT_TRUE(list->climbStep());
    EXPECT_EQ(list->moveMax(), 0);
}

TEST_F(DayRankingListTest, RebuildsReleaseTheRowsBefore) {
    // Weak pointers, so that the test itself keeps no old row alive.
    std::vector<std::weak_ptr<rankingDataMC>> old;
    list->build(1030, 990, 24);
    // Ten samples spread over the list: places 1, 104 and so on up to 928.
    for (std::int32_t p = 1; p <= 1030; p += 103) old.push_back(std::static_pointer_cast<rankingDataMC>(list->row(p)->self()));
    // Rebuilds at 990, 989 and 988. If old rows stayed in the container, the count would grow by
    // 1030 each round.
    for (int result = 0; result < 3; ++result) {
        list->rebuild(990 - result);
        EXPECT_EQ(rowsInList(), 1030);
    }
    for (const auto& w : old) EXPECT_TRUE(w.expired()) << "a row of an earlier build is still alive";
    EXPECT_EQ(shown(*list->playerRow()), "988");
}

TEST_F(DayRankingListTest, RebuildCentresARankedPlayerAndShowsTheEndOtherwise) {
    list->rebuild(700);
    const rankingDataMC& player = *list->playerRow();
    EXPECT_NEAR(container->y() + player.y() + player.height() / 2, mask->height() / 2, 2);
    // This call replaces the rows, so the player reference taken above must not be read after it.
    list->rebuild(1030);
    const rankingDataMC& last = *list->row(1030);
    EXPECT_LE(container->y() + last.y() + last.height(), mask->height() + 2) << "the end of the list is in view";
}

} // namespace
} // namespace game::test
