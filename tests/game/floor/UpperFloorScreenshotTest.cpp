// Screenshots of the upper floors, for looking at: floor 2 and the VIP floor in business with
// guests seated and walking, and floor 3 locked. Written as SaveScreenshot.h says.
#include <iostream>

#include "UpperFloorFixture.h"
#include "game/floor/GuestSitBaseMC.h"
#include "runtime/display/Picture.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/SaveScreenshot.h"

namespace game::test {
namespace {

class UpperFloorScreenshot : public UpperFloorFixture {
protected:
    std::vector<std::int32_t> boughtFloors() const override { return {2, 4}; }
    void SetUp() override {
        rt::installPangoText(rt());
        UpperFloorFixture::SetUp();
        for (int row = 1; row <= 18; ++row) save().changeShopImage(row, 3);
        floor->upgradeShopImage();
    }
    // Floor n's page on the stage.
    void lookAt(std::int32_t n) {
        activeFloor = n;
        floor->setY(-1420.0 * (n - 1));
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-floor", name); }
    int seatedOn(std::int32_t n) const {
        int k = 0;
        for (int s = 1; s <= upper(n).shape().seats; ++s) k += upper(n).seat(s)->charaVisible() ? 1 : 0;
        return k;
    }
};

TEST_F(UpperFloorScreenshot, FloorTwoVipAndALockedFloorInBusiness) {
    plan({{1, 400, "120"}, {2, 400, "2500"}});
    openShop();
    pressSpeed();
    pressSpeed();
    lookAt(2);
    run(200);
    EXPECT_GE(seatedOn(2), 3);
    shoot("floor_2_business");
    lookAt(4);
    run(60);
    EXPECT_GE(seatedOn(4), 2);
    shoot("vip_floor_business");
    lookAt(3);
    run(2);
    EXPECT_TRUE(upper(3).lockImage()->visible());
    EXPECT_EQ(seatedOn(3), 0);
    shoot("floor_3_locked");
}

} // namespace
} // namespace game::test
