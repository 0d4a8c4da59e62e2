// Screenshots of the main floor in business, for looking at: a busy floor, a bonus coin and the
// tutorial hold. Written as SaveScreenshot.h says.
#include <iostream>

#include "FloorFixture.h"
#include "runtime/display/Picture.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/SaveScreenshot.h"

namespace game::test {
namespace {

// Brings the floor to a chosen moment of business and saves the stage as a picture. Text drawing
// is installed before the base SetUp builds the root and the floor. Each test then sets a plan,
// opens the shop, runs frames until the wanted state holds and shoots; the checks on the way stop
// a picture of the wrong moment.
class FloorScreenshot : public FloorFixture {
protected:
    void SetUp() override {
        rt::installPangoText(rt());
        FloorFixture::SetUp();
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-floor", name); }
};

TEST_F(FloorScreenshot, BusyFloor) {
    for (int row = 1; row <= 8; ++row) save().changeShopImage(row, 3);
    floor->upgradeShopImage();
    plan({{1, 30, "120"}, {2, 30, "2500"}});
    openShop();
    pressSpeed();
    pressSpeed();
    run(400);
    int seated = 0;
    for (int s = 1; s <= Pro::seatsMax; ++s) seated += floor->seat(s)->charaVisible() ? 1 : 0;
    EXPECT_GE(seated, 3);
    shoot("busy_floor");
}

TEST_F(FloorScreenshot, BonusCoin) {
    plan({{5, 2, "1500"}});
    // Queued before openShop, whose startDay puts its 90 upper-floor draws in front, so these 32
    // still answer the first spawn attempt.
    scriptGuest(6, true);
    openShop();
    ASSERT_TRUE(runUntilSeated(6));
    ASSERT_TRUE(runUntil([&] { return floor->seat(6)->bonus(); }, 100));
    tapSeat(6);
    ASSERT_TRUE(runUntil([&] { return floor->bonusCoin(6)->visible(); }, 200));
    run(4);
    shoot("bonus_coin");
}

TEST_F(FloorScreenshot, TutorialHold) {
    save().setMainTutorialFlg(1);
    plan({{38, 2, "30"}});
    openShop();
    ASSERT_TRUE(runUntil([&] { return floor->notifyParentTutorial() == 1; }, 600));
    shoot("tutorial_hold");
}

} // namespace
} // namespace game::test
