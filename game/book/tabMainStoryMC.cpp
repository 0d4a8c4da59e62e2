/*
 * Lays out one row per scenario in the constructor, and sets the main ones from the save each time
 * tabInit runs. Rows 1 to 5 are fixed as open; row k + 5 belongs to main story k, and this shift
 * links the save's numbers to the rows. The bar and the synopsis follow from the same pass.
 * play_loop turns a tapped row into a scenario type and number and leaves both in Pro.
 */
#include "game/book/tabMainStoryMC.h"

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/MainStoryMC.h"
#include "game/book/ProgressUi.h"
#include "game/data/DataTable.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "runtime/display/TextField.h"

namespace game {

tabMainStoryMC::tabMainStoryMC() : BookTab(CLASS_NAME, true) {
    if (progress_) {
        progress_->init();
        progress_->changeProgressName(3);
    }
    if (container_) {
        const auto box = battle_parts::require<rt::Container>(container_.get(), "mc_arasuzi", CLASS_NAME);
        arasuzi_ = battle_parts::require<rt::TextField>(box.get(), "text_arasuzi", CLASS_NAME);
    }
    // This row is made only to be measured. With a height of 100 the first row stands at y 50 and
    // the second at 50 + 100 + 20 = 170.
    const double rowHeight = rt::make<MainStoryMC>()->height();
    double y = rowHeight / 2;
    for (std::int32_t i = 1; i <= MAIN_SCENARIO_MAX; ++i) {
        auto r = rt::make<MainStoryMC>();
        r->setPosition(0, y);
        if (container_) container_->addChild(r);
        y += r->height() + 20;
        // Every row is first filled as open; tabInit then closes the main stories the save does
        // not show as finished.
        r->ListContainerDataSet(1, i);
        if (i <= TUTORIAL_SCENARIO_MAX) r->setTutorialUI(i);
        else r->setMainUI(i - TUTORIAL_SCENARIO_MAX);
        rows_[static_cast<std::size_t>(i)] = r;
    }
    if (container_) {
        if (const auto bottom = container_->getChildByName("mc_diff")) {
            const auto& last = rows_[MAIN_SCENARIO_MAX];
            // Placed once the last row has its position, and before startList.
            bottom->setY(last->y() + last->height());
        }
    }
    startList();
    if (arasuzi_) arasuzi_->setLetterSpacing(SYNOPSIS_SPACING);
}

std::shared_ptr<MainStoryMC> tabMainStoryMC::row(std::int32_t i) const {
    return i >= 1 && i <= MAIN_SCENARIO_MAX ? rows_[static_cast<std::size_t>(i)] : nullptr;
}

std::pair<std::int32_t, std::int32_t> tabMainStoryMC::replayOf(std::int32_t row) {
    switch (row) {
    case 1: return {3, 1};
    case 2: return {4, 2};
    case 3: return {5, 3};
    // From row 4 on the number is the row itself: row 7 gives (1, 7), while row 2 gives (4, 2).
    default: return {1, row};
    }
}

void tabMainStoryMC::tabInit() {
    BookTab::tabInit();
    // Restarts at the five fixed rows, so repeated openings do not add up: three finished main
    // stories always give 8 of 15.
    releaseNum = TUTORIAL_SCENARIO_MAX;
    std::int32_t cleared = 0;
    const SaveDataManager* save = book::save();
    for (std::int32_t k = 1; k <= MAIN_SCENARIO_MAX - TUTORIAL_SCENARIO_MAX; ++k) {
        // Both the started state and the end flag are needed. Without a save no main story is
        // open.
        const bool open = save && save->isMainScenario(k) == 1 && save->isMainScenarioEndFlg(k);
        rows_[static_cast<std::size_t>(k + TUTORIAL_SCENARIO_MAX)]->ListContainerDataSet(open ? 1 : 0, k + TUTORIAL_SCENARIO_MAX);
        if (open) {
            ++releaseNum;
            ++cleared;
        }
    }
    // The synopsis is replaced only when all ten main stories are finished; until then the field
    // keeps the text it has.
    if (cleared == MAIN_SCENARIO_MAX - TUTORIAL_SCENARIO_MAX && arasuzi_) {
        Tables* tables = book::tables();
        book::setSpacedText(arasuzi_, DataTable::replaceBreaks(tables ? tables->getStageArasuzi(MAIN_SCENARIO_MAX) : ""),
                            SYNOPSIS_SPACING);
    }
    updateProgress();
}

void tabMainStoryMC::updateProgress() {
    if (progress_) progress_->updateProgress(releaseNum, MAIN_SCENARIO_MAX);
}

void tabMainStoryMC::play_loop() {
    stepList();
    for (const auto& r : rows_) {
        if (!r || r->notifyParentDetailOpen <= 0) continue;
        const std::int32_t row = r->notifyParentDetailOpen;
        // Cleared before the tap is judged, so a rejected touch is dropped and does not come back
        // on the next call.
        r->notifyParentDetailOpen = 0;
        if (!wasTap()) continue;
        if (Pro* pro = book::pro()) {
            const auto [type, no] = replayOf(row);
            pro->testScenarioType = type;
            pro->testScenarioNo = no;
        }
        battle_parts::playSE("SE_BUTTON");
    }
}

void tabMainStoryMC::remove() {
    BookTab::remove();
    for (auto& r : rows_) {
        if (r) r->remove();
        r.reset();
    }
}

} // namespace game
