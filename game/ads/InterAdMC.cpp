/*
 * Selects the clip's frame by kind: anything but HOUCHI gives frame 1.
 */
#include "game/ads/InterAdMC.h"

#include "game/ads/InterAdType.h"

namespace game {

void InterAdMC::changeDispType(std::string_view kind) { stopAt(kind == InterAdType::HOUCHI ? 2 : 1); }

} // namespace game
