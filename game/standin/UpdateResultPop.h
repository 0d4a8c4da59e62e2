#pragma once
// Placeholder of the upgrade result until the upgrade screens land: opens and closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class UpdateResultPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "UpdateResultPop";

    UpdateResultPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
