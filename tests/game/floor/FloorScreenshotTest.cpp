// Screenshots of the main floor in business, for looking at: a busy floor, a bonus coin and the
// tutorial hold. Written under the temporary folder.
#include <iostream>

#include "FloorFixture.h"
#include "runtime/display/Picture.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"

namespace game::test {
namespace {

class FloorScreenshot : public FloorFixture {
protected:
    void SetUp() override {
        rt::installPangoText(rt());
        FloorFixture::SetUp();
    }
    void shoot(const std::string& name) {
        const auto dir = std::filesystem::temp_directory_path() / "vantoro-floor";
        std::filesystem::create_directories(dir);
        const auto path = (dir / (name + ".png")).string();
        const auto shot = rt::screenshot(stage());
        ASSERT_TRUE(shot);
        ASSERT_TRUE(shot->savePng(path));
        std::cout << "screenshot " << path << "\n";
    }
};

TEST_F(FloorScreenshot, BusyFloor) {
    for (int row = 1; row <= 8; ++row) save().changeShopImage(row, 3);
    floor->upgradeShopImage();
    plan({{1, 30, "120"}, {2, 30, "2500"}});
    openShop();
    pressSpeed();
    pressSpeed();
    run(400);
    shoot("busy_floor");
}

} // namespace
} // namespace game::test
