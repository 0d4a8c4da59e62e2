// At home the floor cat and its talk balloon live in the floor, beneath the home buttons: they
// must walk and talk where no home button covers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/floor/NekoAnimAll.h"
#include "game/floor/TalkBalloons.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

class FloorCat : public MainSceneFixture {
protected:
    // The home buttons that sit over the floor's lower part, with their badges.
    std::vector<std::shared_ptr<rt::Node>> bottomButtons() {
        std::vector<std::shared_ptr<rt::Node>> out;
        for (const char* name : {"mc_workStartButton", "mc_syokuzaiButton", "mc_shopFiyButton", "battleButton_icon",
                                 "shopFiyButton_icon"}) {
            out.push_back(parts().homeButtonAll->getChildByName(name));
            EXPECT_TRUE(out.back()) << name;
        }
        return out;
    }
    // The home buttons `node` runs under, by name; empty when it is clear of all.
    std::string coveredBy(const std::shared_ptr<rt::Node>& node) {
        std::string out;
        const rt::Rect r = node->bounds(&stage());
        for (const auto& button : bottomButtons())
            if (button && !button->bounds(&stage()).intersected(r).isEmpty()) out += button->name() + " ";
        return out;
    }
};

TEST_F(FloorCat, TheCatWalksAndTalksClearOfTheHomeButtons) {
    nothingToAnnounce();
    enter();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 0);
    const auto cat = std::dynamic_pointer_cast<NekoAnimAll>(floor().getChildByName("mc_catAnimALL"));
    ASSERT_TRUE(cat);
    ASSERT_TRUE(cat->visible());
    // One whole walk there and back: 220 pixels at 1.5 a frame each way.
    double lowest = cat->catPos(), highest = cat->catPos();
    for (int i = 0; i < 320; ++i) {
        tick();
        lowest = std::min(lowest, cat->catPos());
        highest = std::max(highest, cat->catPos());
        const std::string covered = coveredBy(cat);
        ASSERT_TRUE(covered.empty()) << "at walk position " << cat->catPos() << " under " << covered;
    }
    EXPECT_LE(lowest, 1.5);
    EXPECT_GE(highest, 220);

    floor().catTapbuttonFlg = 1;
    const auto& balloon = floor().talks().catBalloon();
    ASSERT_TRUE(tickUntil([&] { return balloon->visible() && !floor().talks().catText().empty(); }, 120));
    // Through its opening, where it swells past its resting size, to its rest.
    for (int i = 0; i < 20; ++i) {
        const std::string covered = coveredBy(balloon);
        ASSERT_TRUE(covered.empty()) << "balloon frame " << balloon->frame() << " under " << covered;
        tick();
    }
}

} // namespace
} // namespace game::test
