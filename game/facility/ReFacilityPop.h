#pragma once
// The facility-upgrade list: the shop's 18 upgrade slots over three floor pages and the unlock
// rows of floors 2 and 3 and of the VIP floor (page 4). A row tap buys nothing: it writes the
// row's key into Pro::updateObjectNumber for the main scene, which opens the check. Up and down
// change the page with a fade of 0.2 alpha a frame, and only while no change runs.
//
// During the refit tutorial a fade covers the list and only a copy of slot 6's row lies above it.
#include <array>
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

class FloorUnlockMC;

class ReFacilityPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "ReFacilityPop";
    static constexpr int OPEN_END_FRAME = 24;
    static constexpr int FRAME_END_FRAME = 33;
    static constexpr std::int32_t FLOOR_UP = 201;
    static constexpr std::int32_t FLOOR_DOWN = 202;
    static constexpr std::int32_t FADE_IN = 203;
    static constexpr int PAGES = 4;

    ReFacilityPop();

    void popOpen(std::int32_t _floor);
    // Every row, the unlock rows, the page and the marks, after a purchase or a look change.
    void updateData();
    void play_loop() override;
    void openEnd() override;
    void tutorialClose();
    void popClose();

    std::int32_t activeFloor = 1;
    std::int32_t tutorialType = 0;
    std::int32_t scroolAnim = 0;

    // One slot row's parts.
    struct SlotRow {
        std::shared_ptr<rt::Clip> row, tableIcon, button, face, restyle, mark;
        std::shared_ptr<rt::TextField> name, level, restyleName, restyleLevel;
        facility_parts::CoinTexts price;
    };
    const SlotRow& slot(std::int32_t no) const { return slots_.at(static_cast<std::size_t>(no)); }
    const std::shared_ptr<rt::Clip>& page(int no) const { return pages_.at(static_cast<std::size_t>(no)); }
    // The unlock row of floor 2, 3 or 4.
    const std::shared_ptr<FloorUnlockMC>& unlockRow(std::int32_t floorNo) const {
        return unlocks_.at(static_cast<std::size_t>(floorNo));
    }

    std::shared_ptr<rt::Clip> upScroll, downScroll, upFloor, downFloor, nowFloor, closePopButton, tutorialFade,
        tutorialButton, nextTapIcon, closeTutorial, closeTapIcon;
    std::shared_ptr<rt::TextField> upFloorText, downFloorText, nowFloorText;
    std::shared_ptr<rt::Clip> upFloorMark, downFloorMark;

private:
    static int pageOfSlot(std::int32_t no);
    static SlotRow bindRow(const std::shared_ptr<rt::Clip>& row);
    void bindRowButton(const std::shared_ptr<rt::Clip>& button, std::int32_t key);
    bool tutorialPending() const;
    void refreshRows();
    void showPage();
    void showLockStates();
    void writeLabels();
    void writeNowFloor();
    void refreshMarks();
    void floorUpgradeItem(std::int32_t floor);
    void showScrollButtons();
    void stepPageChange();
    void setPageAlpha(double alpha);
    void bringCloseToTop();

    std::array<SlotRow, 19> slots_{};
    std::array<std::shared_ptr<rt::Clip>, PAGES + 1> pages_{};
    std::array<std::shared_ptr<FloorUnlockMC>, PAGES + 1> unlocks_{};
    std::shared_ptr<rt::TextField> tutorialName_;
    facility_parts::CoinTexts tutorialPrice_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
