#pragma once
// Placeholder of the idle bonus until the business-day screens land: opening pays the idle
// money found by SaveDataManager::houchiBonusMoney at once; its button closes it.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class HouchiBonusPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "HouchiBonusPop";

    HouchiBonusPop() : StandInPop(CLASS_NAME) {}

    // Ignored while shown.
    void popOpen() override;

    std::int32_t notifyParentClose = 0;
    std::int32_t notifyParentAdFailure = 0;

protected:
    void onButton(std::int32_t code) override {
        if (code == BUTTON_CLOSE) notifyParentClose = 1;
    }
};

} // namespace game
