// Which story is due: the main stories the ranking unlocks, the interrupted one, the side story
// at the end of a day; over the shipped story lists.
#include <functional>

#include "game/story/StorySelection.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

class StorySelectionTest : public MainSceneFixture {
protected:
    // Built before anything is cooked in memory: a list's first lookup reloads the save's lists,
    // which the main scene therefore does at its start.
    StorySelectionTest() {
        tables().loadScenarioListData();
        tables().loadSubScenarioListData();
    }
    void cooked(std::int32_t dish, std::int32_t times, bool today = false) {
        save().SetcookingCnt(dish, times);
        if (!today) pro().cookingCountDatasOld[static_cast<std::size_t>(dish)] = save().GetcookingCnt(dish);
    }
};

struct MainCase {
    const char* name;
    std::int32_t rank;
    std::vector<std::int32_t> startedBefore;
    std::int32_t plays;
    std::vector<std::int32_t> startedAfter;
};

class MainStories : public StorySelectionTest, public ::testing::WithParamInterface<MainCase> {};

TEST_P(MainStories, EveryStoryTheRankingReachedIsStartedAndTheHighestPlays) {
    const auto& c = GetParam();
    for (std::int32_t s : c.startedBefore) save().setMainScenario(s);
    // Stored, as the day's result stores it before the choice: every started flag reloads it.
    root->so->set("rankingNum", c.rank);
    root->so->flush();
    save().loadStatData();
    EXPECT_EQ(StorySelection::unlockMainStories(tables(), save()), c.plays);
    for (std::int32_t s = 1; s <= 10; ++s) {
        const bool started = std::find(c.startedAfter.begin(), c.startedAfter.end(), s) != c.startedAfter.end();
        EXPECT_EQ(save().isMainScenario(s), started ? 1 : 0) << "story " << s;
        EXPECT_EQ(root->so->get("mainScenarioStats").at(static_cast<std::size_t>(s)).toInt(), started ? 1 : 0)
            << "stored, story " << s;
        EXPECT_FALSE(save().isMainScenarioEndFlg(s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainStories,
    ::testing::Values(MainCase{"NotYet", 1000, {}, 0, {}}, MainCase{"AtTheBorder", 999, {}, 1, {1}},
                      // A jump from 1000 to 750 unlocks two; the lower stays started, unplayed.
                      MainCase{"AJumpUnlocksTwo", 750, {}, 2, {1, 2}},
                      MainCase{"TheStartedOneIsSkipped", 750, {1}, 2, {1, 2}},
                      MainCase{"BothStarted", 750, {1, 2}, 0, {1, 2}},
                      MainCase{"SecondPlaceStopsShortOfTheLast", 2, {1, 2, 3, 4, 5, 6, 7, 8}, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      MainCase{"OnlyTheTopUnlocksTheLast", 1, {}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InterruptedCase {
    const char* name;
    std::vector<std::int32_t> started;
    std::vector<std::int32_t> finished;
    std::int32_t offered;
};

class InterruptedStories : public StorySelectionTest, public ::testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedStories, TheHighestStoryStartedAndNotFinishedIsOffered) {
    const auto& c = GetParam();
    for (std::int32_t s : c.started) save().setMainScenario(s);
    for (std::int32_t s : c.finished) save().setMainScenarioEndFlg(s);
    EXPECT_EQ(StorySelection::interruptedMainStory(save()), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptedStories,
                         ::testing::Values(InterruptedCase{"None", {}, {}, 0}, InterruptedCase{"AllFinished", {1, 2}, {1, 2}, 0},
                                           InterruptedCase{"TheHigherFirst", {1, 2}, {}, 2},
                                           InterruptedCase{"ThenTheOther", {1, 2}, {2}, 1},
                                           InterruptedCase{"KilledMidway", {1, 2, 3}, {1, 2}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SideCase {
    const char* name;
    std::function<void(StorySelectionTest&)> setUp;
    std::int32_t due;
};

class SideStories : public StorySelectionTest, public ::testing::WithParamInterface<SideCase> {
public:
    using StorySelectionTest::cooked;
    SaveDataManager& model() { return save(); }
};

TEST_P(SideStories, TheHighestDueSideStoryPlays) {
    GetParam().setUp(*this);
    EXPECT_EQ(StorySelection::dueSideStory(tables(), save(), pro()), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SideStories,
    ::testing::Values(
        SideCase{"NothingCooked", [](auto&) {}, 0},
        // Without a main-story condition: any day after its dish was ever cooked.
        SideCase{"CookedLongAgo", [](auto& t) { static_cast<SideStories&>(t).cooked(32, 1); }, 2},
        SideCase{"TheHigherOfTwo",
                 [](auto& t) {
                     static_cast<SideStories&>(t).cooked(32, 1);
                     static_cast<SideStories&>(t).cooked(25, 2);
                 },
                 4},
        SideCase{"ASeenOneIsPassedOver",
                 [](auto& t) {
                     auto& s = static_cast<SideStories&>(t);
                     s.cooked(32, 1);
                     s.cooked(25, 2);
                     s.model().setSubScenario(4);
                 },
                 2},
        SideCase{"TheSecondDishIsMissing", [](auto& t) { static_cast<SideStories&>(t).cooked(26, 1); }, 0},
        SideCase{"BothDishes",
                 [](auto& t) {
                     static_cast<SideStories&>(t).cooked(26, 1);
                     static_cast<SideStories&>(t).cooked(68, 1);
                 },
                 1},
        // With a main-story condition: the story started and its dish cooked this very day.
        SideCase{"TodayWithoutTheMainStory", [](auto& t) { static_cast<SideStories&>(t).cooked(2, 1, true); }, 0},
        SideCase{"TodayWithTheMainStory",
                 [](auto& t) {
                     auto& s = static_cast<SideStories&>(t);
                     s.model().setMainScenario(1);
                     s.cooked(2, 1, true);
                 },
                 5},
        SideCase{"OnAnEarlierDay",
                 [](auto& t) {
                     auto& s = static_cast<SideStories&>(t);
                     s.model().setMainScenario(1);
                     s.cooked(2, 3);
                 },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
