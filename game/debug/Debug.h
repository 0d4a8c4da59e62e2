#pragma once
// The debug build's balance debugger and its gate. The debugger exists only in a debug build
// (the root makes it at start-up); every call of the gate does nothing without it, so game
// code calls the gate unconditionally.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class MainScene;

class BalanceDebugger {
public:
    BalanceDebugger();
    ~BalanceDebugger();

    // The first call makes the off-screen main scene the simulated days run on.
    void setUp();
    // One row of the play log: the state real play has reached.
    void loggingPlayData();

    const std::vector<std::string>& rows() const { return rows_; }
    std::int32_t playCount() const { return playCount_; }
    MainScene* debugScene() const { return mainScene_.get(); }

private:
    std::shared_ptr<MainScene> mainScene_;
    std::vector<std::string> rows_;
    std::int32_t playCount_ = 0;
};

class Debug {
public:
    Debug() = delete;
    // Makes the balance debugger once per run (kept on the runtime); later calls do nothing.
    static void useBalanceDebugger();
    static BalanceDebugger* balanceDebugger();
    static void setUp();
    static void loggingPlayData();
};

} // namespace game
