#pragma once
// The replay scene, as far as the scene controller and the ad facade see it: pushed over the
// main scene, banner shown, both interstitial switches on; leaving stops its sound effects.
// It takes the story asked for from Pro, and its back button returns to the waiting scene.
// Its own screens come later; until then it counts its frame steps.
#include <cstdint>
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

    // The story asked for, taken from Pro at the start (which is left at 0).
    std::int32_t testScenarioType = 0;
    std::int32_t testScenarioNo = 0;

private:
    bool leaving_ = false;
};

} // namespace game
