#pragma once
// The title scene, as far as the scene controller and the ad facade see it: it shows its
// title and switches the idle and resume interstitials off while it is up.
// Its own screens come later; until then it counts its frame steps.
#include <string_view>

#include "game/shell/IFScene.h"
#include "runtime/display/Clip.h"
#include "runtime/loop/Ticker.h"

namespace game {

class TitleScene : public rt::Clip, public IFScene {
public:
    static constexpr std::string_view CLASS_NAME = "TitleScene";

    TitleScene();
    ~TitleScene() override;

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
