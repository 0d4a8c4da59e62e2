/*
 * Fills a pop-up with two faces, a graph and a scrolling list, and switches between them.
 * Construction binds the named children and wires the buttons, whose handlers act only through a
 * code in buttonFlg. popOpen reads rank, class and story progress, writes the graph face, rebuilds
 * the rows and then scrolls to the player's row. play_loop consumes the button code once per
 * frame, either flipping the faces or raising closeFlg for the owner. rank_ keeps the value from
 * the last popOpen, so flipping to the list does not read the save again.
 */
#include "game/ranking/RankingPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/business/RankPanel.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/ranking/RankTexts.h"
#include "game/ranking/rankingDataMC.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/MyScroll.h"
#include "runtime/display/Clip.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

namespace bp = battle_parts;

RankingPop::RankingPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = bp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = bp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    rankText_ = bp::require<rt::TextField>(d, "text_Ranking", CLASS_NAME);
    syougou_ = bp::require<rt::TextField>(d, "text_syougou", CLASS_NAME);
    storyName_ = bp::require<rt::TextField>(d, "text_storyName", CLASS_NAME);
    nextStory_ = bp::require<rt::TextField>(d, "text_nextStoryRanking", CLASS_NAME);
    for (std::size_t i = 0; i < stars_.size(); ++i)
        stars_[i] = RankTexts::putStar(bp::require<rt::Container>(d, "mc_star" + std::to_string(i + 1), CLASS_NAME));
    if (auto kaihou = bp::require<rt::Node>(d, "mc_kaihou", CLASS_NAME)) kaihou->setVisible(false);
    graphGroup_ = bp::require<rt::Container>(d, "mc_rankinngALL", CLASS_NAME);
    graph_ = bp::require<rt::Clip>(graphGroup_.get(), "mc_rankGraph", CLASS_NAME);
    bar_ = bp::require<rt::Clip>(graphGroup_.get(), "mc_rankBar", CLASS_NAME);
    listFace_ = bp::require<rt::Clip>(d, "mc_scrollRanking", CLASS_NAME);
    mask_ = bp::require<rt::Node>(listFace_.get(), "ranking_mask", CLASS_NAME);
    container_ = bp::require<rt::Container>(listFace_.get(), "testContainer", CLASS_NAME);
    listBack_ = bp::require<rt::Clip>(listFace_.get(), "mc_CloseButton", CLASS_NAME);
    top_ = bp::require<rt::Node>(container_.get(), "mc_top", CLASS_NAME);
    bottom_ = bp::require<rt::Node>(container_.get(), "mc_bottom", CLASS_NAME);
    // The placeholder has to go before the scroller is created on this container and before rows
    // are added.
    if (container_) {
        if (auto dummy = container_->getChildByName("dummy")) container_->removeChild(dummy);
    }
    close_ = bp::require<rt::Clip>(d, "mc_CloseButton", CLASS_NAME);
    change_ = bp::require<rt::Clip>(d, "mc_popChange", CLASS_NAME);
    Main* m = bp::root();
    if (auto footer = bp::require<rt::Node>(d, "mc_Footer", CLASS_NAME); footer && m && m->pro)
        footer->setY(footer->y() + m->pro->dispCorrectionY);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("RankingPop() @ fewer than 18 frames");
    }
    if (container_) scroll_ = MyScroll::create(container_);
    if (!m || !m->buttonManager) return;
    // The handlers capture a raw this, so they test the token first; once the pop is destroyed the
    // token has expired and a late press does nothing.
    std::weak_ptr<bool> alive = token_;
    auto record = [this, alive](std::int32_t code) {
        return [this, alive, code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        };
    };
    if (close_) addCloseButton(close_, closeHandler(), 0.9);
    // Both buttons record the same code. play_loop picks the direction from listShown(), so one
    // leads to the list and the other back.
    for (const auto& change : {change_, listBack_})
        if (change) m->buttonManager->addEventListenerDownUp(change, record(BUTTON_CHANGE), 0.9);
}

bool RankingPop::listShown() const { return listFace_ && listFace_->visible(); }

void RankingPop::popOpen() {
    openCommon();
    Main* m = bp::root();
    if (!m || !m->saveDataManager || !m->dataTable) return;
    const SaveDataManager& save = *m->saveDataManager;
    Tables& tables = *m->dataTable;
    rank_ = save.getRankingNum();
    if (rankText_) RankTexts::setSuffixed(*rankText_, std::to_string(rank_) + "位", RANK_SUFFIX_SIZE, format_);
    const std::int32_t shopClass = tables.getShopClass();
    // Star i stands for class i + 1: with shopClass 3, indexes 0 to 2 show and the other seven are
    // hidden.
    for (std::size_t i = 0; i < stars_.size(); ++i)
        if (stars_[i]) stars_[i]->setVisible(static_cast<std::int32_t>(i) + 1 <= shopClass);
    if (bar_) {
        const std::int32_t border = tables.getStageUnlook_1(shopClass + Pro::TUTORIAL_SCENARIO_MAX);
        bar_->setY(RankPanel::rankBarPos(shopClass, border, rank_, RankPanel::BarGraph::RankingList));
    }
    const std::int32_t cleared = RankTexts::clearedMainStories(save);
    if (syougou_) syougou_->setText(tables.getStageSyougou(shopClass, "\n"));
    if (storyName_) storyName_->setText(RankTexts::storyProgress(cleared));
    if (bar_) bar_->stopAt(1);
    if (nextStory_) RankTexts::setNextStory(*nextStory_, tables, rank_, cleared, format_);
    // The rows must exist before placeList, which indexes rows_ by rank and has the scroller
    // measure the filled container.
    buildList(rank_);
    placeList(rank_);
    showList(false);
}

