// On a thanks day the banner and the header's mark lie over the kitchen, where the master talks:
// his balloon must open and rest clear of both, of him, and of the buttons at the floor's sides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/floor/TalkBalloons.h"
#include "runtime/display/TextField.h"
#include "runtime/render/PangoText.h"
#include "support/NodePath.h"
#include "support/Overlap.h"
#include "support/SaveScreenshot.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

class ThanksDayLook : public MainSceneFixture {
protected:
    // With the debug tools, whose buttons stand in a column left of the kitchen.
    ThanksDayLook() : MainSceneFixture([] {}, true) {}
};

TEST_F(ThanksDayLook, TheMastersBalloonOpensClearOfTheBannerTheMarkHimAndTheSideButtons) {
    rt::installPangoText(rt());
    root->so->set("dayCount", 6);
    root->so->flush();
    save().loadStatData();
    save().setTutokansyaFlg(0); // its lesson seen, so that nothing holds the home screen
    nothingToAnnounce();
    enter();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 0);
    ASSERT_TRUE(parts().kansyaEffectMC->visible()) << "day 6 is a thanks day";
    const auto balloon = floor().talks().masterBalloon();
    ASSERT_TRUE(balloon);
    ASSERT_TRUE(tickUntil([&] { return balloon->visible() && !floor().talks().masterText().empty(); }, 3000));

    const auto banner = std::dynamic_pointer_cast<rt::TextField>(::test::nodeAt(parts().kansyaEffectMC, {"text_kansya"}));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->text(), "♪ 感謝デー ♪");
    struct Other {
        std::string what;
        std::shared_ptr<rt::Node> node;
    };
    std::vector<Other> others = {
        {"the banner", banner},
        {"the header's mark", ::test::nodeAt(parts().headerMC, {"mc_kansyaUI"})},
        {"the master", ::test::nodeAt(scene, {"pop_main", "mc_player"})},
    };
    for (const char* name : {"mc_ingredientsButton", "mc_picturebooklistButton", "mc_profileButton", "mc_testLog",
                             "mc_upgradeSkip", "mc_foodtest", "mc_moneytest", "houtiSkipButton"}) {
        const auto button = parts().homeButtonAll->getChildByName(name);
        ASSERT_TRUE(button && button->visible()) << name;
        others.push_back({name, button});
    }
    // Through its opening, where it swells past its resting size, to its rest.
    bool shot = false;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("balloon frame " + std::to_string(balloon->frame()));
        for (const Other& other : others)
            EXPECT_TRUE(::test::apart(stage(), *balloon, *other.node)) << "the master's balloon and " << other.what;
        if (balloon->frame() >= TalkBalloons::REST_FRAME && !shot) {
            rt::test::saveScreenshot(stage(), "vantoro-floor", "thanks-day-master-line");
            shot = true;
        }
        tick();
    }
    EXPECT_TRUE(shot) << "the balloon came to rest";
    // Over the counter's seats, it leaves their presses to what lies beneath.
    const rt::Rect r = balloon->bounds(&stage());
    const auto taker = input.targetAt({r.x + r.width / 2, r.y + r.height / 2});
    for (const rt::Node* n = taker.get(); n; n = n->parent())
        EXPECT_NE(n, balloon.get()) << "a press on the balloon lands on " << taker->name();
}

} // namespace
} // namespace game::test
