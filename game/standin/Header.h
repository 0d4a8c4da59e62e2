#pragma once
// Placeholder of the header bar until it lands: money, day and ranking as plain texts, the
// thanks-day badge, the shop status text, and the menu and ranking buttons with their reports
// and looks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BaseMovieClipClass.h"

namespace rt {
class TextField;
}

namespace game {

class Header : public BaseMovieClipClass {
public:
    static constexpr std::string_view CLASS_NAME = "Header";
    static constexpr std::int32_t REPORT_MENU = 1;
    static constexpr std::int32_t REPORT_RANK = 2;

    Header();

    // Always false.
    bool play_loop();
    void setStattypeChange(std::string_view type);
    const std::string& stattype() const { return stattype_; }
    void dayCountUpdate();
    void rankingUpdate();
    void RankingVisible(bool flg);
    void KansyaUI(bool flg);
    void ReplaySceneType();
    void changeMenuButton(bool on);
    void changeRankingButton(bool on);
    void changeMenuButtonActive(bool on);
    void tutorialTips(std::string_view pop) { tip_ = std::string(pop); }
    void meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness);

    std::int32_t notifyParentMenu = 0;
    std::int32_t notifyParentRank = 0;

private:
    void setText(std::string_view name, const std::string& text);
    void setButton(const std::shared_ptr<rt::Container>& button, bool on);

    std::shared_ptr<rt::Container> menuButton_, rankButton_, ranking_, kansya_;
    std::string stattype_;
    std::string tip_ = "NULL";
    std::int32_t pressed_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
