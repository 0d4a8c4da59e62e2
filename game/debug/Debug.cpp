/*
 * Looks the debugger up through the root on each call and keeps no pointer of its own.
 */
#include "game/debug/Debug.h"

#include <memory>

#include "game/shell/Main.h"

namespace game {

void Debug::useBalanceDebugger() {
    Main* m = Main::getInstance();
    // Replacing an existing debugger would discard its scenes and panel, so only an empty slot is
    // filled.
    if (m && !m->balanceDebugger) m->balanceDebugger = std::make_shared<BalanceDebugger>();
}

BalanceDebugger* Debug::balanceDebugger() {
    Main* m = Main::getInstance();
    return m ? m->balanceDebugger.get() : nullptr;
}

void Debug::setUp() {
    if (auto* debugger = balanceDebugger()) debugger->setUp();
}

void Debug::autoPlay(std::int32_t days) {
    // The number is passed on as a count of plays: 3 runs three plays, not three days.
    if (auto* debugger = balanceDebugger()) debugger->autoPlay(days);
}

void Debug::resetPlayData() {
    if (auto* debugger = balanceDebugger()) debugger->resetPlayData();
}

void Debug::loggingPlayData() {
    if (auto* debugger = balanceDebugger()) debugger->loggingPlayData();
}

void Debug::sharePlayLogs() {
    if (auto* debugger = balanceDebugger()) debugger->sharePlayLogs();
}

} // namespace game
