#pragma once
// Placeholder of the upgrade cut-in until the upgrade screens land: it plays its frames and
// closes by itself; whether it bought something (upgradeFlg) comes from tests.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class ShopUpdateAnimMC : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ShopUpdateAnimMC";

    ShopUpdateAnimMC() : StandInPop(CLASS_NAME) {}

    void openEnd() override {
        StandInPop::openEnd();
        closeCommon();
    }

    bool upgradeFlg = false;
};

} // namespace game
