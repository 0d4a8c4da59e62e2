#pragma once
// Placeholder of the ending's thanks picture until the ending lands: a tap on the picture
// reports `_notifyParentClose`.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class EndingTankPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "EndingTankPop";

    EndingTankPop() : StandInPop(CLASS_NAME) {}

    std::int32_t _notifyParentClose = 0;

protected:
    void onButton(std::int32_t code) override {
        if (code == BUTTON_CLOSE) _notifyParentClose = 1;
    }
};

} // namespace game
