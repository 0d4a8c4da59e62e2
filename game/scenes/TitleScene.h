#pragma once
// The title scene, as far as the scene controller and the ad facade see it: it shows its
// title, switches the idle and resume interstitials off while it is up, and its start button
// enters the main scene. Its own screens come later; until then it counts its frame steps.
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

private:
    // The start button: into the main scene, as entered from the title.
    void onStart();
    bool started_ = false;
};

} // namespace game
