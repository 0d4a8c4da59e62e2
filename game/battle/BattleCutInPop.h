#pragma once
// The enemy's entrance before a fight. It waits at its start prompt for a tap, then plays its
// exit; the scene begins the fight at the exit's end. Starting it marks the enemy as met in the
// store, and only a met enemy's entrance can be skipped by a tap.
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class BattleCutInPop : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "BattleCutInPop";
    static constexpr int WAIT_FRAME = 2;
    static constexpr int START_END_FRAME = 101;
    static constexpr int CLOSE_END_FRAME = 120;
    static constexpr int SOUND_FRAME = 81;
    static constexpr double PICTURE_MAX = 400;
    static constexpr std::string_view SOUND = "SE_BUTTLE_CUT_IN";

    BattleCutInPop();

    void Init();
    void play_loop();

    bool skipFlg = false;
    double Scale = 1;

    const std::shared_ptr<rt::Clip>& startPrompt() const { return startButton_; }
    const std::shared_ptr<rt::Clip>& skipHint() const { return skipUI_; }

private:
    void tapped();

    std::shared_ptr<rt::Container> enemy_;
    std::shared_ptr<rt::Clip> startButton_, skipUI_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
