#pragma once
// Placeholder of the business overlay until it lands: the remaining seconds, the speed button
// (frames 1 to 3) with its report, the time-up clips shown while asked, the floor-1 button;
// the floor tutorial stays hidden and no heart flies.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class MainUIPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "MainUIPop";
    static constexpr std::int32_t BUTTON_SPEED_UP = 1;
    static constexpr std::int32_t BUTTON_BONUS_TOP = 2;
    static constexpr std::int32_t BUTTON_BONUS_BOTTOM = 3;
    static constexpr std::int32_t BUTTON_SHOP_CLOSE = 4;

    MainUIPop();

    void setNum(double time, std::int32_t magnification);
    void timeUpAnimPlay(bool storyFollows, bool timeUpFlg);
    void timeUpAnimStop();
    void jumpButtonActive();

    std::int32_t notifyParentSpeed = 0;
    std::int32_t notifyParentBours = 0;
    std::int32_t notifyParentFloorClose = 0;
    std::int32_t ActiveFloor = 0;
    double mainPop_X = 0;
    double mainPop_Y = 0;
    std::int32_t bonusTutorialFlg = 0;
    std::int32_t closeShopTutorialFlg = 0;
    std::shared_ptr<rt::Clip> floorTutorial;

protected:
    void onButton(std::int32_t code) override;

private:
    std::shared_ptr<rt::Clip> speed_, timeUp_, soldOut_, shopClose_;
};

} // namespace game
