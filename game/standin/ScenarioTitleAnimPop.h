#pragma once
// Placeholder of the story title banner until it lands: it reports the end of its title
// animation when its opening frames have played.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class ScenarioTitleAnimPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ScenarioTitleAnimPop";

    ScenarioTitleAnimPop() : StandInPop(CLASS_NAME) {}

    void openEnd() override {
        StandInPop::openEnd();
        notifyParentTitleAnimEnd = 1;
    }

    std::int32_t notifyParentTitleAnimEnd = 0;
};

} // namespace game
