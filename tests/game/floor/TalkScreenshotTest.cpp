// Screenshots of the home floor's talks, for looking at: the cat's and the master's balloons open
// together, and the day-start jump with a face. Written as SaveScreenshot.h says.
#include <iostream>

#include "FloorFixture.h"
#include "game/floor/NekoAnimAll.h"
#include "game/floor/TalkBalloons.h"
#include "runtime/display/Picture.h"
#include "runtime/render/PangoText.h"
#include "runtime/render/Screenshot.h"
#include "support/SaveScreenshot.h"

namespace game::test {
namespace {

class TalkScreenshot : public FloorFixture {
protected:
    void SetUp() override {
        rt::installPangoText(rt());
        FloorFixture::SetUp();
    }
    void shoot(const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-floor", name); }
};

TEST_F(TalkScreenshot, BothBalloons) {
    for (int i = 0; i < 60; ++i) floor->Move();
    chance->values = {0.0, 0.0};
    floor->playerSetScenario();
    floor->tapSetScenario();
    tick(20);
    EXPECT_TRUE(floor->talks().catBalloon()->visible());
    EXPECT_TRUE(floor->talks().masterBalloon()->visible());
    EXPECT_FALSE(floor->talks().catText().empty());
    EXPECT_FALSE(floor->talks().masterText().empty());
    shoot("talk_both_balloons");
}

TEST_F(TalkScreenshot, DayStartJumpWithAFace) {
    chance->values = {0.0};
    floor->daySetScenario();
    tick(3);
    std::dynamic_pointer_cast<NekoAnimAll>(floor->getChildByName("mc_catAnimALL"))->Image("smile");
    tick(3);
    shoot("talk_day_start");
}

} // namespace
} // namespace game::test
