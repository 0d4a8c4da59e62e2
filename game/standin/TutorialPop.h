#pragma once
// Placeholder of the how-to-play pages until they land: it opens on a page and closes by its
// button.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class TutorialPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "TutorialPop";

    TutorialPop() : StandInPop(CLASS_NAME) {}

    void popOpen() override { popOpen(0); }
    void popOpen(std::int32_t page) {
        pageNo = page;
        StandInPop::popOpen();
    }

    std::int32_t pageNo = 0;
};

} // namespace game
