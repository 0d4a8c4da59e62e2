/*
 * Passes its fixed shape to the shared floor, which binds the common clips, then adds its own four
 * to the depth set before the first sort.
 */
#include "game/floor/VipFloor.h"

#include "game/floor/GuestSitBaseMC.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
constexpr UpperFloor::Shape kShape{VipFloor::CLASS_NAME, Pro::seatsMaxVip, 23, RouteBook::Kind::Vip,
                                   VipFloor::PRICE_FACTOR};
} // namespace

VipFloor::VipFloor() : UpperFloor(kShape, rt::Clip::ForClass{CLASS_NAME}) {
    vip_Door = need("vip_Door");
    mc_Vip_Table = need("mc_Vip_Table");
    Tutility::toEnabled(mc_Vip_Table, false);
    mc_tuitate = need("mc_tuitate");
    mc_VIP_base = need("mc_VIP_base");

    addCommonToDepth();
    for (const auto& clip : {vip_Door, mc_VIP_base, mc_Vip_Table, mc_tuitate}) depth_.add(clip);
    finishBuild();
}

void VipFloor::layerManager() {
    UpperFloor::layerManager();
    // The depth sort may reorder the children, so the lock image is put back on top after each
    // one.
    setChildIndex(mc_lockImage.get(), numChildren() - 1);
}

void VipFloor::upgradeShopImage() {
    for (std::int32_t k = 1; k <= pairs(); ++k) {
        // Back chairs are part of their seat clip, front chairs are separate clips: pair 1 is seat
        // 5 and front chair 1.
        if (const auto back = seat(k + pairs())) back->chairImageSet(CHAIR_LOOK);
        frontChair(k)->stopAt(CHAIR_LOOK);
    }
    showLock();
}

void VipFloor::openDoor() { vip_Door->playFrom(2); }
void VipFloor::closeDoor() { vip_Door->playFrom(11); }

} // namespace game
