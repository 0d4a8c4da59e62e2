/*
 * Makes processes and joins or cuts their chains; they are made through create, so a shared
 * pointer owns them, as shared_from_this in chain requires.
 */
#include "game/util/DelayProcess.h"

#include <limits>
#include <utility>

#include "game/util/Random.h"

namespace game {

std::shared_ptr<DelayProcess> DelayProcess::create(std::uint32_t waitFrame, Callback func) {
    return std::make_shared<DelayProcess>(Key{}, waitFrame, std::move(func));
}

DelayProcess::DelayProcess(Key, std::uint32_t waitFrame, Callback func)
    : id_(drawId()),
      wait_(waitFrame == 0 ? 1 : waitFrame),
      func_(std::move(func)) {}

std::uint32_t DelayProcess::drawId() { return Random::rangeUint(1, std::numeric_limits<std::uint32_t>::max()); }

std::shared_ptr<DelayProcess> DelayProcess::chain(std::uint32_t waitingFrame, Callback func) {
    auto link = create(waitingFrame, std::move(func));
    link->prev_ = shared_from_this();
    next_ = link;
    return link;
}

// The locked copy keeps the successor alive during the cut; if it is already gone, only the weak
// pointer is cleared.
void DelayProcess::releaseNext() {
    const auto successor = next_.lock();
    next_.reset();
    // Last: the successor may have been the only owner of this process.
    if (successor && successor->prev_.get() == this) successor->prev_.reset();
}

} // namespace game
