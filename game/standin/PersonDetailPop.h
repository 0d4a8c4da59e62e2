#pragma once
// Placeholder of the character detail until the picture book lands: opens and closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class PersonDetailPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "PersonDetailPop";

    PersonDetailPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
