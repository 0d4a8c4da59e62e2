#pragma once
// Placeholder of the facility-upgrade list until the upgrade screens land: it opens on a
// floor and closes by its button (nothing chosen then); the chosen item
// (Pro::updateObjectNumber) comes from tests.
#include <cstdint>
#include <string_view>

#include "game/data/Pro.h"
#include "game/shell/Main.h"
#include "game/standin/StandInPop.h"

namespace game {

class ReFacilityPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ReFacilityPop";

    ReFacilityPop() : StandInPop(CLASS_NAME) {}

    using StandInPop::popOpen;
    void popOpen(std::int32_t floor) {
        activeFloor = floor;
        StandInPop::popOpen();
    }
    void tutorialClose() {}
    void updateData() {}

    std::int32_t activeFloor = 1;
    std::int32_t tutorialType = 0;

protected:
    void onButton(std::int32_t code) override {
        if (code != BUTTON_CLOSE) return;
        if (Main* m = Main::getInstance(); m && m->pro) m->pro->updateObjectNumber = 0;
        popClose();
    }
};

} // namespace game
