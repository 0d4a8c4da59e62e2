#pragma once
// The main scene, as far as the scene controller and the ad facade see it: banner, both
// interstitial switches on, the day music, and the frame rate back at 24.
// Its own screens come later; until then it counts its frame steps.
#include <string_view>

#include "game/scenes/SceneShell.h"

namespace game {

class MainScene : public SceneShell {
public:
    static constexpr std::string_view CLASS_NAME = "MainScene";

    MainScene();

    void _start() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
};

} // namespace game
