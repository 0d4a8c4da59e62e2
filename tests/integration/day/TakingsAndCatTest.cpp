// A thanks day on four floors seen through its coins: every payment and tap bonus that came up on
// any floor, summed, is the day's takings as the till booked them. And the floor cat at home,
// tapped as a player would, through the stage: home hears it and the cat speaks, then the master
// says an idle line; in business the tap reaches nothing.
#include "tests/integration/day/DayRunFixture.h"

#include "game/floor/SubFloor.h"
#include "game/floor/TalkBalloons.h"
#include "game/floor/UpperFloor.h"
#include "game/floor/VipFloor.h"
#include "game/hud/MainUIPop.h"

namespace game::test {
namespace {

class TakingsAndCat : public DayRunFixture {
protected:
    // Past the tutorials on a thanks day, every floor bought, the floor tutorial seen.
    void prepareThanksDay() {
        boot();
        save().TutorialEndDataLoad();
        mainStoriesSeen(1);
        nothingToAnnounce();
        stock(1, 30);
        for (const std::int32_t f : {2, 3, 4}) save().setFloorStat(f);
        save().upgradeDataSave();
        so().set("dayCount", 6);
        so().set("floorTutorial", 0);
        so().flush();
        save().loadStatData();
        save().setTutokansyaFlg(0);
        play("title.txt");
        ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
        ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    }
    struct Shown {
        std::int64_t payments = 0, bonuses = 0, upperPayments = 0;
    };
    Shown coinsShown() {
        Shown s;
        for (std::int32_t seat = 1; seat <= Pro::seatsMax; ++seat) {
            s.payments += floor().coin(seat)->shownPayments();
            s.bonuses += floor().coin(seat)->shownBonuses() + floor().bonusCoin(seat)->shownBonuses();
            s.payments += floor().bonusCoin(seat)->shownPayments();
        }
        std::vector<std::shared_ptr<UpperFloor>> uppers = {floor().subFloorAt(2), floor().subFloorAt(3),
                                                           floor().vipFloorPop()};
        for (const auto& upper : uppers) {
            if (!upper) {
                ADD_FAILURE() << "an upper floor is missing";
                continue;
            }
            for (std::int32_t seat = 1; seat <= upper->shape().seats; ++seat) {
                s.upperPayments += upper->coin(seat)->shownPayments();
                s.bonuses += upper->coin(seat)->shownBonuses();
            }
        }
        s.payments += s.upperPayments;
        return s;
    }
    TalkBalloons& talks() { return floor().talks(); }
    std::shared_ptr<rt::Node> cat() { return floor().getChildByName("mc_catAnimALL"); }
};

TEST_F(TakingsAndCat, BothTakingsOfAFourFloorDayAreTheCoinsThatCameUp) {
    prepareThanksDay();
    play("preparation.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS, 400));
    tapIcons = true;
    play("speed.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_CLOSE_SHOP, 8000));
    tapIcons = false;
    const Shown shown = coinsShown();
    EXPECT_GT(shown.upperPayments, 0) << "the upper floors took money too";
    EXPECT_GT(shown.bonuses, 0) << "some bonus icons were tapped";
    EXPECT_EQ(shown.payments, pro().revenue.value());
    EXPECT_EQ(shown.bonuses, pro().tapGuestRevenue.value());
}

TEST_F(TakingsAndCat, TheFloorCatTappedAtHomeSpeaksAndInBusinessHearsNothing) {
    prepareThanksDay();
    ASSERT_TRUE(waitFor([&] { return talks().catLoaded() == TalkBalloons::Kind::None && floor().tapAnimFlg == 0; },
                        1200))
        << "the day-start talk is over";
    // The tap goes where the cat's own figure takes it, not into the gaps around it.
    rt::Vec2 at{};
    const auto catShowsAt = [&](rt::Vec2 p) {
        for (const rt::Node* n = input.targetAt(p).get(); n; n = n->parent())
            if (n == cat().get()) return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] {
        const rt::Rect r = cat()->bounds(&stage());
        for (double y = r.y + 4; y < r.y + r.height - 4; y += 4) {
            for (double x = r.x + 4; x < r.x + r.width - 4; x += 4) {
                if (catShowsAt({x, y}) && catShowsAt({x - 6, y}) && catShowsAt({x + 6, y})) {
                    at = {x, y};
                    return true;
                }
            }
        }
        return false;
    }, 2400)) << "some of the cat shows";
    const std::string tapHome = "100 tap " + std::to_string(static_cast<int>(at.x)) + " " +
                                std::to_string(static_cast<int>(at.y)) + "\n";
    playScript(tapHome, "the floor cat");
    // A tap talk, or now and then in the early chapters a longer talk.
    const auto tapTalk = [&] {
        return talks().catLoaded() == TalkBalloons::Kind::Tap || talks().catLoaded() == TalkBalloons::Kind::Talk;
    };
    ASSERT_TRUE(waitFor(tapTalk, 24)) << "tapAnimFlg " << floor().tapAnimFlg << ", catTapbuttonFlg "
                                      << floor().catTapbuttonFlg << ", loaded "
                                      << static_cast<int>(talks().catLoaded());
    ASSERT_TRUE(waitFor([&] { return talks().catBalloon()->visible() && !talks().catText().empty(); }, 120));
    shoot("cat_tap_talk");
    ASSERT_TRUE(waitFor([&] { return floor().tapAnimFlg == 0; }, 2400)) << "and it ends";
    // Left alone at home, the master says a line of his own.
    ASSERT_TRUE(waitFor([&] { return talks().masterBalloon()->visible() && !talks().masterText().empty(); }, 24 * 40))
        << "a master line";
    shoot("master_line");

    play("preparation.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS, 400));
    for (int i = 0; i < 48; ++i) frame();
    playScript(tapHome, "where the cat was");
    for (int i = 0; i < 24; ++i) frame();
    EXPECT_EQ(floor().tapAnimFlg, 0) << "no talk is asked for";
}

} // namespace
} // namespace game::test
