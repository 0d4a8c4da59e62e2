#pragma once
// The thanks picture after the last main story: it opens under the black fade, plays its
// animation and takes a tap only from the picture's "ANIM_END" on; the tap reports
// `_notifyParentClose`. It closes at once, without an animation or a close callback.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class EndingTankPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "EndingTankPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;

    EndingTankPop();

    void popOpen();
    void openEnd() override;
    void play_loop() override;
    void popClose();

    // The picture takes taps (from its "ANIM_END" on).
    bool pictureEnabled() const;

    std::int32_t _notifyParentClose = 0;

private:
    std::shared_ptr<rt::Clip> picture_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
