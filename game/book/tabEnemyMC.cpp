/*
 * Counts the released monsters up front, then builds the cells and draws their pictures in
 * budgeted steps. prepare has two phases, with nextCell_ and nextPicture_ as their positions, and
 * no picture is drawn before the last cell is built. play_loop can run in between, as it skips
 * slots that are still null. It hands an accepted tap to Pro and raises the request flag.
 */
#include "game/book/tabEnemyMC.h"

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/IconCookingMC.h"
#include "game/book/ProgressUi.h"
#include "game/data/Pro.h"
#include "game/data/Tables.h"

namespace game {

tabEnemyMC::tabEnemyMC() : BookTab(CLASS_NAME, true) {
    if (progress_) {
        progress_->init();
        progress_->changeProgressName(2);
    }
    Tables* tables = book::tables();
    for (std::int32_t i = 1; i <= ENEMY_MAX; ++i) {
        // The static test needs no cell, so the bar shows its final count before anything is
        // built.
        if (IconCookingMC::released(IconCookingMC::KIND_MONSTER, tables ? tables->getBookEnemyList(i) : i)) ++releaseEnameNum;
    }
    updateProgress();
    startList();
}

bool tabEnemyMC::prepare(int& budget) {
    Tables* tables = book::tables();
    for (; nextCell_ <= ENEMY_MAX && budget > 0; ++nextCell_, --budget) {
        auto c = rt::make<IconCookingMC>();
        addToGrid(c, pen_, 20);
        c->ListContainerDataSet(IconCookingMC::KIND_MONSTER, tables ? tables->getBookEnemyList(nextCell_) : nextCell_,
                                IconCookingMC::Drawing::Later);
        cells_[static_cast<std::size_t>(nextCell_)] = c;
        // startList ran in the constructor before any cell had been added, so the list is
        // initialised again when the last one is in.
        if (nextCell_ == ENEMY_MAX) BookTab::tabInit();
    }
    // What the first loop leaves is used in the same call: with cell 99 next and a budget of 5,
    // cells 99 and 100 are built and pictures 1 to 3 drawn.
    for (; nextCell_ > ENEMY_MAX && nextPicture_ <= ENEMY_MAX && budget > 0; ++nextPicture_, --budget) {
        if (const auto& c = cells_[static_cast<std::size_t>(nextPicture_)]) c->drawPicture();
    }
    return prepared();
}

void tabEnemyMC::prepareAll() {
    // Each monster costs two units, one to build its cell and one to draw it: 200 for all 100.
    int all = 2 * ENEMY_MAX;
    prepare(all);
}

std::shared_ptr<IconCookingMC> tabEnemyMC::cell(std::int32_t i) const {
    return i >= 1 && i <= ENEMY_MAX ? cells_[static_cast<std::size_t>(i)] : nullptr;
}

void tabEnemyMC::updateProgress() {
    if (progress_) progress_->updateProgress(releaseEnameNum, ENEMY_MAX);
}

void tabEnemyMC::play_loop() {
    stepList();
    for (const auto& c : cells_) {
        if (!c || c->notifyParentDetailOpen <= 0) continue;
        if (wasTap()) {
            if (Pro* pro = book::pro()) pro->selectEnemyNo = c->notifyParentDetailOpen;
            battle_parts::playSE("SE_BUTTON");
            _notifiPopOpen = 1;
        }
        c->notifyParentDetailOpen = 0;
    }
}

void tabEnemyMC::remove() {
    BookTab::remove();
    // Both positions must pass the end: with nextCell_ left as it was, a later prepare would build
    // new cells in a removed tab.
    nextCell_ = nextPicture_ = ENEMY_MAX + 1; // nothing more to make
    for (auto& c : cells_) {
        if (c) c->remove();
        c.reset();
    }
}

} // namespace game
