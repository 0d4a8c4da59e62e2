/*
 * Draws random ids from 1 up, so 0 is never drawn.
 */
#include "game/util/FadeProcess.h"

#include <limits>

#include "game/util/Random.h"

namespace game {

std::uint32_t FadeProcess::newId() { return Random::rangeUint(1, std::numeric_limits<std::uint32_t>::max()); }

} // namespace game
