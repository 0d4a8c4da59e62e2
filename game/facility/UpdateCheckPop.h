#pragma once
// The check of one upgrade-list row. For a slot: the price and facility bonus of the next level,
// the look in use and the level looked at, stepped with the arrows; the release button asks for
// the purchase of the next level (1) or puts an owned look in use at once and saves it (2). For a
// floor-unlock row: its price and bonus, and the release asks for the unlock. The purchase
// itself is the cut-in's. Slots 13 and 18 only offer their owned looks.
//
// During the refit tutorial the pop-up as a whole takes no input from its opening to its first
// step; the fade then leaves only the release button (later the close button) tappable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/facility/FacilityParts.h"
#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class UpdateCheckPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "UpdateCheckPop";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 30;
    static constexpr std::int32_t BUTTON_UPGRADE = 1;
    static constexpr std::int32_t BUTTON_AFTER = 2;
    static constexpr std::int32_t BUTTON_BEFORE = 3;
    static constexpr std::int32_t BUTTON_HELP = 4;
    // notifyParentRelease: a purchase or unlock asked for; a look put in use and saved.
    static constexpr std::int32_t RELEASE_BUY = 1;
    static constexpr std::int32_t RELEASE_LOOK = 2;

    UpdateCheckPop();

    void popOpen();
    // Loads the check of `no` (a slot 1–18 or 100 + floor) and draws it; keepSelect keeps the
    // level looked at.
    void setData(std::int32_t no, bool keepSelect = false);
    void play_loop() override;
    void openEnd() override;
    void popClose();

    std::int32_t notifyParentRelease = 0;
    std::int32_t tutorialFlg2 = 0;
    std::int32_t tutorialClose = 0;

    // What one check holds, for the owner and for tests.
    std::int32_t selectNo() const { return selectNo_; }
    bool isSelectedFloorUnlock() const { return isSelectedFloorUnlock_; }
    std::int32_t currentLevel() const { return currentLevel_; }
    std::int32_t nextLevel() const { return nextLevel_; }
    bool isLevelMax() const { return isLevelMax_; }
    std::int32_t currentUsingLevel() const { return currentUsingLevel_; }
    std::int32_t selectedLevel() const { return selectedLevel_; }
    std::int32_t upgradeCost() const { return upgradeCost_; }
    std::int32_t addedBonus() const { return addedBonus_; }
    std::int32_t beforeBonus() const { return beforeBonus_; }
    std::int32_t afterBonus() const { return afterBonus_; }
    bool isNoMoney() const { return isNoMoney_; }

    std::shared_ptr<rt::TextField> upgradePlace, kyoukamaeName, kyoukagoName;
    std::shared_ptr<rt::Container> kyoukamaeImage, kyoukagoImage, nowRankIcon, nextRankIcon, nowmaxRankIcon;
    std::shared_ptr<rt::Clip> nowImageIcon, imageString, releaseButton, beforeButton, afterButton, floorUnlock,
        VipRoom, closePopButton, setumeiButton, helpUI, tutorialFade, updatetutorial, tapIcon, tapIcon2;
    facility_parts::CoinTexts price, vipPrice, bonusNow, bonusNext;

private:
    void refreshData();
    void setForUpgrade();
    void setForFloorUnlock();
    void tutorialStage();
    void showLook(std::int32_t level, const std::shared_ptr<rt::TextField>& name,
                  const std::shared_ptr<rt::Container>& holder);
    void showPrice(std::int64_t value);
    void setRelease(bool usable);
    void bringToTop(const std::shared_ptr<rt::Node>& node);
    void putBelowFade(const std::shared_ptr<rt::Node>& node);
    void setHelpShown(bool shown);

    std::int32_t selectNo_ = 0;
    bool isSelectedFloorUnlock_ = false;
    std::int32_t currentLevel_ = 0, nextLevel_ = 0;
    bool isLevelMax_ = false;
    std::int32_t currentUsingLevel_ = 0, selectedLevel_ = 0;
    std::int32_t upgradeCost_ = 0, addedBonus_ = 0, beforeBonus_ = 0, afterBonus_ = 0;
    bool isNoMoney_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
