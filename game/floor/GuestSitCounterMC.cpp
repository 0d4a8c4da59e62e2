/*
 * Sets the counter chair's frame to the facility level and keeps the chair next to the guest in
 * the drawing order.
 */
#include "game/floor/GuestSitCounterMC.h"

#include "game/shell/DialogParts.h"

namespace game {

GuestSitCounterMC::GuestSitCounterMC() : GuestSitPairMC(CLASS_NAME, false, guest_offsets::HEAD_BEHIND_COUNTER) {
    mc_chair_2 = dialog_parts::requireClip(*this, "mc_chair_2", CLASS_NAME);
}

void GuestSitCounterMC::chairImageSet(std::int32_t num) {
    mc_chair_2->stopAt(num);
    const int chair = getChildIndex(mc_chair_2.get());
    const int guest = getChildIndex(mc_sitChara.get());
    if (chair < 0 || guest < 0) return;
    // Directly below the guest, or directly above it at level 7.
    if (num == 7) {
        // Taking the chair out from below shifts the guest down one: with chair 2 and guest 5, the
        // guest drops to 4 and index 5 lands right above it.
        if (chair < guest) setChildIndex(mc_chair_2.get(), guest);
        else setChildIndex(mc_chair_2.get(), guest + 1);
    } else {
        if (chair > guest) setChildIndex(mc_chair_2.get(), guest);
        else setChildIndex(mc_chair_2.get(), guest - 1);
    }
}

} // namespace game
