#pragma once
// Placeholder of the work-skip confirmation: the main scene binds it and never opens it.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class WorkSkipPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "WorkSkipPop";

    WorkSkipPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
