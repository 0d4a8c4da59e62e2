/*
 * Builds one cell per character in the constructor and counts the open ones as they are filled,
 * leaving the portraits to prepare. Each cell writes a tapped character into its own
 * notifyParentDetailOpen; play_loop collects it, stores it in Pro::ZukanPerson and raises the
 * request flag. Closed characters are passed on in the same way as open ones.
 */
#include "game/book/tabSubStoryMC.h"

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/ProgressUi.h"
#include "game/book/SubStoryMC.h"
#include "game/data/Pro.h"

namespace game {

tabSubStoryMC::tabSubStoryMC() : BookTab(CLASS_NAME, true) {
    if (progress_) {
        progress_->init();
        progress_->changeProgressName(4);
    }
    GridPen pen;
    for (std::int32_t i = 1; i <= CHARACTER_MAX; ++i) {
        auto c = rt::make<SubStoryMC>();
        addToGrid(c, pen, 30);
        // The fill settles whether the character is open but draws nothing, so the count below
        // does not wait for the portraits.
        c->ListContainerDataSet(1, i, SubStoryMC::Drawing::Later);
        if (c->isRelease()) ++releaseNum;
        cells_[static_cast<std::size_t>(i)] = c;
    }
    updateProgress();
    startList();
}

std::shared_ptr<SubStoryMC> tabSubStoryMC::cell(std::int32_t i) const {
    return i >= 1 && i <= CHARACTER_MAX ? cells_[static_cast<std::size_t>(i)] : nullptr;
}

bool tabSubStoryMC::prepare(int& budget) {
    // nextPicture_ keeps its place between calls: a budget of 4 draws characters 1 to 4, and the
    // next call goes on with 5.
    for (; nextPicture_ <= CHARACTER_MAX && budget > 0; ++nextPicture_, --budget) {
        if (const auto& c = cells_[static_cast<std::size_t>(nextPicture_)]) c->drawPicture();
    }
    return prepared();
}

void tabSubStoryMC::prepareAll() {
    int all = CHARACTER_MAX;
    prepare(all);
}

void tabSubStoryMC::updateProgress() {
    if (progress_) progress_->updateProgress(releaseNum, CHARACTER_MAX);
}

void tabSubStoryMC::play_loop() {
    stepList();
    for (const auto& c : cells_) {
        if (!c || c->notifyParentDetailOpen <= 0) continue;
        if (wasTap()) {
            if (Pro* pro = book::pro()) pro->ZukanPerson = c->notifyParentDetailOpen;
            battle_parts::playSE("SE_BUTTON");
            _notifiPopOpen = 1;
        }
        // Also cleared after a rejected tap, so the same touch is not judged twice.
        c->notifyParentDetailOpen = 0;
    }
}

void tabSubStoryMC::remove() {
    BookTab::remove();
    nextPicture_ = CHARACTER_MAX + 1; // nothing more to draw
    for (auto& c : cells_) {
        // The cell takes its listener off the button manager here, so this has to come before the
        // pointer is released.
        if (c) c->remove();
        c.reset();
    }
}

} // namespace game
