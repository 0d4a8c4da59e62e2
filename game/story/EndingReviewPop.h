#pragma once
// The review prompt that ends the game: panel 1 asks for a store review (review or close),
// panel 2 only leads back to the title. Unlike other pop-ups it is made shown, resting on its
// empty frame 2, so it can wait under the fade that opens it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class EndingReviewPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "EndingReviewPop";
    static constexpr std::int32_t BUTTON_REVIEW = 1;
    static constexpr std::int32_t BUTTON_TITLE = 2;
    static constexpr int REST_FRAME = 2;
    static constexpr int OPEN_END_FRAME = 12;
    static constexpr int FRAME_END_FRAME = 19;

    EndingReviewPop();

    void popOpen();
    void play_loop() override;
    void popClose() { closeCommon(); }

    const std::shared_ptr<rt::Clip>& panel1() const { return panel1_; }
    const std::shared_ptr<rt::Clip>& panel2() const { return panel2_; }

private:
    std::shared_ptr<rt::Clip> panel1_;
    std::shared_ptr<rt::Clip> panel2_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
