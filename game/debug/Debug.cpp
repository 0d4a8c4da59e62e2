#include "game/debug/Debug.h"

#include <memory>

#include "runtime/Runtime.h"

namespace game {

void Debug::useBalanceDebugger() {
    auto& runtime = rt::Runtime::current();
    if (!runtime.findService<BalanceDebugger>()) runtime.setService(std::make_shared<BalanceDebugger>());
}

BalanceDebugger* Debug::balanceDebugger() { return rt::Runtime::current().findService<BalanceDebugger>(); }

} // namespace game
