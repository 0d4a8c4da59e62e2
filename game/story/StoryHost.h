#pragma once
// What the story player asks of the scene that plays it (the main scene, later the replay
// scene): its state, the frame counter it shares with its fades, the opening pop-up, the fades
// that script tags start, and what follows the end of a script in each of its states.
#include <cstdint>

namespace game {

class OpeningPop;

class StoryHost {
public:
    virtual ~StoryHost() = default;

    virtual std::int32_t storySceneStat() const = 0;
    virtual std::int32_t storyOldSceneStat() const = 0;
    // The scene's frame counter: the fades count in it, and auto mode counts its wait there.
    virtual std::int32_t& storyDelayCnt() = 0;
    // The opening's pop-up while it exists, else none.
    virtual OpeningPop* storyOpeningPop() = 0;

    virtual void startStatBlackFade() = 0;
    virtual void startStatWhiteFade() = 0;
    virtual void startOpStatBlackFade() = 0;
    virtual void startOpStatWhiteFade() = 0;

    // The script reached its end: the window is closed, the characters are leaving and skip is
    // off. The scene follows up by its state (and saves, where it saves at all).
    virtual void storyEnded() = 0;

protected:
    StoryHost() = default;
    StoryHost(const StoryHost&) = default;
    StoryHost& operator=(const StoryHost&) = default;
};

} // namespace game
