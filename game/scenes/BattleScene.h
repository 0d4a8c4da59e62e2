#pragma once
// The battle scene, as far as the scene controller and the ad facade see it: both interstitial
// switches on, banner shown, and the stage at 30 frames per second until the main scene
// sets 24 again. Its two buttons go back to the main scene after a fight or without one.
// Its own screens come later; until then it counts its frame steps.
#include <string_view>

#include "game/scenes/SceneShell.h"

namespace game {

class BattleScene : public SceneShell {
public:
    static constexpr std::string_view CLASS_NAME = "BattleScene";

    BattleScene();

    void _start() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;

private:
    // Back to the main scene: after a fight (battleFlg 1) or from the map without one.
    void leave(bool fought);
    bool leaving_ = false;
};

} // namespace game
