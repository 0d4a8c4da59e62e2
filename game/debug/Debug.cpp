#include "game/debug/Debug.h"

#include <memory>
#include <string>

#include "game/data/SaveDataManager.h"
#include "game/scenes/MainScene.h"
#include "game/shell/Main.h"
#include "runtime/Runtime.h"
#include "runtime/display/Node.h"

namespace game {

BalanceDebugger::BalanceDebugger() = default;
BalanceDebugger::~BalanceDebugger() = default;

void BalanceDebugger::setUp() {
    if (mainScene_) return;
    mainScene_ = rt::make<MainScene>();
    mainScene_->DebugInit();
}

void BalanceDebugger::loggingPlayData() {
    ++playCount_;
    const Main* m = Main::getInstance();
    const SaveDataManager* save = m ? m->saveDataManager.get() : nullptr;
    std::string row = std::to_string(playCount_) + "\tmanual";
    if (save) {
        row += "\tday=" + std::to_string(save->dayCount()) + "\tmoney=" + std::to_string(save->money()) +
               "\trank=" + std::to_string(save->getRankingNum());
    }
    rows_.push_back(std::move(row));
}

void Debug::useBalanceDebugger() {
    auto& runtime = rt::Runtime::current();
    if (!runtime.findService<BalanceDebugger>()) runtime.setService(std::make_shared<BalanceDebugger>());
}

BalanceDebugger* Debug::balanceDebugger() {
    auto* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->findService<BalanceDebugger>() : nullptr;
}

void Debug::setUp() {
    if (auto* debugger = balanceDebugger()) debugger->setUp();
}

void Debug::loggingPlayData() {
    if (auto* debugger = balanceDebugger()) debugger->loggingPlayData();
}

} // namespace game
