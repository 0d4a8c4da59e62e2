#pragma once
// Placeholder of the new-dish announcement until the picture book lands: it counts the dishes
// whose ingredients have all been found and that were never announced, marks them announced,
// and opens over the floor until its button closes it.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class NewFoodPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "NewFoodPop";
    // The dish the picture book never announces.
    static constexpr std::int32_t UNLISTED_DISH = 110;

    NewFoodPop() : StandInPop(CLASS_NAME) {}

    void newCookingSort();
    // Opens and hides the banner, which the announcement's rectangle ad replaces.
    void popOpen() override;
    void RectanClose();
    void RectanOpen();

    std::int32_t newFoodNumMax = 0;
    std::int32_t zukanNumber = 0;
};

} // namespace game
