#pragma once
// Placeholder of the day's result until the business-day screens land: opening books the
// day (the day's sales and tap bonus into money and cumulative revenue, yesterday's revenue,
// the day count up) and saves it; its next button reports the end. The ranking stays.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class MainResultPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "MainResultPop";
    static constexpr std::int32_t BUTTON_NEXT = 1;

    MainResultPop();

    void popOpen() override;
    // Books and saves the day without display.
    void DebugResultDataSave();

    std::int32_t notifyParentTutorial = 0;
    std::int32_t headerFlg = 0;
    std::int32_t notifyParentNext = 0;
    std::int32_t notifyParentAdFailure = 0;

protected:
    void onButton(std::int32_t code) override;

private:
    void book();
};

} // namespace game
