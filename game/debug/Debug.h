#pragma once
// The gate in front of the balance debugger. The debugger exists only in a debug build (the
// root makes it at start-up and owns it, so it goes with the root); every call of the gate does
// nothing without it, so game code calls the gate unconditionally.
#include <cstdint>

#include "game/debug/BalanceDebugger.h"

namespace game {

class Debug {
public:
    Debug() = delete;
    // Makes the root's one balance debugger; later calls do nothing.
    static void useBalanceDebugger();
    static BalanceDebugger* balanceDebugger();
    static void setUp();
    static void autoPlay(std::int32_t days = 1);
    static void resetPlayData();
    static void loggingPlayData();
    static void sharePlayLogs();
};

} // namespace game
