/*
 * Runs the scrolling list that book tabs build on. The constructor binds the parts, startList
 * makes the scroller, and stepList then has to be called repeatedly to move the list and fade the
 * strip. Until startList has run, and again after remove, the scroller is null and stepping or
 * measuring does nothing.
 */
#include "game/book/BookTab.h"

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/ProgressUi.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/MyScroll.h"

namespace game {

BookTab::BookTab(std::string_view className, bool withProgress)
    : rt::Clip(rt::Clip::ForClass{className}), className_(className) {
    container_ = battle_parts::require<rt::Container>(this, "mc_ItemContainer", className);
    mask_ = battle_parts::require<rt::Node>(this, "mc_tabMask", className);
    gradation_ = battle_parts::require<rt::Node>(this, "mc_gradation", className);
    if (withProgress) progress_ = battle_parts::require<ProgressUi>(this, "mc_progressBar", className);
    if (container_) {
        if (const auto dummy = container_->getChildByName("dummy")) dummy->removeFromParent();
    }
}

BookTab::~BookTab() {
    if (scroll_) scroll_->_remove();
}

void BookTab::startList() {
    // The strip lies over the list, so it must not take the touches meant for the cells beneath
    // it.
    if (gradation_) gradation_->setInputEnabled(false);
    if (!container_) return;
    if (mask_) container_->setMask(mask_);
    scroll_ = MyScroll::create(container_);
    scroll_->checkMySize();
    scroll_->_start();
    touch_.listen(battle_parts::handleOf(this, alive_));
}

void BookTab::stepList() {
    if (!scroll_) return;
    scroll_->play_loop();
    if (gradation_) gradation_->setAlpha(book::stripAlpha(scroll_->getNowPercent()));
}

void BookTab::addToGrid(const std::shared_ptr<rt::Node>& cell, GridPen& pen, double rowGap) {
    cell->setPosition(pen.x, pen.y);
    if (container_) container_->addChild(cell);
    // With cells 100 wide, x runs 0, 120, 240, 360; the fourth cell then resets x to 0. Its height
    // alone sets the row step, so cells in a row should be equally tall.
    if (++pen.column < 4) {
        pen.x += cell->width() + 20;
        return;
    }
    pen.column = 0;
    pen.x = 0;
    pen.y += cell->height() + rowGap;
}

void BookTab::listVisible(bool flg) {
    if (container_) container_->setVisible(flg);
}

void BookTab::tabInit() {
    if (!scroll_) return;
    scroll_->checkMySize();
    scroll_->_start();
}

void BookTab::remove() {
    if (progress_) progress_->remove();
    if (scroll_) scroll_->_remove();
    // Dropping the pointer keeps the destructor from removing the scroller a second time.
    scroll_.reset();
    if (Main* m = battle_parts::root(); m && m->myClickManager) m->myClickManager->removeEventListener(battle_parts::handleOf(this, alive_));
}

} // namespace game
