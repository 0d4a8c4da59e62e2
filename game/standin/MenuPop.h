#pragma once
// Placeholder of the in-game menu until the menus land: opening reports the saved writing
// speed; the owner closes it (its own close button serves the title scene).
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class MenuPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "MenuPop";

    MenuPop() : StandInPop(CLASS_NAME) {}

    void popOpen() override;

    bool popActiveFlg = false;
    std::int32_t notifyParentChangeWriteSpeed = 0;
};

} // namespace game
