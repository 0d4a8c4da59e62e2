#pragma once
// Placeholder of the debug play-data pop-up until the debug tools land: it shows the play
// time; its buttons set bit 1 (close) and bit 2 (copy) of buttonFlg for the owner to read.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class TestDataPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "TestDataPop";
    static constexpr std::int32_t BIT_CLOSE = 1;
    static constexpr std::int32_t BIT_COPY = 2;

    TestDataPop();

    void startPop();
    void closePop() { closeCommon(); }
    void copyTestDataText();
    // The owner reads the bits itself.
    void play_loop() override {}
    void _delete() { remove(); }

    using StandInPop::buttonFlg;

private:
    std::string text_;
};

} // namespace game
