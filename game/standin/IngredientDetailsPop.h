#pragma once
// Placeholder of the ingredient detail until the picture book lands: opens and closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class IngredientDetailsPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "IngredientDetailsPop";

    IngredientDetailsPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
