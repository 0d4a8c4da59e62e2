/*
 * Walks the story numbers upwards without stopping at a hit, so the highest match is returned and
 * 0 means none. Only unlockMainStories writes to the save; the started marks it sets are what the
 * other two read.
 */
#include "game/story/StorySelection.h"

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"

namespace game {
namespace {

bool isDish(std::int32_t dish) { return dish >= 1 && dish <= Pro::COOKING_MAX; }

} // namespace

std::int32_t StorySelection::unlockMainStories(Tables& tables, SaveDataManager& save) {
    std::int32_t chosen = 0;
    for (std::int32_t i = 1; i <= MAIN_STORIES; ++i) {
        // A smaller ranking number is better: with a border of 50, rank 40 unlocks the story and
        // rank 51 does not.
        if (tables.getStageUnlook_1(i + Pro::TUTORIAL_SCENARIO_MAX) >= save.getRankingNum() && save.isMainScenario(i) == 0) {
            chosen = i;
            save.setMainScenario(i);
        }
    }
    return chosen;
}

std::int32_t StorySelection::interruptedMainStory(const SaveDataManager& save) {
    std::int32_t chosen = 0;
    for (std::int32_t i = 1; i <= MAIN_STORIES; ++i) {
        if ((save.isMainScenario(i) != 0) != save.isMainScenarioEndFlg(i)) chosen = i;
    }
    return chosen;
}

std::int32_t StorySelection::dueSideStory(Tables& tables, SaveDataManager& save, const Pro& pro) {
    std::int32_t chosen = 0;
    for (std::int32_t i = 1; i <= Pro::SUB_SCENARIO_MAX; ++i) {
        if (save.isSubScenarioEndFlg(i)) continue;
        const std::int32_t first = tables.getSubStageUnlook_1(i);
        const std::int32_t second = tables.getSubStageUnlook_2(i);
        const std::int32_t story = tables.getSubStageUnlook_3(i);
        // Also keeps first within 1 to COOKING_MAX before it indexes cookingCountDatasOld below.
        if (!isDish(first)) continue;
        if (second != 0 && !(isDish(second) && save.GetcookingCnt(second) >= 1)) continue;
        const std::int32_t cooked = save.GetcookingCnt(first);
        // With a main story set and started, 7 cooked against an old count of 6 is due; 6 against
        // 6 is not.
        const bool due = story == 0
                             ? cooked >= 1
                             : save.isMainScenario(story) != 0 &&
                                   cooked > pro.cookingCountDatasOld[static_cast<std::size_t>(first)];
        if (due) chosen = i;
    }
    return chosen;
}

} // namespace game
