// The battle lesson's home state stores the cleared opening flag only while it is still set:
// a store every tick would flush and reload the saved numbers 24 times a second, holding the
// play time where the last flush left it.
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

using BattleLessonState = MainSceneFixture;

TEST_F(BattleLessonState, ThePlayTimeRunsAndTheOpeningFlagStaysCleared) {
    save().setBattleTutorialFlg(1);
    nothingToAnnounce();
    enter();
    ASSERT_EQ(scene->sceneStat(), MainScene::STAT_BATTLETUTORIAL);
    EXPECT_EQ(save().openingFlg(), 0);
    const std::int32_t before = save()._playTime;
    tick(48);
    EXPECT_EQ(scene->sceneStat(), MainScene::STAT_BATTLETUTORIAL);
    EXPECT_EQ(save()._playTime, before + 48) << "one a tick";
    EXPECT_EQ(root->so->get("openingFlg").toInt(), 0);
}

} // namespace
} // namespace game::test
