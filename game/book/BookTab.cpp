#include "game/book/BookTab.h"

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/ProgressUi.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/MyScroll.h"
#include "game/util/Utility.h"
#include "runtime/Runtime.h"

namespace game {

namespace {
double appMs() {
    return rt::Runtime::currentOrNull() ? rt::Runtime::current().clock().nowMs() : 0;
}
} // namespace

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
    if (gradation_) gradation_->setInputEnabled(false);
    if (!container_) return;
    if (mask_) container_->setMask(mask_);
    scroll_ = MyScroll::create(container_);
    scroll_->checkMySize();
    scroll_->_start();
    Main* m = battle_parts::root();
    if (!m || !m->myClickManager) return;
    std::weak_ptr<bool> alive = alive_;
    const auto self = battle_parts::handleOf(this, alive_);
    m->myClickManager->addEventListenerDownUp(
        self,
        [this, alive](rt::Event& e) {
            if (alive.expired()) return;
            touchDownPoint = e.stagePos;
            touchDownTime = appMs();
        },
        [this, alive](rt::Event& e) {
            if (alive.expired()) return;
            touchUpPoint = e.stagePos;
            touchUpTime = appMs();
        });
    // The whole tab is the target: darkening it would darken every cell.
    m->myClickManager->setDownMeido(self, 0);
}

void BookTab::stepList() {
    if (!scroll_) return;
    scroll_->play_loop();
    if (gradation_) gradation_->setAlpha(book::stripAlpha(scroll_->getNowPercent()));
}

bool BookTab::wasTap() const {
    return Utility::isListTap(scroll_ && scroll_->isMoving(), touchDownPoint, touchUpPoint, touchDownTime, touchUpTime);
}

void BookTab::addToGrid(const std::shared_ptr<rt::Node>& cell, GridPen& pen, double rowGap) {
    cell->setPosition(pen.x, pen.y);
    if (container_) container_->addChild(cell);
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
    scroll_.reset();
    if (Main* m = battle_parts::root(); m && m->myClickManager) m->myClickManager->removeEventListener(battle_parts::handleOf(this, alive_));
}

} // namespace game
