// The desktop ad facade: nothing ever loads, but the switches and counters the game reads work.
#include <gtest/gtest.h>

#include "support/DesktopAdManager.h"
#include "support/RuntimeFixture.h"

namespace game::test {
namespace {

// Each test gets its own facade on a fresh runtime, so counters and switches start from their
// defaults.
class DesktopAdManagerTest : public rt::test::RuntimeFixture {
protected:
    DesktopAdManager ads;
};

TEST_F(DesktopAdManagerTest, NothingLoadsAVideoFailsAtOnceAndTheStaticInterstitialNeverShows) {
    EXPECT_FALSE(ads.isReadyInterstitial());
    EXPECT_FALSE(ads.isReadyInterAdRectan());
    std::vector<std::string> results;
    // The callback has to run before playInterstitial returns, because results is read right after
    // the call without a tick between.
    ads.playInterstitial("NextDay", [&](std::string_view r) { results.emplace_back(r); });
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    EXPECT_FALSE(ads.showInterAdMC(InterAdType::CHUDAN));
    EXPECT_FALSE(ads.isShownInterAdMC());
    EXPECT_EQ(ads.calls().back(), "showInterAdMC(Chudan)");
    EXPECT_TRUE(logged("[AdManager] showInterAdMC(Chudan) @ desktop: no ads"));
}

TEST_F(DesktopAdManagerTest, CountersAndSwitchesKeepTheirValues) {
    // Showing before useJishaZengamen has switched it on must not count, so of the two shows in
    // this test the counter sees one.
    ads.showJishaZengamen();
    EXPECT_EQ(ads.zengamenCnt(), 0) << "not enabled yet";
    ads.useJishaZengamen();
    ads.showJishaZengamen();
    ads.addSceneChangeCnt();
    ads.addSceneChangeCnt();
    EXPECT_EQ(ads.zengamenCnt(), 1);
    EXPECT_EQ(ads.getLastInterChangeCnt(), 2);
    // 65'000 ms on the virtual clock read as 65 s. reset() takes the interstitial time back to 0
    // but leaves the rewarded-video time at 65.
    rt().virtualClock().advance(65'000);
    EXPECT_EQ(ads.getLastInterVideoSec(), 65);
    ads.reset();
    EXPECT_EQ(ads.zengamenCnt(), 0);
    EXPECT_EQ(ads.getLastInterChangeCnt(), 0);
    EXPECT_EQ(ads.getLastInterVideoSec(), 0);
    EXPECT_EQ(ads.getLastRewardVideoSec(), 65) << "only a rewarded video resets it";

    ads.setChudanFukkiOn(true);
    EXPECT_TRUE(ads.getChudanFukkiOn());
    // The footer is asked for first, so the false below proves that closing withdraws the wish.
    ads.showFooter();
    ads.closeAllAdsAndJisha();
    EXPECT_FALSE(ads.isFooterWanted());
}

} // namespace
} // namespace game::test
