/*
 * Binds a list row to its layout parts once, then refills it for whichever story the list assigns.
 * The constructor records the title's drawn width, size and vertical position as the baseline
 * ListContainerDataSet returns to on each refill. A tap only stores the row number in
 * notifyParentDetailOpen for the owner to read, and alive_ ties the listener to the row's
 * lifetime.
 */
#include "game/book/MainStoryMC.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Lightness.h"
#include "runtime/display/TextField.h"

namespace game {

MainStoryMC::MainStoryMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    storyNo_ = battle_parts::require<rt::TextField>(this, "text_storyNo", CLASS_NAME);
    catmark_ = battle_parts::require<rt::Clip>(this, "mc_catmark", CLASS_NAME);
    catNo_ = battle_parts::require<rt::TextField>(catmark_.get(), "text_no", CLASS_NAME);
    name_ = battle_parts::require<rt::TextField>(this, "text_storyName", CLASS_NAME);
    frame_ = battle_parts::require<rt::Clip>(this, "mc_frame", CLASS_NAME);
    if (name_) {
        name_->setInputEnabled(false);
        name_->setMultiline(true);
        name_->setWordWrap(false);
        // The box width is taken before auto-size goes on, since an auto-sized box follows its
        // text and would no longer give the limit. 24 stands in when the style names no size.
        drawnWidth_ = name_->boxWidth();
        drawnSize_ = name_->defaultStyle().size.value_or(24);
        drawnY_ = name_->y();
        name_->setAutoSize(rt::TextAutoSize::Center);
    }
    Main* m = battle_parts::root();
    if (!m || !m->myClickManager) return;
    std::weak_ptr<bool> alive = alive_;
    m->myClickManager->addEventListener(battle_parts::handleOf(this, alive_), [this, alive](rt::Event&) {
        if (!alive.expired()) notifyParentDetailOpen = row_;
    });
}

void MainStoryMC::ListContainerDataSet(std::int32_t _classifying, std::int32_t _itemNo) {
    row_ = _itemNo;
    kind_ = _classifying;
    if (frame_) frame_->stopAt(row_ % 2 == 0 ? 2 : 1);
    const bool open = kind_ > 0;
    applyLightness(*this, open ? 0 : -0.5);
    setInputEnabled(open);
    Tables* tables = book::tables();
    const std::string title = open ? (tables ? tables->getStageTitle(row_) : std::string()) : "？？？";
    if (!name_) return;
    // Size and position go back to the drawn values before measuring, so a row that held a long
    // title does not keep the smaller style for a short one. With a drawn size of 24, a title that
    // is too wide is set at 18 and 5 lower.
    rt::TextStyle style = name_->defaultStyle();
    style.size = drawnSize_;
    name_->setDefaultStyle(style);
    name_->setY(drawnY_);
    name_->setText(title);
    if (name_->textWidth() > drawnWidth_) {
        style.size = drawnSize_ - SMALLER_SIZE;
        name_->setDefaultStyle(style);
        name_->setText(title);
        name_->setY(drawnY_ + LOWER_Y);
    }
}

void MainStoryMC::setTutorialUI(std::int32_t listNo) {
    if (storyNo_) storyNo_->setVisible(false);
    if (catmark_) catmark_->setVisible(true);
    if (catNo_) catNo_->setText(std::to_string(listNo));
}

void MainStoryMC::setMainUI(std::int32_t listNo) {
    if (catmark_) catmark_->setVisible(false);
    if (storyNo_) {
        storyNo_->setVisible(true);
        storyNo_->setText(std::to_string(listNo));
    }
}

void MainStoryMC::remove() {
    if (Main* m = battle_parts::root(); m && m->myClickManager)
        m->myClickManager->removeEventListener(battle_parts::handleOf(this, alive_));
    if (catNo_) catNo_->setText("");
    catNo_.reset();
    removeChildren();
}

} // namespace game
