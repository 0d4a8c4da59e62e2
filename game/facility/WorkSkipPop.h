#pragma once
// Asks whether to skip the rest of a business day: OK or cancel. The main scene holds it and
// never opens it. Each button records its own code (OK 1, cancel 2); the per-frame step does
// nothing while the pop-up is parked or its clip plays.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class WorkSkipPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "WorkSkipPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::int32_t BUTTON_OK = 1;
    static constexpr std::int32_t BUTTON_CANCEL = 2;
    // Both buttons carry this click key.
    static constexpr std::int32_t CLICK_KEY = 1;

    WorkSkipPop();

    // Cancel is dimmed and untappable while the business tutorial runs, so OK is the only way.
    void popOpen();
    void play_loop() override;
    void popClose();

    std::int32_t notifyParentSkip = 0;
    std::int32_t notifyParentCancel = 0;

    std::shared_ptr<rt::Clip> okButton;
    std::shared_ptr<rt::Clip> cancelButton;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
