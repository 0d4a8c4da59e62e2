#pragma once
// The replay's quit dialog: OK reports `notifyParentOK` (the scene leaves at once, the dialog
// still on screen); cancel closes it and the story goes on at the same row.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class ReplayTyudanPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "ReplayTyudanPop";
    static constexpr std::int32_t BUTTON_OK = 1;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;

    ReplayTyudanPop();

    void popOpen() { openCommon(); }
    void popClose() { closeCommon(); }
    void play_loop() override;

    std::int32_t notifyParentOK = 0;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
