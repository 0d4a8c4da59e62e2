#pragma once
// The debug build's balance debugger. Stand-in until the debug tools land: it only exists.

namespace game {

class BalanceDebugger {
public:
    BalanceDebugger() = default;
};

class Debug {
public:
    Debug() = delete;
    // Makes the balance debugger once per run (kept on the runtime); later calls do nothing.
    static void useBalanceDebugger();
    static BalanceDebugger* balanceDebugger();
};

} // namespace game
