#pragma once
// The title scene, as far as the scene controller and the ad facade see it: it shows its
// title and switches the idle and resume interstitials off while it is up.
// Its own screens come later; until then it counts its frame steps.
#include <string_view>

#include "game/scenes/SceneShell.h"

namespace game {

class TitleScene : public SceneShell {
public:
    static constexpr std::string_view CLASS_NAME = "TitleScene";

    TitleScene();

    void _start() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
};

} // namespace game
