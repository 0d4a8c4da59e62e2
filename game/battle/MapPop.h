#pragma once
// The hunting map, the first pop-up of the battle scene: ten area buttons under the title
// "食材集め バトル", a back button to the shop and a purchase panel for the next locked area.
// Areas unlock strictly in order: one can be bought when the area before it is unlocked and the
// saved money covers its price; the cat's balloon tells why it cannot. During the battle
// tutorial an overlay takes every touch except area 1's.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class MapIconMC;

class MapPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MapPop";
    static constexpr std::int32_t BUTTON_OK = 1;
    static constexpr std::int32_t BUTTON_CANCEL = 2;
    static constexpr std::int32_t BUTTON_MOVE_MAIN = 100;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::int32_t MAP_MAX = 10;

    MapPop();

    void popOpen();
    void popClose() { closeCommon(); }
    void play_loop() override;
    void openEnd() override;
    void DebugMapUnlock();
    std::int32_t DebugMapAuto(std::int32_t targetLevelDiffUpper);

    std::int32_t notifyParentWarpStageNo = 0;
    std::int32_t notifyParentMove() const { return notifyParentMove_; }
    void setNotifyParentMove(std::int32_t v) { notifyParentMove_ = v; }

    // --- what tests read ---------------------------------------------------------------------
    const std::shared_ptr<MapIconMC>& button(std::int32_t n) const { return buttons_[static_cast<std::size_t>(n)]; }
    const std::shared_ptr<rt::Clip>& tutorialOverlay() const { return tutorial_; }
    const std::shared_ptr<rt::Clip>& unlockPanel() const { return unLockPop_; }
    const std::shared_ptr<rt::Clip>& okButton() const { return okButton_; }
    const std::shared_ptr<rt::Clip>& backButton() const { return backButton_; }
    const std::shared_ptr<rt::Clip>& balloon() const { return nekoTalk_; }
    const std::shared_ptr<rt::Clip>& balloonLine() const { return talkType_; }
    const std::shared_ptr<rt::TextField>& conditionText() const { return zyoukenText_; }
    const std::shared_ptr<rt::TextField>& titleText() const { return titleText_; }
    std::int32_t mapTalk() const { return mapTalk_; }
    std::int32_t unLockMap() const { return unLockMap_; }
    bool mapUnLockFlg() const { return mapUnLockFlg_; }
    // The three coin texts: gold, silver, bronze.
    std::array<std::string, 3> priceTexts() const;

private:
    void setupButtons();
    void showUnlockPanel(std::int32_t n);
    void buy(std::int32_t n);
    void showTalk(std::int32_t line, bool held);
    void setOkButton(bool plain);
    std::int32_t money() const;

    std::array<std::shared_ptr<MapIconMC>, MAP_MAX + 1> buttons_;
    std::shared_ptr<rt::Clip> tutorial_, popNameUI_, nekoUI_, backButton_, unLockPop_, okButton_, cancelButton_;
    std::shared_ptr<rt::Clip> coinAll_, nekoTalk_, talkType_;
    std::array<std::shared_ptr<rt::Container>, 3> coinPictures_;
    std::array<std::shared_ptr<rt::TextField>, 3> coinTexts_;
    std::shared_ptr<rt::TextField> titleText_, zyoukenText_;
    std::int32_t notifyParentMove_ = 0;
    std::int32_t unLockMap_ = 0;
    bool mapUnLockFlg_ = false;
    bool isMapUnlock_ = false;
    bool isEnoughMoney_ = false;
    std::int32_t mapTalk_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
