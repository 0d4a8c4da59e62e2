#pragma once
// One heart of the business overlay, flying from a tapped guest to the tap counter. The overlay
// owns 84, made once, and steps them itself.
#include <cstdint>
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class HeartAnimMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "HeartAnimMC";

    HeartAnimMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {}

    void reset() {
        animStat = 0;
        animCnt = 0;
        animSpeed = 0;
        animEnd = 0;
        animSet = 0;
    }

    std::int32_t animStat = 0;  // 1 while flying
    std::int32_t animCnt = 0;   // the sideways aim offset
    double animSpeed = 0;       // pixels per frame
    std::int32_t animEnd = 0;   // 1 in the frame it arrives
    std::int32_t animSet = 0;   // 1 while the slot is taken
    // Where the flight began, in the floor stack's coordinates.
    double startX = 0;
    double startY = 0;
};

} // namespace game
