#pragma once
// Placeholder of the story title banner until it lands: it reports the end of its title
// animation when its opening frames have played, then rests at the top of the screen without
// taking input while the story plays.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"
#include "game/util/Tutility.h"

namespace game {

class ScenarioTitleAnimPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ScenarioTitleAnimPop";

    ScenarioTitleAnimPop() : StandInPop(CLASS_NAME) {}

    void openEnd() override {
        StandInPop::openEnd();
        notifyParentTitleAnimEnd = 1;
        Tutility::toEnabled(self(), false);
    }

    std::int32_t notifyParentTitleAnimEnd = 0;
};

} // namespace game
