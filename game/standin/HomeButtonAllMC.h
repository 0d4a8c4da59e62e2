#pragma once
// Placeholder of the home buttons until they land: the six buttons, the talk skip area and the
// two debug buttons report their numbers on the step after a press; opening shows the set at
// once; dimming, the skip area and the tutorial pointer only change looks.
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

    HomeButtonAllMC();

    void mcOpen();
    void mcClose();
    void play_loop();
    void setAnimSkipFlg(bool flg);
    void ButtonStart(bool flg);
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
    std::array<std::shared_ptr<rt::Container>, 10> buttons_{}; // by number, 0 unused
    std::shared_ptr<rt::Container> tutorial_;
    std::int32_t pressed_ = 0;
    bool normal_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
