/*
 * Runs the unlock panel of one floor: shows its name and price, decides whether it can be used yet
 * and reports a button release through buttonFlg. The constructor only finds the parts, and Init()
 * then assigns the floor. Init() may be repeated for another floor, as it resets look, input and
 * listener. Its verdict stays in active_, which UpGradeIcon() obeys.
 */
#include "game/facility/FloorUnlockMC.h"

#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "runtime/display/TextField.h"

namespace game {

namespace fp = facility_parts;

namespace {
// Added to the floor number to form the button's key: floor 3 reports 103 in buttonFlg.
constexpr std::int32_t kFloorUnlockBase = 100;
}

FloorUnlockMC::FloorUnlockMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    unlockButton = fp::require<rt::Clip>(this, "mc_unlockButton", CLASS_NAME);
    upgradeIcon = fp::require<rt::Clip>(this, "mc_upgradeIcon", CLASS_NAME);
    vipUI = fp::require<rt::Clip>(this, "mc_vipUI", CLASS_NAME);
    floorName = fp::require<rt::TextField>(this, "text_floorName", CLASS_NAME);
    price = fp::CoinTexts::of(this, "text_gold", "text_silver", "text_bronze", CLASS_NAME);
    price.show(0);
    for (const auto& f : {price.gold, price.silver, price.bronze, floorName}) {
        if (f) McUtil::disableTap(f);
    }
    if (upgradeIcon) McUtil::disableTap(upgradeIcon);
}

void FloorUnlockMC::Init(std::int32_t floorNo) {
    floorNo_ = floorNo;
    Main* m = fp::root();
    if (!m || !m->dataTable || !m->saveDataManager) return;
    const SaveDataManager& save = *m->saveDataManager;
    price.show(m->dataTable->getFloorUnlockMoney(floorNo));
    // Everything is switched on first and off again below if needed, so a panel barred by an
    // earlier Init() can recover. shared_from_this() requires a shared owner, so Init() cannot be
    // called from the constructor.
    fp::setUsable(unlockButton, true);
    fp::setUsable(shared_from_this(), true);
    fp::setVisible(upgradeIcon, false);
    active_ = true;
    // The VIP floor is barred only if both conditions hold: a ranking number of at least
    // VIP_RANK_LIMIT and a state of 0 for floor 3. A smaller ranking number leaves it usable
    // whatever floor 3 says.
    if (floorNo == Pro::FLOOR_MAX) {
        fp::setText(floorName, "VIPフロア");
        fp::setVisible(vipUI, true);
        if (save.getRankingNum() >= VIP_RANK_LIMIT && save.getFloorStat(3) == 0) active_ = false;
    } else {
        fp::setText(floorName, "フロア " + std::to_string(floorNo));
        fp::setVisible(vipUI, false);
        // An ordinary floor depends on the one before it: floor 3 stays barred while floor 2 has
        // state 0.
        if (save.getFloorStat(floorNo - 1) == 0) active_ = false;
    }
    if (!active_) fp::setUsable(shared_from_this(), false);
    if (!unlockButton || !m->buttonManager) return;
    // The handler holds its key by value, so a listener left from an earlier Init() would still
    // report the former floor.
    m->buttonManager->removeEventListenerSingle(unlockButton);
    std::weak_ptr<bool> alive = alive_;
    const std::int32_t key = kFloorUnlockBase + floorNo;
    m->buttonManager->addEventListenerDownUp(unlockButton, [this, alive, key](rt::Event&) {
        if (!alive.expired()) buttonFlg = key;
    }, 0.9, key);
}

void FloorUnlockMC::UpGradeIcon(bool flg) {
    // On a barred floor the request is ignored and the icon stays hidden, as Init() left it.
    if (!active_) return;
    fp::setVisible(upgradeIcon, flg);
}

bool FloorUnlockMC::UpGradeIconVisible() const { return upgradeIcon && upgradeIcon->visible(); }

} // namespace game