void RankingPop::buildList(std::int32_t rank) {
    if (!container_) return;
    // popOpen can run again on the same pop, so the old rows are emptied and detached first;
    // otherwise a second set would lie over them.
    for (const auto& row : rows_) {
        row->remove();
        if (row->parent()) container_->removeChild(row.get());
    }
    rows_.clear();
    if (mask_) container_->setMask(mask_);
    if (top_) top_->setY(0);
    const bool placed = rank >= 1 && rank <= ROWS;
    if (!placed) logError("popOpen() @ rank " + std::to_string(rank) + " outside 1..1000; rivals only");
    rows_.reserve(ROWS);
    double y = top_ ? top_->height() / 2 : 0;
    double rowHeight = 0;
    for (std::int32_t place = 1; place <= ROWS; ++place) {
        auto row = rt::make<rankingDataMC>();
        // The position is set before shopDataSet, which stores it as the start of the row's slide.
        row->setY(y);
        container_->addChild(row);
        // Rivals below the player are named from one data place higher, because the player takes
        // up a place. With rank 3, place 2 names rival 2, place 3 is the player and place 4 names
        // rival 3. With a rank outside the list nothing shifts and place n names rival n.
        if (placed && place == rank) row->shopDataSet(place, true);
        else row->shopDataSet(place, false, placed && place > rank ? 1 : 0);
        rowHeight = row->height();
        y += rowHeight + rankingDataMC::ROW_GAP;
        rows_.push_back(std::move(row));
    }
    // After the loop y is one full step past the last row. For a last row at 1000, row height 100
    // and cap height 40, y is 1115 and the cap goes to 1115 - 50 - 20 = 1045.
    if (bottom_) bottom_->setY(y - rowHeight / 2 - bottom_->height() / 2);
    // The caps stay above the rows so that the list's edges are drawn over them.
    if (top_) container_->setChildIndex(top_.get(), container_->numChildren() - 1);
    if (bottom_) container_->setChildIndex(bottom_.get(), container_->numChildren() - 1);
}

// Needs rows_ filled whenever rank is 1 to 998. That holds because rank_ is 0 until popOpen sets
// it and builds the rows. A rank outside 1 to 1000 leaves the list at its top.
void RankingPop::placeList(std::int32_t rank) {
    if (!scroll_ || !container_) return;
    scroll_->checkMySize();
    scroll_->_start();
    scroll_->OrderDepth(1);
    if (rank >= 999 && rank <= ROWS) {
        scroll_->OrderDepth(0);
    } else if (rank >= 1 && rank < 999) {
        const auto& row = rows_[static_cast<std::size_t>(rank - 1)];
        const double windowHeight = mask_ ? mask_->height() : 0;
        // With the container at 0, a row at 5000 of height 100 and a window of 600, the container
        // moves to 0 - 5050 + 300 = -4750, which puts the row's middle at 300.
        container_->setY(container_->y() - (row->y() + row->height() / 2) + windowHeight / 2);
    }
}

// Exactly one face shows at a time. The pop's close button belongs to the graph face; the list has
// its own back button inside listFace_, which appears and hides with it.
void RankingPop::showList(bool on) {
    if (listFace_) listFace_->setVisible(on);
    if (graph_) graph_->setVisible(!on);
    if (bar_) bar_->setVisible(!on);
    if (on && close_) close_->setVisible(false);
    if (!on && close_) close_->setVisible(true);
}

void RankingPop::play_loop() {
    // Taken and cleared up front, so one press acts in one frame only.
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (scroll_) scroll_->play_loop();
    if (flg == BUTTON_CLOSE) {
        closeFlg = 1;
        closeCommon();
    } else if (flg == BUTTON_CHANGE) {
        if (!listShown()) {
            showList(true);
            // Movement is reset before the list is placed again, so each visit starts at the
            // player's row and not where the list was last left.
            if (scroll_) scroll_->movementReset();
            placeList(rank_);
        } else {
            showList(false);
        }
    }
}

void RankingPop::remove() {
    for (auto& star : stars_) {
        if (star) star->freePicture();
        star.reset();
    }
    if (scroll_) scroll_->_remove();
    scroll_.reset();
    for (const auto& row : rows_) row->remove();
    rows_.clear();
    BasePop::remove();
}

} // namespace game
