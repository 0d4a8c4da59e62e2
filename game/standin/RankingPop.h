#pragma once
// Placeholder of the ranking list until the picture book lands: its close button closes it
// and raises closeFlg.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class RankingPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "RankingPop";

    RankingPop() : StandInPop(CLASS_NAME) {}

    std::int32_t closeFlg = 0;

protected:
    void onButton(std::int32_t code) override {
        if (code != BUTTON_CLOSE) return;
        closeFlg = 1;
        popClose();
    }
};

} // namespace game
