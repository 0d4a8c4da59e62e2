// The story player's advance: taps, skip and auto in the story states, the row presentation.
#include "tests/game/story/StoryFixture.h"

namespace game::test {
namespace {

class StoryPlayerTest : public StoryFixture {};

TEST_F(StoryPlayerTest, ATapCompletesTheTypingLineThenMovesOnWithTheButtonSound) {
    begin("TEST_ROWS");
    EXPECT_EQ(player.scenarioIdx(), player.stageScenarios().size() > 0 ? player.scenarioIdx() : -1);
    const std::int32_t first = player.scenarioIdx();
    tick(2);
    EXPECT_TRUE(window->isWriteStart());
    tapWindow();
    ASSERT_TRUE(tickUntil([this] { return !window->isWriteStart(); }, 20));
    EXPECT_EQ(body(), "一行目です。");
    EXPECT_EQ(player.scenarioIdx(), first);
    EXPECT_EQ(playCount("SE_BUTTON"), 0);
    tapWindow();
    ASSERT_TRUE(tickUntil([&] { return player.scenarioIdx() == first + 1; }, 20));
    EXPECT_EQ(playCount("SE_BUTTON"), 1);
    EXPECT_EQ(nameText(), "クロネコ");
}

} // namespace
} // namespace game::test
