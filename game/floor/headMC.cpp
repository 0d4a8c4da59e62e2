/*
 * Hands the base the head's picture kind and answers its top by guest type, ignoring the height.
 */
#include "game/floor/headMC.h"

#include "game/floor/FloorPictures.h"
#include "game/floor/GuestOffsets.h"

namespace game {

headMC::headMC() : SeatedGuestPart(CLASS_NAME, FloorPictures::SIT_HEAD) {}

double headMC::topOf(std::int32_t type, double /*height*/) const { return guest_offsets::at(guest_offsets::HEAD, type); }

} // namespace game
