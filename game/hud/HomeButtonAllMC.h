#pragma once
// The home screen's buttons between business days: work, hunt, facility upgrades, ingredients,
// picture book and profile, a badge on the hunt button (an area can be bought) and on the
// facility button (an upgrade can be paid), the area that skips the cat's talks, the tutorial
// pointers, and the debug buttons (bound always, shown only with the debug tools).
//
// A press is only recorded; the next play_loop turns it into the button's report, which the
// scene reads and sets back to 0. An opened set fades in over five steps and takes taps from
// the sixth.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace game {

class HomeButtonAllMC : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "HomeButtonAllMC";
    static constexpr std::int32_t BUTTON_WORK = 1;
    static constexpr std::int32_t BUTTON_BATTLE = 2;
    static constexpr std::int32_t BUTTON_SHOP = 3;
    static constexpr std::int32_t BUTTON_INGREDIENTS = 4;
    static constexpr std::int32_t BUTTON_ZUKAN = 5;
    static constexpr std::int32_t BUTTON_TEST = 6;
    static constexpr std::int32_t BUTTON_PROFILE = 7;
    static constexpr std::int32_t BUTTON_UPGRADE = 8;
    static constexpr std::int32_t BUTTON_ANIMSKIP = 9;
    static constexpr double FADE_STEP = 0.2;
    static constexpr double DIMMED = -0.6;
    static constexpr std::int32_t DEBUG_MONEY = 1000000;
    static constexpr std::int32_t DEBUG_FOOD = 5;

    HomeButtonAllMC();

    void mcOpen();
    void mcClose();
    // The fade-in (which ends the step while it runs), the facility badge, then the report.
    void play_loop();
    void setAnimSkipFlg(bool flg);
    // false dims the buttons and badges and puts the talk skip area over them; true undoes it.
    void ButtonStart(bool flg);
    // The overlay, with the pointer and raised buttons of the first running tutorial.
    void tutorialVisible(bool fig);
    void meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness);

    std::int32_t stat = 0;
    std::int32_t notifyParentWork = 0;
    std::int32_t notifyParentBattle = 0;
    std::int32_t notifyParentShop = 0;
    std::int32_t notifyParentIngred = 0;
    std::int32_t notifyParentZukan = 0;
    std::int32_t notifyParentProfile = 0;
    std::int32_t notifyParentAnimSkip = 0;
    std::int32_t notifyParentTest = 0;
    std::int32_t notifyParentSkip = 0;

private:
    // The six buttons and the two badges.
    std::array<std::shared_ptr<rt::Clip>, 8> fading() const;
    void debugFood();
    void debugMoney();
    void debugIdleSkip();

    std::array<std::shared_ptr<rt::Clip>, 10> buttons_{}; // by number, 0 unused
    std::shared_ptr<rt::Clip> battleBadge_, shopBadge_;
    std::shared_ptr<rt::Clip> tutorial_, tutorialPicture_;
    std::array<std::shared_ptr<rt::Clip>, 3> pointers_{}; // hunt, facility, work
    std::shared_ptr<rt::Clip> foodTest_, moneyTest_, idleSkip_;
    std::int32_t pressed_ = 0;
    bool normal_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
