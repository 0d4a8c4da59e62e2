#pragma once
// The battle scene, as far as the scene controller and the ad facade see it: both interstitial
// switches on, banner shown, and the stage at 30 frames per second until the main scene
// sets 24 again.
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
};

} // namespace game
