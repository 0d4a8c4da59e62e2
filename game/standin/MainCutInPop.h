#pragma once
// Placeholder of the business cut-ins until they land: it opens on one of its three cut-ins,
// plays it, and reports when the cut-in reaches its "ANIM_END"; the day cut-in shows the old
// and the new day.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class MainCutInPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "MainCutInPop";

    MainCutInPop();

    using StandInPop::popOpen;
    // "OPEN_CUT_IN", "CLOSE_CUT_IN" or "DAY_CUT_IN".
    void popOpen(std::string_view type);
    void play_loop() override;
    // The base's, then the banner back.
    void openEnd() override;

    std::int32_t notifyParentAnimEnd() const { return _notifyParentAnimEnd; }
    void setNotifyParentAnimEnd(std::int32_t v) { _notifyParentAnimEnd = v; }

    std::string type;

private:
    std::shared_ptr<rt::Clip> cutInOf(std::string_view type) const;

    std::int32_t _notifyParentAnimEnd = 0;
    std::shared_ptr<rt::Clip> playing_;
};

} // namespace game
