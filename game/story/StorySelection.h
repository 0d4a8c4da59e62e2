#pragma once
// Which story is due, from the save and the story lists: the main story that the ranking has
// just unlocked, a main story started and never finished, the side story due at the end of a
// business day. The selections of the main scene load what these answer.
#include <cstdint>

namespace game {

class Pro;
class SaveDataManager;
class Tables;

class StorySelection {
public:
    static constexpr std::int32_t MAIN_STORIES = 10;

    // Marks started every main story whose ranking border the shop has reached and that was
    // not started yet, in story order (each one flushes the store); the highest of them, or 0.
    static std::int32_t unlockMainStories(Tables& tables, SaveDataManager& save);
    // The highest main story that was started and never finished, or 0.
    static std::int32_t interruptedMainStory(const SaveDataManager& save);
    // The highest side story due now, or 0. One without a main-story condition is due once its
    // first dish was ever cooked; one with it, once that main story is started and its first
    // dish was cooked this day (more often than when the day was prepared). Either way it is
    // unseen, and its second dish, if any, was cooked at least once.
    static std::int32_t dueSideStory(Tables& tables, SaveDataManager& save, const Pro& pro);
};

} // namespace game
