#pragma once
// Placeholder of the opening with character creation until it lands: it opens, reports that
// its opening animation has ended, and keeps the opening state and picture it is given.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class OpeningPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "OpeningPop";
    static constexpr std::int32_t STAT_OP01 = 1;
    static constexpr std::int32_t STAT_OP02_0 = 2;
    static constexpr std::int32_t STAT_OP03 = 10;

    OpeningPop() : StandInPop(CLASS_NAME) {}

    void openEnd() override {
        StandInPop::openEnd();
        startFlg = 1;
    }
    void advanceOpeningStat(std::int32_t stat) { openingStat = stat; }
    void ChangeImageNo(std::int32_t num) { changeImageNo = num; }
    bool isAnim() const { return false; }
    std::int32_t isTalkNext() const { return talkNext; }
    void setTalkNext(std::int32_t i) { talkNext = i; }

    std::int32_t startFlg = 0;
    std::int32_t changeMainPopPlayer = 0;
    std::int32_t openingStat = STAT_OP01;
    std::int32_t changeImageNo = 0;
    std::int32_t talkNext = 0;
};

} // namespace game
