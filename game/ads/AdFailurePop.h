#pragma once
// The notice that a rewarded video could not be shown. Its close button closes it, and the
// callback given at opening runs once the closing frames have played (the owner usually drops
// the pop there, so every failure gets a fresh one).
#include <functional>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class AdFailurePop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "AdFailurePop";

    AdFailurePop();

    void popOpen(std::function<void()> closedCallback);
    void play_loop() override;
};

} // namespace game
