// The coin pop: one coin of the largest unit the amount reaches, the amount in that unit, the
// bonus mark, and its 18 frames.
#include "FloorFixture.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game::test {
namespace {

// Fills a coin pop with an amount and a bonus flag, then checks which pictures it chose, where
// they stand and how long the clip runs. Pictures are compared by identity with those the bitmap
// master returns for a name, so a test names the picture it expects. setdata is called repeatedly
// on one coin, since nothing of an earlier amount may remain.
class CoinAnim : public FloorFixture {
protected:
    std::shared_ptr<rt::Picture> picture(const std::string& name) const { return root->bitmapDataMaster->getGameBmp(name); }
    // The digits shown, hundreds to ones, "" for an empty place.
    std::string digits(const coinAnimMC& coin) const {
        // A place without a picture adds nothing, so 7 reads as "7" and not "007". The string
        // can't tell which place a digit stood in; the position test covers that.
        std::string out;
        for (int i = 0; i < 3; ++i) {
            const auto shown = coin.digitPicture(i)->picture();
            for (int d = 0; d <= 9; ++d) {
                if (shown && shown == picture("Money_Num_" + std::to_string(d))) out += static_cast<char>('0' + d);
            }
        }
        return out;
    }
};

TEST_F(CoinAnim, ShowsOneCoinOfTheLargestUnitAndTheAmountInIt) {
    struct Case {
        std::int32_t amount;
        const char* coin;
        const char* shown;
    };
    for (const Case c : {Case{999, "coin_BRONZE", "999"}, Case{1000, "coin_SILVER", "1"}, Case{25480, "coin_SILVER", "25"},
                         Case{1004300, "coin_GOLD", "1"}, Case{999999999, "coin_GOLD", "999"}, Case{7, "coin_BRONZE", "7"},
                         Case{40, "coin_BRONZE", "40"}, Case{105, "coin_BRONZE", "105"},
                         // An amount of 0 shows one "0"; amounts outside what a coin shows are held to it.
                         Case{0, "coin_BRONZE", "0"}, Case{-25, "coin_BRONZE", "0"},
                         Case{2000000000, "coin_GOLD", "999"}}) {
        SCOPED_TRACE(c.amount);
        coinAnimMC coin;
        // Leaves three bronze digits behind, so a shorter amount such as 7 fails if the unused
        // places are not emptied.
        coin.setdata(512, 0); // whatever the pop showed before
        coin.setdata(c.amount, 0);
        EXPECT_EQ(coin.coinPicture()->picture(), picture(c.coin));
        EXPECT_EQ(digits(coin), c.shown);
    }
}

TEST_F(CoinAnim, DigitsStandOnTheOriginLineCentredAsAGroup) {
    // With w as the digit width, the left edges are -1.5w, -0.5w and 0.5w for three digits, -w and
    // 0 for two, and -0.5w for one. Shorter numbers use the right-hand places, and the unused ones
    // have no picture.
    coinAnimMC coin;
    const double w = picture("Money_Num_0")->width();
    const double h = picture("Money_Num_0")->height();
    coin.setdata(123, 0);
    EXPECT_DOUBLE_EQ(coin.digitPicture(1)->x(), -w / 2) << "three digits: the tens centred";
    EXPECT_DOUBLE_EQ(coin.digitPicture(0)->x(), -w / 2 - w);
    EXPECT_DOUBLE_EQ(coin.digitPicture(2)->x(), w / 2);
    coin.setdata(45, 0);
    EXPECT_EQ(coin.digitPicture(0)->picture(), nullptr);
    EXPECT_DOUBLE_EQ(coin.digitPicture(1)->x(), -w) << "two digits meet at the origin";
    EXPECT_DOUBLE_EQ(coin.digitPicture(2)->x(), 0);
    coin.setdata(6, 0);
    EXPECT_EQ(coin.digitPicture(1)->picture(), nullptr);
    EXPECT_DOUBLE_EQ(coin.digitPicture(2)->x(), -w / 2);
    // A full digit height above the origin, which puts the bottom edge on the line.
    EXPECT_DOUBLE_EQ(coin.digitPicture(2)->y(), -h);
}

TEST_F(CoinAnim, ATapBonusShowsTheMarkLeftOfTheCoinOnTheSecondAura) {
    coinAnimMC coin;
    coin.setdata(24, 1);
    const auto mark = coin.bonusPicture();
    EXPECT_EQ(mark->picture(), picture("bonus_icon"));
    // The mark's right edge meets the coin's left edge at x 0. Without the mark the coin moves
    // back by half its width and is centred by itself.
    EXPECT_DOUBLE_EQ(mark->x(), -mark->picture()->width());
    EXPECT_DOUBLE_EQ(coin.coinPicture()->x(), 0);
    EXPECT_DOUBLE_EQ(coin.coinPicture()->y(), -coin.coinPicture()->picture()->height() / 2.0);
    EXPECT_EQ(coin.auraPicture()->picture(), picture("coin_haikei_2"));
    EXPECT_DOUBLE_EQ(coin.auraPicture()->x(), -15);

    coin.setdata(24, 0);
    EXPECT_EQ(coin.bonusPicture()->picture(), nullptr);
    EXPECT_EQ(coin.auraPicture()->picture(), picture("coin_haikei_1"));
    EXPECT_DOUBLE_EQ(coin.coinPicture()->x(), -coin.coinPicture()->picture()->width() / 2.0);
}

TEST_F(CoinAnim, APopRunsFramesTwoToEighteenThenRestsHiddenOnFrameOne) {
    const auto coin = std::make_shared<coinAnimMC>();
    stage().addChild(coin);
    tick();
    EXPECT_EQ(coin->frame(), 1);
    EXPECT_FALSE(coin->isPlaying());
    coin->setdata(30, 0);
    coin->setVisible(true);
    coin->playFrom(2);
    // Starts at 1 because frame 2 is already showing. Sixteen ticks later the coin is hidden,
    // which makes 17; the bound of 40 ends the loop if it never hides.
    int frames = 1;
    while (coin->visible() && frames < 40) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 17) << "frames 2 to 18";
    EXPECT_EQ(coin->frame(), 1);
    EXPECT_FALSE(coin->isPlaying());
    EXPECT_FALSE(coin->inputEnabled());
}

} // namespace
} // namespace game::test
