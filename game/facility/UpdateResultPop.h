#pragma once
// Names what was just bought or unlocked, shows its picture and the facility bonus before and
// after, and celebrates; the close button fades in once confetti and crackers rest on
// "ANIM_END". Its opening's end stores the upgrade group once more.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/facility/FacilityParts.h"
#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class UpdateResultPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "UpdateResultPop";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 19;

    UpdateResultPop();

    // Fills from Pro::updateObjectNumber and the save model, after the cut-in bought it.
    void popOpen();
    void openEnd() override;
    void play_loop() override;
    void popClose();

    std::shared_ptr<rt::Clip> dialog, confettiAnim, crackerAnim, resultClose, upGradeData, VIPsetumei;
    std::shared_ptr<rt::Container> kyoukagoImage;
    std::shared_ptr<rt::TextField> upgradePlace;

private:
    static bool restsOnEnd(const std::shared_ptr<rt::Clip>& clip);

    facility_parts::CoinTexts bonusNow_, bonusNext_;
};

} // namespace game
