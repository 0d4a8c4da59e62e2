/*
 * Writes game values into the header's text fields and turns presses on two buttons into report
 * fields. A press only stores a code in pressed_; the next play_loop copies it into
 * notifyParentMenu or notifyParentRank and clears it. Money and clock are refreshed by play_loop,
 * while day, rank and status change only when their own methods are called.
 */
#include "game/standin/Header.h"

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {

Header::Header() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    menuButton_ = child<rt::Container>("mc_menuButton");
    rankButton_ = child<rt::Container>("mc_rankingButton");
    ranking_ = child<rt::Container>("mc_ranking");
    kansya_ = child<rt::Container>("mc_kansya");
    if (kansya_) kansya_->setVisible(false);
    Main* m = Main::getInstance();
    if (!m || !m->buttonManager) return;
    // The listener holds a raw this, so it tests this weak token first: once the header is
    // destroyed the token has expired and a late press does nothing.
    std::weak_ptr<bool> alive = alive_;
    for (const auto& [button, report] : {std::pair{menuButton_, REPORT_MENU}, std::pair{rankButton_, REPORT_RANK}}) {
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive, report = report](rt::Event&) {
            if (!alive.expired()) pressed_ = report;
        }, 0.9);
    }
}

bool Header::play_loop() {
    Main* m = Main::getInstance();
    if (m && m->dataTable) setText("text_money", std::to_string(m->dataTable->getNowMoney()));
    if (m && m->pro) {
        m->pro->headerAnimFlg = 0;
        setText("text_clock", m->pro->clockTime);
    }
    // pressed_ holds a single code, so of two presses between steps only the later one is
    // reported.
    if (pressed_ == REPORT_MENU) notifyParentMenu = REPORT_MENU;
    if (pressed_ == REPORT_RANK) notifyParentRank = REPORT_RANK;
    pressed_ = 0;
    return false;
}

void Header::setText(std::string_view name, const std::string& text) {
    // A field directly in the header wins over one inside mc_ranking; a name found in neither is
    // ignored.
    auto field = child<rt::TextField>(name);
    if (!field && ranking_) field = ranking_->child<rt::TextField>(name);
    if (field) field->setText(text);
}

// Any type other than the two tested here shows the preparing text, while stattype_ keeps the
// string as given.
void Header::setStattypeChange(std::string_view type) {
    stattype_ = std::string(type);
    setText("text_stat", type == "START_OPEN"    ? "営業中"
                         : type == "START_CLOSE" ? "閉店"
                                                 : "準備中");
}

void Header::dayCountUpdate() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager)
        setText("text_day", std::to_string(m->saveDataManager->dayCount()) + "日目");
}

void Header::rankingUpdate() {
    if (Main* m = Main::getInstance(); m && m->saveDataManager)
        setText("text_rank", std::to_string(m->saveDataManager->getRankingNum()) + "位");
}

void Header::RankingVisible(bool flg) {
    if (ranking_) ranking_->setVisible(flg);
}

void Header::KansyaUI(bool flg) {
    if (kansya_) kansya_->setVisible(flg);
}

void Header::ReplaySceneType() {
    setText("text_day", "");
    RankingVisible(false);
}

void Header::meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness) {
    if (Main* m = Main::getInstance(); m && m->pro) m->pro->meidoChange(obj.get(), lightness);
}

// Look and input change together: off dims the button by 0.5 and disables it, on restores
// lightness 0.
void Header::setButton(const std::shared_ptr<rt::Container>& button, bool on) {
    if (!button) return;
    meidoChange(button, on ? 0 : -0.5);
    Tutility::toEnabled(button, on);
}

// The ranking button gets the opposite state: changeMenuButton(true) puts the menu clip on "ON"
// and dims and disables ranking.
void Header::changeMenuButton(bool on) {
    if (auto menu = std::dynamic_pointer_cast<rt::Clip>(menuButton_)) menu->stopAt(on ? "ON" : "OFF");
    setButton(rankButton_, !on);
}

void Header::changeRankingButton(bool on) {
    setButton(rankButton_, on);
    setButton(menuButton_, on);
}

void Header::changeMenuButtonActive(bool on) { setButton(menuButton_, on); }

} // namespace game
