#pragma once
// Placeholder of the interrupted-story prompt until it lands: its two buttons report resume
// (notifyParentOpen) and decline (notifyParentClose).
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class TyudanPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "TyudanPop";
    static constexpr std::int32_t BUTTON_RESUME = 1;
    static constexpr std::int32_t BUTTON_DECLINE = 2;

    TyudanPop() : StandInPop(CLASS_NAME) {
        addButton("mc_resumeButton", BUTTON_RESUME);
        addButton("mc_declineButton", BUTTON_DECLINE);
    }

    std::int32_t notifyParentOpen = 0;
    std::int32_t notifyParentClose = 0;

protected:
    void onButton(std::int32_t code) override {
        if (code == BUTTON_RESUME) notifyParentOpen = 1;
        else if (code == BUTTON_DECLINE) notifyParentClose = 1;
    }
};

} // namespace game
