// The story flags the day planner reads from the save: the main stories' end flags, which the
// save keeps for the stories after the tutorial ones.
#include <gtest/gtest.h>

#include "game/business/DayPlanSource.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

class DayPlanStories : public MainSceneFixture {};

TEST_F(DayPlanStories, EveryEndedMainStoryIsReadAndNothingOutsideTheListIsAsked) {
    constexpr std::int32_t stories = Pro::MAIN_SCENARIO_MAX - Pro::TUTORIAL_SCENARIO_MAX;
    for (std::int32_t story = 1; story <= stories; story += 3) save().setMainScenarioEndFlg(story);
    DayPlanSource source;
    const DayPlanner::Input in = source.read(tables(), save());
    ASSERT_EQ(in.mainStoryEnded.size(), static_cast<std::size_t>(stories + 1));
    for (std::int32_t story = 1; story <= stories; ++story)
        EXPECT_EQ(in.mainStoryEnded[static_cast<std::size_t>(story)], story % 3 == 1) << story;
    EXPECT_FALSE(logged("outside mainScenarioEndFlg")) << "a day's plan logs no error";
}

} // namespace
} // namespace game::test
