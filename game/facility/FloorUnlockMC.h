#pragma once
// The unlock row of floor 2, floor 3 or the VIP floor in the upgrade list: its price, its name,
// the mark shown when the money pays it now, and its button, which records the row's key
// (100 + floor) for the list to poll. A row whose floor cannot be bought yet is dimmed, takes no
// taps and shows no mark.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/facility/FacilityParts.h"
#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game {

class FloorUnlockMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "FloorUnlockMC";
    // The VIP floor's rule: it may be bought before floor 3 only from this ranking place up.
    static constexpr std::int32_t VIP_RANK_LIMIT = 50;

    FloorUnlockMC();

    // Sets the row up for floor 2, 3 or 4 (the VIP floor); again, it keeps one handler.
    void Init(std::int32_t floorNo);
    // Shows or hides the mark; nothing on an inactive row.
    void UpGradeIcon(bool flg);
    bool UpGradeIconVisible() const;
    bool isActive() const { return active_; }
    std::int32_t floorNo() const { return floorNo_; }

    // The key of the last tap, 0 when none; the list reads and clears it.
    std::int32_t buttonFlg = 0;

    std::shared_ptr<rt::Clip> unlockButton, upgradeIcon, vipUI;
    std::shared_ptr<rt::TextField> floorName;
    facility_parts::CoinTexts price;

private:
    bool active_ = false;
    std::int32_t floorNo_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
