#pragma once
// Placeholder of the review request until the device services land: opens at its first step and closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class ReviewPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ReviewPop";

    ReviewPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
