#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// What the data tables ask of the save model and of the shared run state: the saved money, place and
// typing speed, and the speaker slots of the story's name plates.
// The game's tables reach them through the root object; tests hand in their own.
class TablesHost {
public:
    virtual ~TablesHost() = default;

    virtual std::int32_t savedMoney() = 0;
    virtual std::int32_t rankingNum() = 0;
    virtual std::int32_t writeSpeedStat() = 0;

    virtual void resetCharAlready() = 0;
    virtual void addCharNameOrders(const std::string& name) = 0;
    virtual void traceCharNameOrders() = 0;

    // The host of the game: Main::getInstance()'s save model and run state, looked up at each call
    // (a debug reset makes new ones); with no root or no model each answer is its new-save value.
    static std::shared_ptr<TablesHost> root();
};

}  // namespace game
