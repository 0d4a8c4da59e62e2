#pragma once
// Invites the player to add the game's messenger account as a friend; the add button opens its
// friend page and leaves the pop open.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/services/ServicePop.h"

namespace rt {
class Clip;
}

namespace game {

class LineAtPop : public ServicePop {
public:
    static constexpr std::string_view CLASS_NAME = "LineAtPop";

    static constexpr std::int32_t BUTTON_ADD = 1;

    LineAtPop();

    void popOpen();
    void play_loop() override;
    void remove() override;

private:
    std::shared_ptr<rt::Clip> addButton_;
};

} // namespace game
