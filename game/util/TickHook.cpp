/*
 * Registers the callback with the current runtime's ticker, keyed to the hook's own token.
 */
#include "game/util/TickHook.h"

#include <utility>

#include "runtime/Runtime.h"

namespace game {

TickHook::TickHook(std::function<void()> onTick) : owner_(std::make_shared<int>(0)) {
    rt::Runtime::current().ticker().addTickListener(owner_, std::move(onTick));
}

} // namespace game
