#pragma once
// The sound-effect volume slider of the menu's settings: a change writes the sound master's
// seVol, and the knob then shows the value as stored.
#include <memory>
#include <string_view>

#include "game/sound/BaseSoundSlider.h"

namespace game {

class SoundSeSlider : public BaseSoundSlider {
public:
    static constexpr std::string_view CLASS_NAME = "SoundSeSlider";
    // The root's sound master.
    SoundSeSlider();
    explicit SoundSeSlider(SoundMasterSource source);

    void refreshVol() override;

    // The editor children.
    std::shared_ptr<rt::Clip> mc_dummyWidth;
    std::shared_ptr<rt::Clip> mc_handler;

protected:
    void changeVol(double per) override;
};

} // namespace game
