/*
 * Shows one ranking row in one of two looks and slides it down a step when asked. shopDataSet
 * picks the look and stores the row's position; slideAnimFlg arms the slide, and slideAnim, called
 * once per frame, moves the row until arrive() settles it.
 */
#include "game/ranking/rankingDataMC.h"

#include <string>

#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

std::shared_ptr<rt::TextField> textOf(const std::shared_ptr<rt::Container>& look, std::string_view name) {
    return look ? look->child<rt::TextField>(name) : nullptr;
}

} // namespace

rankingDataMC::rankingDataMC() : rt::Clip(ForClass{CLASS_NAME}) {
    playerUI_ = child<rt::Container>("mc_playerUI");
    tatenUI_ = child<rt::Container>("mc_tatenUI");
}

std::shared_ptr<rt::TextField> rankingDataMC::numberText() const {
    return textOf(player_ ? playerUI_ : tatenUI_, "text_number");
}

void rankingDataMC::shopDataSet(std::int32_t _rankingNo, bool playerFlg, std::int32_t diff) {
    rankingNo_ = _rankingNo;
    player_ = playerFlg;
    if (playerUI_) playerUI_->setVisible(playerFlg);
    if (tatenUI_) tatenUI_->setVisible(!playerFlg);
    std::string name;
    if (playerFlg) {
        name = std::string(SHOP_NAME);
    } else if (Main* m = Main::getInstance(); m && m->dataTable) {
        name = m->dataTable->getRankingName(_rankingNo - diff);
    }
    if (auto text = numberText()) text->setText(std::to_string(_rankingNo));
    if (auto text = textOf(playerFlg ? playerUI_ : tatenUI_, "text_rankingName")) text->setText(name);
    // The slide's target is measured from here, so the row must already be in place when its data
    // is set.
    baseX_ = x();
    baseY_ = y();
}

void rankingDataMC::arrive() {
    // Snaps to the exact step, since moving by 10 can overshoot. With height 100 the target is
    // 115: twelve calls reach 120, and the thirteenth sets 115.
    setY(baseY_ + height() + ROW_GAP);
    ++rankingNo_;
    if (auto text = numberText()) text->setText(std::to_string(rankingNo_));
    slideFlg_ = 0;
    animEnd = 1;
}

bool rankingDataMC::slideAnim(bool flg) {
    // Arrives even if no slide was armed, so each such call also adds one to the place.
    if (flg) {
        arrive();
        return true;
    }
    if (slideFlg_ == 0) return true;
    if (y() < baseY_ + height() + ROW_GAP) {
        setY(y() + SLIDE_STEP);
        return false;
    }
    arrive();
    return true;
}

void rankingDataMC::showPlace(std::int32_t place) {
    if (auto text = numberText()) text->setText(std::to_string(place));
}

void rankingDataMC::remove() { removeChildren(); }

} // namespace game
