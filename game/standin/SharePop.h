#pragma once
// Placeholder of the share pop-up of the menu until the device services land: opens, counts
// its openings, closes by its button.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class SharePop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "SharePop";

    SharePop() : StandInPop(CLASS_NAME) {}

    void popOpen() override {
        ++openCount;
        openCommon();
    }

    std::int32_t openCount = 0;
};

} // namespace game
