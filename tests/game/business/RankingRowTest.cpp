// A ranking row: the names behind the player's row, and the slide one list step down.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ranking/rankingDataMC.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

// Checks a single ranking row without the list around it. The helper places a row and fills it,
// after which the tests read its texts or drive slideAnim call by call. Filling fixes the base
// from which a slide is measured, so the position must be set before shopDataSet.
class RankingRow : public MainSceneFixture {
protected:
    std::shared_ptr<rankingDataMC> row(std::int32_t place, bool player, std::int32_t diff = 0) {
        auto r = rt::make<rankingDataMC>();
        r->setY(200);
        r->shopDataSet(place, player, diff);
        return r;
    }
    static std::string text(const rankingDataMC& r, const char* look, const char* name) {
        return r.child<rt::Container>(look)->child<rt::TextField>(name)->text();
    }
};

TEST_F(RankingRow, RowsBehindThePlayerNameTheRivalOnePlaceAhead) {
    const auto before = row(499, false);
    const auto player = row(500, true);
    // The difference of 1 makes place 501 show the name of place 500, since the player's row has
    // taken one place from the rivals behind it.
    const auto after = row(501, false, 1);
    EXPECT_EQ(text(*before, "mc_tatenUI", "text_rankingName"), tables().getRankingName(499));
    EXPECT_EQ(text(*before, "mc_tatenUI", "text_number"), "499");
    EXPECT_EQ(text(*player, "mc_playerUI", "text_rankingName"), rankingDataMC::SHOP_NAME);
    EXPECT_EQ(text(*player, "mc_playerUI", "text_number"), "500");
    EXPECT_TRUE(player->child<rt::Node>("mc_playerUI")->visible());
    EXPECT_FALSE(player->child<rt::Node>("mc_tatenUI")->visible());
    EXPECT_EQ(text(*after, "mc_tatenUI", "text_rankingName"), tables().getRankingName(500));
    EXPECT_EQ(text(*after, "mc_tatenUI", "text_number"), "501");
    // Without distinct names the check on the shifted row would pass even with no shift.
    EXPECT_NE(tables().getRankingName(500), tables().getRankingName(501)) << "the shipped names tell them apart";
}

TEST_F(RankingRow, ASlideMovesTenPixelsACallAndSnapsOneStepDown) {
    const auto r = row(40, false);
    const double step = r->height() + rankingDataMC::ROW_GAP;
    // Rounded up, so the last move may overshoot: a step of 115 would take 12 moves to 120, and
    // the next call then sets 115 exactly.
    const int moves = static_cast<int>(std::ceil(step / rankingDataMC::SLIDE_STEP));
    EXPECT_TRUE(r->slideAnim()) << "an unarmed row stands";
    EXPECT_EQ(r->y(), 200);
    // Arms the slide; before this call slideAnim reports done and leaves y alone.
    r->slideAnimFlg();
    for (int i = 1; i <= moves; ++i) {
        ASSERT_FALSE(r->slideAnim()) << "call " << i;
        EXPECT_EQ(r->y(), 200 + 10 * i);
    }
    // The row has covered the distance but still counts as moving until the snap, which also
    // raises its number.
    EXPECT_EQ(r->animEnd, 0);
    EXPECT_TRUE(r->slideAnim()) << "the call that snaps it";
    EXPECT_EQ(r->y(), 200 + step);
    EXPECT_EQ(r->rankingNo(), 41);
    EXPECT_EQ(text(*r, "mc_tatenUI", "text_number"), "41");
    EXPECT_EQ(r->animEnd, 1);
    EXPECT_TRUE(r->slideAnim());
    EXPECT_EQ(r->y(), 200 + step) << "disarmed once it arrived";
}

TEST_F(RankingRow, AJumpArrivesInOneCallAndARefillMovesTheBase) {
    const auto r = row(7, true);
    const double step = r->height() + rankingDataMC::ROW_GAP;
    // A jump needs no arming and lands on the same spot as the stepwise slide.
    EXPECT_TRUE(r->slideAnim(true));
    EXPECT_EQ(r->y(), 200 + step);
    EXPECT_EQ(text(*r, "mc_playerUI", "text_number"), "8");
    // Refilled at 200 + step, which becomes the new base, so the next jump ends at 200 + 2 × step.
    r->shopDataSet(3, false);
    EXPECT_FALSE(r->child<rt::Node>("mc_playerUI")->visible());
    EXPECT_EQ(r->height() + rankingDataMC::ROW_GAP, step) << "both looks make the same list step";
    r->slideAnim(true);
    EXPECT_EQ(r->y(), 200 + 2 * step) << "the slide starts where the row was refilled";
    // The row now has the rival look, and both size animations report done on the first call.
    EXPECT_TRUE(r->sizeUpAnim());
    EXPECT_TRUE(r->sizeDownAnim());
}

} // namespace
} // namespace game::test
