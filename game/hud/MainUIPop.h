#pragma once
// The controls over the floors during business: the remaining seconds, the speed button, the
// two bells that lead up or down to a floor where a bonus icon waits, the one-time floor tutorial
// that points at a bell, the time-up and sold-out clips, the button back to floor 1, and the tap
// counter that a heart flies to from every tapped guest.
//
// It changes nothing in the game beyond the floor-tutorial flag and the tap record: presses
// become reports that the main scene reads and writes back to 0. It opens and closes without the
// pop-up base's animations. Hearts fly in the floor stack's coordinates: the heart layer follows
// the stack, and the target is the counter on the page of the floor looked at.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/data/Pro.h"
#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class HeartAnimMC;

class MainUIPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MainUIPop";
    static constexpr std::int32_t BUTTON_SPEED_UP = 1;
    static constexpr std::int32_t BUTTON_BONUS_TOP = 2;
    static constexpr std::int32_t BUTTON_BONUS_BOTTOM = 3;
    static constexpr std::int32_t BUTTON_SHOP_CLOSE = 4;
    static constexpr std::int32_t heart_MAX = Pro::seatsMax * 4;
    static constexpr double PAGE_HEIGHT = 1420;
    static constexpr double HEART_SPEED = 22;
    static constexpr double TARGET_RADIUS = 22;

    MainUIPop();
    ~MainUIPop() override;

    void popOpen();
    void popClose();
    // One frame: hearts, bells, the tutorial, the press of the last frame.
    void play_loop() override;
    void setNum(double time, std::int32_t magnification);
    void timeUpAnimPlay(bool storyFollows, bool timeUpFlg);
    void timeUpAnimStop();
    void jumpButtonActive();

    // Reports, written back to 0 by the scene.
    std::int32_t notifyParentSpeed = 0;
    std::int32_t notifyParentBours = 0;
    std::int32_t notifyParentFloorClose = 0;
    // Written by the scene every business frame.
    std::int32_t ActiveFloor = 0;
    double mainPop_X = 0;
    double mainPop_Y = 0;
    std::int32_t bonusTutorialFlg = 0;
    std::int32_t closeShopTutorialFlg = 0;
    std::shared_ptr<rt::Clip> floorTutorial;

    // --- views, for tests ---------------------------------------------------------------------------
    std::int32_t cunter() const { return cunter_; }
    std::int32_t setDataTapGest() const { return setDataTapGest_; }
    // Slot 1..84.
    std::shared_ptr<HeartAnimMC> heart(std::int32_t i) const;
    const std::shared_ptr<rt::Clip>& bonusTop() const { return mc_Bonus_Top; }
    const std::shared_ptr<rt::Clip>& bonusBottom() const { return mc_Bonus_Bottom; }
    const std::shared_ptr<rt::Clip>& tutoTop() const { return mc_tutoTop; }
    const std::shared_ptr<rt::Clip>& tutoBottom() const { return mc_tutoBottom; }
    const std::shared_ptr<rt::Clip>& tapCounter() const { return mc_tapGestCnt; }
    const std::shared_ptr<rt::Clip>& heartArea() const { return mc_heartAnimArea; }
    const std::shared_ptr<rt::Clip>& timeUpAnim() const { return mc_timeUpAnim; }
    const std::shared_ptr<rt::Clip>& soldOutAnim() const { return mc_newtimeUpAnim; }
    const std::shared_ptr<rt::Clip>& shopCloseIcon() const { return mc_shopCloseIcon; }
    // The heart target in the stack's coordinates.
    double targetX() const;
    double targetY() const;

private:
    void heartsLoop();
    void startHearts(Pro& pro);
    void flyHeart(HeartAnimMC& heart);
    void bell(const std::shared_ptr<rt::Clip>& bell, bool wanted, bool top);
    bool calling(std::int32_t floor) const;
    bool tutorialPending() const;
    void endTutorial();
    void playBell() const;
    void setCounterText();

    std::shared_ptr<rt::Clip> mc_timerFrame, mc_speed, mc_tapGestCnt, mc_Bonus_Top, mc_Bonus_Bottom;
    std::shared_ptr<rt::Clip> mc_tutoTop, mc_tutoBottom, mc_timeUpAnim, mc_nekoFukidasi, mc_newtimeUpAnim;
    std::shared_ptr<rt::Clip> mc_shopCloseIcon, mc_heartAnimArea;
    std::shared_ptr<rt::TextField> timerText_, counterText_;
    std::array<std::shared_ptr<HeartAnimMC>, heart_MAX + 1> animMC{};
    std::int32_t cunter_ = 0;
    std::int32_t shownCunter_ = -1;
    std::int32_t setDataTapGest_ = 0;
    std::int32_t shownTime_ = -1;
    // Lives and dies with the overlay: the button handlers check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
