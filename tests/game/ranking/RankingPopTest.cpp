// The ranking list under the real root, the shipped data files and the whole game library:
// opened from prepared saves, driven by presses on its buttons and stepped as its owners step it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/business/RankPanel.h"
#include "game/hud/Header.h"
#include "game/ranking/RankTexts.h"
#include "game/ranking/RankingPop.h"
#include "game/ranking/rankingDataMC.h"
#include "game/scenes/BattleScene.h"
#include "game/util/MyScroll.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "support/SaveScreenshot.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

// Gives the tests an opened list, readers for its texts and rows, and a step that drives it as an
// owning scene would. The pop opens on the graph face; changeButton() leads to the list face and
// backButton() returns from it, and the close button is visible only on the graph.
class RankingPopTest : public BattleFixture {
protected:
    // Real text layout, so that the screenshots show the texts.
    RankingPopTest() { rt::installPangoText(rt()); }
    // Clearing a story reloads the save model, so the rank comes after.
    void saveAt(std::int32_t rank, std::int32_t cleared) {
        for (std::int32_t story = 1; story <= cleared; ++story) save().setMainScenarioEndFlg(story);
        save().setRankingNum(rank);
    }
    std::shared_ptr<RankingPop> opened() {
        auto pop = place<RankingPop>();
        openFully(*pop);
        return pop;
    }
    // A field that cannot be found records a failure and gives the blank dummy_ member, so the
    // caller still gets a valid reference and the remaining checks run.
    rt::TextField& text(const RankingPop& pop, const char* name) {
        auto dialog = pop.child<rt::Container>("mc_dialog");
        auto field = dialog ? dialog->child<rt::TextField>(name) : nullptr;
        EXPECT_TRUE(field) << name;
        return field ? *field : dummy_;
    }
    // A row carries two looks and the visible one holds the name shown. With neither visible the
    // result is "?", which fails the comparison with the expected name.
    static std::string rowName(const rankingDataMC& row) {
        for (const char* face : {"mc_playerUI", "mc_tatenUI"}) {
            auto look = row.child<rt::Container>(face);
            if (look && look->visible()) return look->child<rt::TextField>("text_rankingName")->text();
        }
        return "?";
    }
    static bool isPlayer(const rankingDataMC& row) { return row.child<rt::Container>("mc_playerUI")->visible(); }
    // The row's middle less the window's middle, in the list face's space.
    static double offCentre(const RankingPop& pop, std::int32_t rank) {
        // Ranks count from 1 and rows() from 0, so rank 601 is read at index 600.
        const auto& row = pop.rows()[static_cast<std::size_t>(rank - 1)];
        // Rows are placed inside the list, which moves as it scrolls, so the list's y is added
        // before comparing with the window. A positive result means the row sits below the
        // window's middle.
        const double rowMiddle = pop.list()->y() + row->y() + row->height() / 2;
        const double windowMiddle = pop.window()->y() + pop.window()->height() / 2;
        return rowMiddle - windowMiddle;
    }
    // The tick delivers input and moves the animations first; play_loop() then lets the pop act on
    // what was pressed.
    void step(RankingPop& pop, int n = 1) {
        for (int i = 0; i < n; ++i) {
            tick();
            pop.play_loop();
        }
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-ranking", name); }
    rt::TextField dummy_;
};

TEST_F(RankingPopTest, TheGraphFaceShowsRankClassTitleStoryAndNextBorder) {
    struct Case {
        // stars is also the class number handed to getStageSyougou(): 1 at ranks 998 to 1000,
        // rising to 10 at rank 1.
        std::int32_t rank, cleared, stars;
        double barY;
        const char* progress;
        std::int32_t nextRow; // 0: rank 1
    };
    // Stories are only ever cleared, so the cases go by the stories cleared.
    for (const Case& c : {Case{998, 0, 1, 205, "チュートリアル3", 6}, Case{999, 0, 1, 205, "チュートリアル3", 6},
                          Case{1000, 0, 1, 205, "チュートリアル3", 6}, Case{300, 2, 4, 86, "メインストーリー2", 8},
                          Case{601, 3, 2, 126, "メインストーリー3", 9}, Case{1, 10, 10, -100, "メインストーリー10", 0},
                          Case{4, 10, 7, -46, "メインストーリー10", 15}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        saveAt(c.rank, c.cleared);
        const auto pop = opened();
        const auto& rank = text(*pop, "text_Ranking");
        EXPECT_EQ(rank.text(), std::to_string(c.rank) + "位");
        // The suffix is a single character, so the last position is the suffix and position 0 is
        // always a digit; the two must differ in size.
        EXPECT_EQ(rank.styleAt(rank.length() - 1).size, RankingPop::RANK_SUFFIX_SIZE);
        EXPECT_NE(rank.styleAt(0).size, RankingPop::RANK_SUFFIX_SIZE);
        for (std::int32_t i = 0; i < 10; ++i) {
            // Stars fill from the first one: with 4 stars, indexes 0 to 3 show and 4 to 9 are
            // hidden. A hidden star must still have its picture.
            EXPECT_EQ(pop->stars()[static_cast<std::size_t>(i)]->visible(), i < c.stars) << "star " << i + 1;
            ASSERT_TRUE(pop->stars()[static_cast<std::size_t>(i)]->picture());
        }
        // A smaller y is higher on the graph: -100 at rank 1, 205 at the bottom.
        EXPECT_DOUBLE_EQ(pop->bar()->y(), c.barY);
        EXPECT_EQ(pop->bar()->frame(), 1);
        EXPECT_EQ(text(*pop, "text_syougou").text(), tables().getStageSyougou(c.stars, "\r"));
        EXPECT_EQ(text(*pop, "text_storyName").text(), c.progress);
        const auto& next = text(*pop, "text_nextStoryRanking");
        if (c.nextRow == 0) {
            EXPECT_EQ(next.text(), "ーーー");
            for (int i = 0; i < next.length(); ++i) {
                EXPECT_EQ(next.styleAt(i).size, RankTexts::TOP_RANK_SIZE);
                EXPECT_EQ(next.styleAt(i).color, RankTexts::TOP_RANK_COLOR);
            }
        } else {
            // The border row goes by the stories cleared, not by the class: rank 300 with two
            // cleared reads row 8, while rank 601 with three cleared reads row 9.
            EXPECT_EQ(next.text(), std::to_string(tables().getStageUnlook_1(c.nextRow)) + "位");
            EXPECT_EQ(next.styleAt(next.length() - 1).size, RankTexts::NEXT_SUFFIX_SIZE);
            EXPECT_NE(next.styleAt(0).size, RankTexts::NEXT_SUFFIX_SIZE);
        }
        EXPECT_FALSE(pop->listShown());
        EXPECT_TRUE(pop->closeButtonClip()->visible());
        if (c.rank == 1) shoot("rank-1");
        if (c.rank == 601) shoot("graph-601");
        // Takes this case's pop off the stage before the next case places its own.
        pop->remove();
    }
    EXPECT_FALSE(anyMissingChild());
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

// The marker climbs as the rank improves and stays inside its class's band on the graph.
TEST_F(RankingPopTest, TheMarkerStaysInItsClassBandAndNeverDropsAsTheRankImproves) {
    struct Band {
        std::int32_t best, worst;
        double top, bottom;
    };
    const Band bands[] = {{1, 1, -100, -100},  {2, 2, -76, -76},    {3, 3, -50, -50},    {4, 10, -46, -24},
                          {11, 50, -23, 11},   {51, 100, 12, 46},   {101, 300, 47, 86},  {301, 600, 87, 125},
                          {601, 800, 126, 165}, {801, 1000, 166, 205}};
    // Starts above any position on the graph, so the first rank, 1000, has nothing to be compared
    // against.
    double below = 1e9;
    for (std::int32_t rank = 1000; rank >= 1; --rank) {
        const std::int32_t c = tables().getShopClass(rank);
        // The class also picks its border from the table: class 1 reads row 6 and class 10 reads
        // row 15.
        const double y = RankPanel::rankBarPos(c, tables().getStageUnlook_1(c + 5), rank, RankPanel::BarGraph::RankingList);
        // The bands are listed from the best class down, so class 10 is index 0 and class 1 is
        // index 9. Rank 300 has class 4 and gets index 6, the band for ranks 101 to 300.
        const Band& band = bands[10 - c];
        // The rank must belong to the band before its position is judged, or the limits checked
        // below would be those of another class.
        ASSERT_GE(rank, band.best) << rank;
        ASSERT_LE(rank, band.worst) << rank;
        EXPECT_GE(y, band.top) << rank;
        EXPECT_LE(y, band.bottom) << rank;
        // Equal positions are allowed, because several ranks can share a pixel: the 200 ranks from
        // 601 to 800 have only the 40 positions from 126 to 165.
        EXPECT_LE(y, below) << rank;
        // The cast cuts off any fraction, so this holds only for whole pixels.
        EXPECT_EQ(y, static_cast<double>(static_cast<int>(y))) << rank;
        below = y;
    }
    // The ends of each band: its border rank stands on the band's base, its best rank highest.
    for (const auto& [rank, y] : {std::pair{4, -46.0}, std::pair{10, -24.0}, std::pair{11, -23.0}, std::pair{50, 11.0},
                                  std::pair{51, 12.0}, std::pair{100, 46.0}, std::pair{101, 47.0}, std::pair{300, 86.0},
                                  std::pair{301, 87.0}, std::pair{600, 125.0}, std::pair{601, 126.0},
                                  std::pair{800, 165.0}, std::pair{801, 166.0}, std::pair{999, 205.0},
                                  std::pair{1000, 205.0}}) {
        const std::int32_t c = tables().getShopClass(rank);
        EXPECT_EQ(RankPanel::rankBarPos(c, tables().getStageUnlook_1(c + 5), rank, RankPanel::BarGraph::RankingList), y)
            << rank;
    }
}

TEST_F(RankingPopTest, TheListHoldsEveryPlaceWithThePlayerSlippedInAtItsRank) {
    // The player at the top, in the middle and at the bottom: first no names stand before the
    // player, then some on both sides, then none after.
    for (const std::int32_t rank : {1, 500, 1000}) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        saveAt(rank, 0);
        const auto pop = opened();
        ASSERT_EQ(pop->rows().size(), 1000u);
        for (std::int32_t place = 1; place <= 1000; ++place) {
            const auto& row = *pop->rows()[static_cast<std::size_t>(place - 1)];
            ASSERT_EQ(row.rankingNo(), place);
            ASSERT_EQ(isPlayer(row), place == rank) << place;
            // Places after the player take the name one number lower. With the player at 500,
            // place 499 shows name 499, place 500 shows SHOP_NAME and place 501 shows name 500.
            const std::string expected = place == rank ? std::string(rankingDataMC::SHOP_NAME)
                                                       : tables().getRankingName(place < rank ? place : place - 1);
            ASSERT_EQ(rowName(row), expected) << place;
        }
        // Each row one row height and 15 px below the one before, the first half a cap down.
        const auto& first = *pop->rows()[0];
        const auto& second = *pop->rows()[1];
        EXPECT_DOUBLE_EQ(second.y() - first.y(), first.height() + rankingDataMC::ROW_GAP);
        pop->remove();
    }
    for (const auto& l : logLines) EXPECT_EQ(l.find("<ERROR>"), std::string::npos) << l;
}

// The last two ranks stand too near the end to be centred, since the list stops at minY(). Ranks
// 1, 601 and 998 can still be brought to the window's middle.
TEST_F(RankingPopTest, TheListFaceOpensCentredOrAtItsEndAndCentresAgainAfterADrag) {
    for (const std::int32_t rank : {1, 601, 998, 999, 1000}) {
        SCOPED_TRACE("rank " + std::to_string(rank));
        saveAt(rank, 0);
        const auto pop = opened();
        tapAndStep(*pop, pop->changeButton());
        ASSERT_TRUE(pop->listShown());
        EXPECT_FALSE(pop->closeButtonClip()->visible()) << "no closing from the list";
        EXPECT_FALSE(pop->bar()->visible());
        const auto& scroll = *pop->scroller();
        if (rank >= 999) {
            EXPECT_DOUBLE_EQ(pop->list()->y(), scroll.minY()) << "at the end";
        } else {
            // The offset is a sum of several doubles, so a tiny rounding difference is allowed.
            EXPECT_NEAR(offCentre(*pop, rank), 0, 1e-9);
        }
        if (rank == 601) shoot("list-601");

        // A fling away, then back to the graph and to the list again.
        const rt::Rect w = pop->window()->bounds(&stage());
        const rt::Vec2 from{w.x + w.width / 2, w.y + w.height - 40};
        input.pointerDown(from);
        for (int i = 1; i <= 6; ++i) {
            // Six moves of 80 px, 480 in all, with a step after each one, so the scroller sees a
            // drag spread over frames and not a single jump.
            input.pointerMove({from.x, from.y - 80.0 * i});
            step(*pop);
        }
        input.pointerUp({from.x, from.y - 480});
        // Only a few steps follow the release, so the switch back to the graph comes soon after
        // the fling and has to stop whatever motion is left.
        step(*pop, 3);
        tapAndStep(*pop, pop->backButton());
        EXPECT_FALSE(pop->listShown());
        EXPECT_TRUE(pop->closeButtonClip()->visible());
        EXPECT_TRUE(pop->bar()->visible());
        tapAndStep(*pop, pop->changeButton());
        ASSERT_TRUE(pop->listShown());
        if (rank >= 999) {
            EXPECT_DOUBLE_EQ(pop->list()->y(), scroll.minY());
        } else {
            EXPECT_NEAR(offCentre(*pop, rank), 0, 1e-9);
        }
        EXPECT_FALSE(scroll.isMoving()) << "the fling was stopped";
        pop->remove();
    }
}

TEST_F(RankingPopTest, ReopeningRebuildsExactlyOneListAndClosingRaisesTheFlagOnce) {
    saveAt(1000, 0);
    const auto pop = opened();
    // Repeated rounds on one pop show whether rows pile up: rows kept from the round before would
    // make the child count 2000.
    for (int round = 0; round < 5; ++round) {
        tapAndStep(*pop, pop->closeButtonClip());
        EXPECT_EQ(pop->closeFlg, 1);
        // The test clears the flag as the owner would. It must still be 0 once the closing has
        // played out, which shows that it is raised at the press and not a second time at the end.
        pop->closeFlg = 0;
        EXPECT_TRUE(tickUntil([&] { return pop->stat() == 0; }, 40));
        EXPECT_EQ(pop->closeFlg, 0);
        openFully(*pop);
        ASSERT_EQ(pop->rows().size(), 1000u);
        int rows = 0;
        // Only the rows are counted, because the list also holds other children such as mc_top and
        // mc_bottom.
        for (const auto& child : pop->list()->children()) rows += std::dynamic_pointer_cast<rankingDataMC>(child) != nullptr;
        EXPECT_EQ(rows, 1000);
        EXPECT_DOUBLE_EQ(pop->list()->y(), pop->scroller()->minY());
    }
}

TEST_F(RankingPopTest, PressesWhileOpeningAreIgnoredAndTheLastPressOfAFrameWins) {
    saveAt(601, 3);
    const auto pop = place<RankingPop>();
    // popOpen() is called directly and followed by two ticks only, so the tap below arrives while
    // the dialog is still opening.
    pop->popOpen();
    tick(2);
    tap(pop->changeButton());
    pop->play_loop();
    EXPECT_FALSE(pop->listShown()) << "the dialog is locked while it opens";
    EXPECT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));

    // Switch and close in one frame: the close, pressed last, is taken.
    for (const auto& button : {pop->changeButton(), pop->closeButtonClip()}) {
        // Raw pointer events are used so that both presses land with no tick() between them.
        const rt::Rect r = button->bounds(&stage());
        input.pointerDown({r.x + r.width / 2, r.y + r.height / 2});
        input.pointerUp({r.x + r.width / 2, r.y + r.height / 2});
    }
    tick(3);
    // One play_loop() has to settle both presses. The raised flag and the list left unshown prove
    // that the close replaced the switch instead of following it.
    pop->play_loop();
    EXPECT_EQ(pop->closeFlg, 1);
    EXPECT_FALSE(pop->listShown());
}

} // namespace
} // namespace game::test
