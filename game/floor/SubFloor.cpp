/*
 * Collects the floor's child clips, registers those that take part in depth sorting and then lets
 * the base class finish the build. Later, upgradeShopImage turns the saved facility levels into
 * frames and visibility, sending each row by its type to the floor look or to one table, and
 * refreshes the lock last.
 */
#include "game/floor/SubFloor.h"

#include <string>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
constexpr UpperFloor::Shape kShape{SubFloor::CLASS_NAME, Pro::seatsMaxSub, 32, RouteBook::Kind::Sub, 1.0};
} // namespace

SubFloor::SubFloor() : UpperFloor(kShape, rt::Clip::ForClass{CLASS_NAME}) {
    mc_floor = need("mc_floor");
    mc_carpet = need("mc_carpet");
    for (std::int32_t t = 1; t <= TABLE_MAX; ++t) TABLE_ARR[static_cast<std::size_t>(t)] = need("mc_table_" + std::to_string(t));
    mc_Tuitate_Top = need("mc_Tuitate_Top");
    mc_Tuitate_Bottom = need("mc_Tuitate_Bottom");
    mc_installation = need("mc_installation");
    Tutility::toEnabled(mc_installation, false);

    addCommonToDepth();
    for (std::int32_t t = 1; t <= TABLE_MAX; ++t) depth_.add(TABLE_ARR[static_cast<std::size_t>(t)]);
    depth_.add(mc_Tuitate_Top);
    depth_.add(mc_Tuitate_Bottom);
    finishBuild();
}

void SubFloor::upgradeShopImage() {
    Tables* t = tables();
    SaveDataManager* s = save();
    if (t && s && (floorNo == 2 || floorNo == 3)) {
        // Floor 2 covers rows 9 to 13. A table row's number is the row minus 8 there, so row 9 is
        // table 1 and row 12 table 4; 13 would give 5, which showTable ignores.
        for (std::int32_t row = 5 * floorNo - 1; row <= 5 * floorNo + 3; ++row) {
            const std::string type = t->getUpgradeType(row);
            const std::int32_t level = s->upgradeShopImage(row);
            if (type == "floor") showFloorLook(level);
            else if (type == "tableALL") showTable(row - (5 * floorNo - 2), level);
        }
    }
    showLock();
}

void SubFloor::showFloorLook(std::int32_t level) {
    mc_floor->stopAt(level);
    // These clips run one frame ahead of mc_floor: level 3 is frame 3 there and frame 4 here.
    mc_Tuitate_Top->stopAt(level + 1);
    mc_Tuitate_Bottom->stopAt(level + 1);
    mc_installation->stopAt(level + 1);
    mc_carpet->setVisible(level == 7);
}

void SubFloor::showTable(std::int32_t t, std::int32_t level) {
    if (t < 1 || t > TABLE_MAX) return;
    TABLE_ARR[static_cast<std::size_t>(t)]->setVisible(true);
    TABLE_ARR[static_cast<std::size_t>(t)]->stopAt(level);
    // Table 3 owns front chairs 5 and 6, and the back seats with the same numbers plus pairs().
    const auto chairA = frontChair(2 * t - 1);
    const auto chairB = frontChair(2 * t);
    const auto backA = seat(2 * t - 1 + pairs());
    const auto backB = seat(2 * t + pairs());
    chairA->stopAt(level);
    chairB->stopAt(level);
    chairB->setVisible(true);
    // Level 6 is the exception: chairA is hidden and backB gets look 0 instead of the level.
    chairA->setVisible(level != 6);
    const auto setBack = [](const std::shared_ptr<GuestSitBaseMC>& clip, std::int32_t look) {
        if (!clip) return;
        clip->chairImageSet(look);
        clip->setVisible(true);
    };
    setBack(backA, level);
    setBack(backB, level == 6 ? 0 : level);
}

} // namespace game
