#pragma once
// Placeholder of the ending's review prompt until the ending lands: opens and closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class EndingReviewPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "EndingReviewPop";

    EndingReviewPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
