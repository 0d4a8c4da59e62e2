/*
 * Draws the guest as a head and a body clip inside mc_sitChara. Seating orders the two by type and
 * notes the head's resting y, which the eating bob and the return to rest both measure from, so
 * seatGuest must run before eatStep.
 */
#include "game/floor/GuestSitPairMC.h"

#include "game/floor/bodyMC.h"
#include "game/floor/headMC.h"
#include "game/shell/Log.h"

namespace game {

GuestSitPairMC::GuestSitPairMC(std::string_view className, bool iconBeforeCount, const Flags& headBehind)
    : GuestSitBaseMC(className, "mc_sitChara", iconBeforeCount), SITCHAIR_TYPE_ARR(headBehind) {
    mc_sitChara = guestHolder_;
    mc_head = mc_sitChara->child<headMC>("mc_head");
    mc_body = mc_sitChara->child<bodyMC>("mc_body");
    // A seat drawn without its head or body still seats guests; it shows no guest.
    if (!mc_head) {
        Log::logError(className, "mc_sitChara に mc_head がない。");
        mc_head = std::make_shared<headMC>();
        mc_sitChara->addChild(mc_head);
    }
    if (!mc_body) {
        Log::logError(className, "mc_sitChara に mc_body がない。");
        mc_body = std::make_shared<bodyMC>();
        mc_sitChara->addChildAt(mc_body, 0);
    }
}

void GuestSitPairMC::picturesChanged() {
    mc_head->setPictures(pictures_);
    mc_body->setPictures(pictures_);
}

void GuestSitPairMC::seatGuest(std::int32_t type) {
    // Called for its effect: a seat without pictures makes a set here, and picturesChanged hands
    // it to head and body before their type is set.
    pictures();
    mc_head->setImageType(type);
    mc_body->setImageType(type);
    const int bodyIndex = mc_sitChara->getChildIndex(mc_body.get());
    const int headIndex = mc_sitChara->getChildIndex(mc_head.get());
    const bool behind = guest_offsets::at(SITCHAIR_TYPE_ARR, type) == 1;
    // Either move lands the head right next to the body: from head 1 and body 0, index 0 pushes
    // the body up to 1.
    if (behind && headIndex > bodyIndex) mc_sitChara->setChildIndex(mc_head.get(), bodyIndex);
    if (!behind && headIndex < bodyIndex) mc_sitChara->setChildIndex(mc_head.get(), bodyIndex);
    defPosY = mc_head->y();
}

void GuestSitPairMC::eatStep(std::int32_t magnification) {
    mc_head->setY(animCount <= 4 ? defPosY - 3 : defPosY);
    animCount += magnification;
    if (animCount >= 10) animCount = 0;
}

// The stay can end in the raised half of the bob; this undoes the 3 pixels.
void GuestSitPairMC::restGuest() { mc_head->setY(defPosY); }

} // namespace game
