/*
 * Sets the body's top edge; without a fixed offset, minus the height puts its bottom at y 0.
 */
#include "game/floor/bodyMC.h"

#include "game/floor/FloorPictures.h"
#include "game/floor/GuestOffsets.h"

namespace game {

bodyMC::bodyMC() : SeatedGuestPart(CLASS_NAME, FloorPictures::SIT_BODY) {}

double bodyMC::topOf(std::int32_t type, double height) const {
    const auto top = guest_offsets::bodyTop(type);
    return top ? *top : -height;
}

} // namespace game
