#pragma once
// The bar across the top of the main, replay and battle scenes: the money as gold, silver and
// bronze, the day, the clock with its weather, the shop's status, the ranking position with its
// star and the next target, the thanks-day badge, the menu and ranking buttons, and the battle
// tutorial's tips. It decides nothing about the day: the scene steps it once a frame, tells it
// what to show and reads its button reports; the clock text and the sky request reach it
// through Pro (clockTime, headerAnimFlg).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class Header : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "Header";
    // The pressed-button numbers, and what each reports.
    static constexpr std::int32_t BUTTON_MENU = 1;
    static constexpr std::int32_t BUTTON_RANKING = 2;
    static constexpr std::int32_t REPORT_MENU = 1;
    static constexpr std::int32_t REPORT_RANK = 2;
    static constexpr double DIMMED = -0.5;
    // Where the tip animation rests while no tip is asked for.
    static constexpr int TIP_REST_FRAME = 26;
    static constexpr double DAY_SUFFIX_SIZE = 28;
    static constexpr double RANK_SUFFIX_SIZE = 23;
    static constexpr double NEXT_RANK_SUFFIX_SIZE = 16;
    // Between the rank text and the ranking button.
    static constexpr double RANKING_BUTTON_GAP = 5;

    Header();

    // One frame: the battle tutorial's menu lock, the sky request, the sky's end labels, the
    // button reports, the clock and the money, in that order. Always false.
    bool play_loop();

    // The status clip goes to the frame of that label; the three known statuses also set the
    // clock ("START_PREPARATION" 12:00, "START_OPEN" 17:00, "START_CLOSE" 24:00).
    void setStattypeChange(std::string_view type);
    void dayCountUpdate();
    void rankingUpdate();
    void RankingVisible(bool flg);
    void KansyaUI(bool flg);
    // The replay look: no day, ranking, money, weather and clock, status or bar.
    void ReplaySceneType();
    // The menu-open look: true dims and locks the ranking button and shows the menu button's
    // "ON"; false undoes both.
    void changeMenuButton(bool on);
    // Both buttons usable (true) or dimmed and locked (false).
    void changeRankingButton(bool on);
    // The menu button alone.
    void changeMenuButtonActive(bool on);
    // Shows the named tip (only during the battle tutorial), or hides the tip for "NULL".
    void tutorialTips(std::string_view pop);
    void meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness);

    std::int32_t notifyParentMenu = 0;
    std::int32_t notifyParentRank = 0;

private:
    void setButton(const std::shared_ptr<rt::Container>& button, bool on);
    void showStar(rt::PictureNode& star, const std::string& name);
    void hideTip();
    static bool battleTutorialRunning();

    std::shared_ptr<rt::Clip> menuButton_;
    std::shared_ptr<rt::Clip> money_;
    std::shared_ptr<rt::TextField> gold_, silver_, bronze_;
    std::shared_ptr<rt::TextField> days_;
    std::shared_ptr<rt::Clip> weatherAndClock_, weather_;
    std::shared_ptr<rt::TextField> clock_;
    std::shared_ptr<rt::Clip> shopStatus_;
    std::shared_ptr<rt::Clip> rankingUI_, rankingButton_, nowStarHolder_, mokuhyou_, nextStarHolder_;
    std::shared_ptr<rt::TextField> rankNo_, nextRankNo_;
    std::shared_ptr<rt::PictureNode> nowStar_, nextStar_;
    std::shared_ptr<rt::Clip> kansyaUI_, bar_, tutorial_, tutorialAnim_;

    std::int32_t pressed_ = 0;
    std::int32_t tipRunning_ = 0;
    std::string tipName_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
