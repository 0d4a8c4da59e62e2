#pragma once
// A scene for the story player: its state and previous state as a test sets them, the frame
// counter it shares with the player, an opening pop-up when a test gives one, and a record of
// the fades the player starts and of the ends of its scripts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/opening/OpeningPop.h"
#include "game/story/StoryHost.h"

namespace game::test {

class FakeStoryHost : public StoryHost {
public:
    std::int32_t storySceneStat() const override { return state; }
    std::int32_t storyOldSceneStat() const override { return oldState; }
    std::int32_t& storyDelayCnt() override { return delayCnt; }
    OpeningPop* storyOpeningPop() override { return opening.get(); }
    void startStatBlackFade() override { calls.push_back("black"); }
    void startStatWhiteFade() override { calls.push_back("white"); }
    void startOpStatBlackFade() override { calls.push_back("opBlack"); }
    void startOpStatWhiteFade() override { calls.push_back("opWhite"); }
    void storyEnded() override {
        calls.push_back("ended");
        ++ends;
    }

    std::int32_t state = 50;
    std::int32_t oldState = 111;
    std::int32_t delayCnt = 0;
    std::shared_ptr<OpeningPop> opening;
    std::vector<std::string> calls;
    int ends = 0;
};

} // namespace game::test
