#pragma once
// The prompt for a main story that was started and never finished: watch it now, or let it go.
// It only reports; the owner acts and resets the reports.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class TyudanPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "TyudanPop";
    static constexpr std::int32_t BUTTON_OPEN = 1;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;

    TyudanPop();

    void popOpen() { openCommon(); }
    void popClose() { closeCommon(); }
    void play_loop() override;

    // Watch now: 1. No: 100, the close button's code. Both stay until the owner resets them.
    std::int32_t notifyParentOpen = 0;
    std::int32_t notifyParentClose = 0;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
