#pragma once
// The main scene's pop-up of the business day's three full-screen cut-ins: the shop opening,
// the shop closing and the next day (the old and the new day number with a save icon). It shows
// the thanks-day mark on thanks days, asks the header for its sky (Pro::headerAnimFlg) and
// reports the end of its cut-in; the scene then closes it.
//
// Its own timeline: frame 1 rests, "POP_OPEN" opens and frame 15 ends the opening (the banner
// comes back), "POP_CLOSE" closes and frame 30 parks it. A cut-in's labels count once the clip
// has reached them, so a frame the scene did not step (a menu held the screen) still counts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class MainCutInPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MainCutInPop";
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int CLOSE_END_FRAME = 30;

    MainCutInPop();

    // "OPEN_CUT_IN", "CLOSE_CUT_IN" or "DAY_CUT_IN".
    void popOpen(std::string_view type);
    // Watches the cut-in's "HEADER_ANIM" and "ANIM_END".
    void play_loop() override;
    // The base's, then the bottom banner.
    void openEnd() override;
    void popClose() { closeCommon(); }

    std::int32_t notifyParentAnimEnd() const { return _notifyParentAnimEnd; }
    void setNotifyParentAnimEnd(std::int32_t v) { _notifyParentAnimEnd = v; }

    std::string type;

private:
    // The number centred with its suffix on the day clip's origin.
    static void centreDay(rt::Container& day, std::int64_t number);

    std::shared_ptr<rt::Clip> open_, close_, day_;
    std::shared_ptr<rt::Clip> openKansya_, dayKansya_, oldDay_, nextDay_, saveIcon_;
    std::shared_ptr<rt::Clip> playing_;
    int seenFrame_ = 0; // the cut-in's frame at the last step
    std::int32_t _notifyParentAnimEnd = 0;
};

} // namespace game
