#pragma once
// The replay scene, as far as the scene controller and the ad facade see it: pushed over the
// main scene, banner shown, both interstitial switches on; leaving stops its sound effects.
// Its own screens come later; until then it counts its frame steps.
#include <string_view>

#include "game/scenes/SceneShell.h"

namespace game {

class ReplayScene : public SceneShell {
public:
    static constexpr std::string_view CLASS_NAME = "ReplayScene";

    ReplayScene();

    void _start() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
};

} // namespace game
