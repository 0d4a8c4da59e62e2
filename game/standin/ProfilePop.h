#pragma once
// Placeholder of the profile until the picture book lands: opens, refreshes its two lines,
// closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class ProfilePop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ProfilePop";

    ProfilePop() : StandInPop(CLASS_NAME) {}

    void ProfileUpdateData();
};

} // namespace game
