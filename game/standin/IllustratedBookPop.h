#pragma once
// Placeholder of the ingredient book until the picture book lands: opens and closes by its button.
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class IllustratedBookPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "IllustratedBookPop";

    IllustratedBookPop() : StandInPop(CLASS_NAME) {}
};

} // namespace game
