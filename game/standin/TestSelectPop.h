#pragma once
// Placeholder of the debug story selector until the debug tools land: `init` makes it a list of
// the main stories, `init2` of the side stories; a pick is made by a test or an input script
// through `pick`. Shown and hidden at once, without animation.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class TestSelectPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "TestSelectPop";
    static constexpr std::int32_t TYPE_MAIN = 1;
    static constexpr std::int32_t TYPE_SUB = 2;

    TestSelectPop() : StandInPop(CLASS_NAME) {}

    void init() { type_ = TYPE_MAIN; }
    void init2() { type_ = TYPE_SUB; }
    std::int32_t scenarioType() const { return type_; }
    void pick(std::int32_t row) { pickedNo = row; }

    void showSelector() {
        setPosition(0, 0);
        setVisible(true);
        _stat = 1;
    }
    void hideSelector() {
        setVisible(false);
        setX(PARKED_X);
        _stat = 0;
    }
    bool isShown() const { return _stat > 0; }

    std::int32_t pickedNo = 0;

private:
    std::int32_t type_ = TYPE_MAIN;
};

} // namespace game
