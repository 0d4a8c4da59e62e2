#pragma once
// A short effect played at a screen point on top of everything; it hides itself once its
// animation has run through. Must be a direct child of the root object while used, and its
// owner calls playLoop once per frame tick.
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class EffectMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "EffectMC";
    static constexpr double PARKED_X = 2000;

    // Starts hidden and parked.
    EffectMC();

    bool isDisp() const { return _isDisp; }
    void startAnim(double x, double y);
    void stopAnim();
    void playLoop();

private:
    bool _isDisp = false;
};

} // namespace game
