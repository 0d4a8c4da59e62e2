#pragma once
// The battle scene, as far as the scene controller and the ad facade see it: both interstitial
// switches on, banner shown, and the stage at 30 frames per second until the main scene
// sets 24 again.
// Its own screens come later; until then it counts its frame steps.
#include <string_view>

#include "game/shell/IFScene.h"
#include "runtime/display/Clip.h"
#include "runtime/loop/Ticker.h"

namespace game {

class BattleScene : public rt::Clip, public IFScene {
public:
    static constexpr std::string_view CLASS_NAME = "BattleScene";

    BattleScene();
    ~BattleScene() override;

    void _start() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;
    void _active() override;

    // One frame step while the scene runs.
    void play_loop();
    int loopCount() const { return loopCount_; }
    bool isLoopHooked() const { return loopListener_ != 0; }

private:
    void hookLoop();
    void unhookLoop();
    void dropClicks();

    rt::ListenerId loopListener_ = 0;
    int loopCount_ = 0;
};

} // namespace game
