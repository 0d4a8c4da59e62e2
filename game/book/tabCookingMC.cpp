/*
 * Builds every dish cell in the constructor but leaves the pictures to prepare, which spreads that
 * work over several calls. The release count is taken while the cells are filled, so the bar is
 * right before a picture is drawn. On each play_loop the cells' tap marks are collected, passed on
 * through Pro and cleared. After remove the cells are gone and prepare has nothing left to do.
 */
#include "game/book/tabCookingMC.h"

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/IconCookingMC.h"
#include "game/book/ProgressUi.h"
#include "game/data/Pro.h"
#include "game/data/Tables.h"

namespace game {

tabCookingMC::tabCookingMC() : BookTab(CLASS_NAME, true) {
    if (progress_) {
        progress_->init();
        progress_->changeProgressName(1);
    }
    Tables* tables = book::tables();
    GridPen pen;
    for (std::int32_t i = 1; i <= COOKING_MAX; ++i) {
        auto c = rt::make<IconCookingMC>();
        addToGrid(c, pen, 20);
        // Without tables the book position itself serves as the dish number. The fill comes before
        // isRelease is asked, since the answer depends on the dish.
        c->ListContainerDataSet(IconCookingMC::KIND_DISH, tables ? tables->getBookCookingList(i) : i,
                                IconCookingMC::Drawing::Later);
        if (c->isRelease()) ++releaseCookingNum;
        // Slot 0 stays null so that the index equals the book position; loops over the whole array
        // therefore test for null.
        cells_[static_cast<std::size_t>(i)] = c;
    }
    if (container_) {
        if (const auto bottom = container_->getChildByName("mc_diff_bottom"))
            bottom->setY(cells_[COOKING_MAX]->y() + BOTTOM_MARGIN);
    }
    updateProgress();
    startList();
}

std::shared_ptr<IconCookingMC> tabCookingMC::cell(std::int32_t i) const {
    return i >= 1 && i <= COOKING_MAX ? cells_[static_cast<std::size_t>(i)] : nullptr;
}

bool tabCookingMC::prepare(int& budget) {
    // The budget is a reference, so what is left can go to other work: starting at picture 109
    // with a budget of 3, it draws 109 and 110 and leaves 1.
    for (; nextPicture_ <= COOKING_MAX && budget > 0; ++nextPicture_, --budget) {
        if (const auto& c = cells_[static_cast<std::size_t>(nextPicture_)]) c->drawPicture();
    }
    return prepared();
}

void tabCookingMC::prepareAll() {
    int all = COOKING_MAX;
    prepare(all);
}

void tabCookingMC::updateProgress() {
    if (progress_) progress_->updateProgress(releaseCookingNum, COOKING_MAX);
}

void tabCookingMC::play_loop() {
    stepList();
    for (const auto& c : cells_) {
        if (!c || c->notifyParentDetailOpen <= 0) continue;
        if (wasTap()) {
            if (Pro* pro = book::pro()) pro->ZukanCookingNo = c->notifyParentDetailOpen;
            battle_parts::playSE("SE_BUTTON");
            _notifiPopOpen = 1;
        }
        // Cleared whether or not the tap was accepted; otherwise a rejected touch would be looked
        // at again on the next call and might then pass.
        c->notifyParentDetailOpen = 0;
    }
}

void tabCookingMC::remove() {
    BookTab::remove();
    // This also makes prepared() true, so a caller waiting for the tab to finish is not held up by
    // a removed one.
    nextPicture_ = COOKING_MAX + 1; // nothing more to draw
    for (auto& c : cells_) {
        if (c) c->remove();
        c.reset();
    }
}

} // namespace game
