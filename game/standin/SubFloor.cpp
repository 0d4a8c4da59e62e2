/*
 * Keeps the counters of a floor without guests: startInit zeroes them, and the setters then store
 * what the caller relays.
 */
#include "game/standin/SubFloor.h"

#include <string>
#include <utility>

#include "game/shell/DialogParts.h"
#include "game/util/Tutility.h"

namespace game {

SubFloor::SubFloor() : SubFloor(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {}

SubFloor::SubFloor(rt::Clip::ForClass bound, std::string name) : BasePop(bound, std::move(name)) {
    mc_lockImage = dialog_parts::requireClip(*this, "mc_lockImage", bound.className);
    Tutility::toEnabled(mc_lockImage, false);
    setX(0);
    setVisible(true);
}

void SubFloor::startInit(std::int32_t visitorsMax) {
    // A floor already started keeps its counters; popClose returns _stat to 0, which lets the next
    // start reset them.
    if (_stat > 0) return;
    VISITORS_MAX = visitorsMax;
    numbeVisitors = 0;
    outChara = 0;
    payingPeople = 0;
    _stat = 1;
}

void SubFloor::upgradeShopImage() { mc_lockImage->setVisible(true); }

} // namespace game
