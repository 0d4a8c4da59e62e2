/*
 * Lays out the ranking as a column of rows and animates the player's row climbing through it.
 * build starts a fresh list at the old rank, climbStep is then called once a frame until it
 * returns true, and rebuild makes the list anew in its final order. Both builds go through make,
 * which first clears the rows and scroller of the one before. The rows are held by place in
 * shopList_, and player_ shares ownership of the one that moves.
 */
#include "game/ranking/DayRankingList.h"

#include <algorithm>
#include <string>

#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/util/MyScroll.h"
#include "runtime/display/Container.h"

namespace game {
namespace {

void playSE(const char* name) {
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE(name);
}
void stopSE(const char* name) {
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->stopSE(name);
}

} // namespace

DayRankingList::DayRankingList(std::shared_ptr<rt::Container> container, std::shared_ptr<rt::Node> mask)
    : container_(std::move(container)), mask_(std::move(mask)) {}

DayRankingList::~DayRankingList() { clear(); }

void DayRankingList::clear() {
    for (auto& row : shopList_) {
        // Slot 0 is always empty, as places count from 1.
        if (!row) continue;
        row->remove();
        if (container_ && row->parent() == container_.get()) container_->removeChild(row.get());
    }
    shopList_.clear();
    rowCount_ = 0;
    player_.reset();
    if (container_) container_->removeChildren();
    if (scroller_) {
        scroller_->_stop();
        scroller_->_remove();
        scroller_.reset();
    }
}

rankingDataMC* DayRankingList::row(std::int32_t place) const {
    if (place < 1 || static_cast<std::size_t>(place) >= shopList_.size()) return nullptr;
    return shopList_[static_cast<std::size_t>(place)].get();
}

void DayRankingList::make(std::int32_t playerRank) {
    clear();
    if (!container_) return;
    if (mask_) container_->setMask(mask_);
    // One slot more than there are places, so that a place is its own index.
    shopList_.resize(PLACES + 1);
    double y = 0;
    for (std::int32_t i = 1; i <= PLACES; ++i) {
        auto row = rt::make<rankingDataMC>();
        row->setY(y);
        container_->addChild(row);
        row->shopDataSet(i, i == playerRank, i > playerRank ? 1 : 0);
        // Each row starts below the real height of the one before it, so rows need not be equally
        // tall.
        y += row->height() + rankingDataMC::ROW_GAP;
        if (i == playerRank) player_ = row;
        shopList_[static_cast<std::size_t>(i)] = std::move(row);
    }
    rowCount_ = PLACES;
    // The climbing row passes over the rivals.
    if (player_) container_->setChildIndex(player_.get(), container_->numChildren() - 1);
    scroller_ = MyScroll::create(container_);
}

void DayRankingList::centreOn(const rankingDataMC& row) {
    const double viewHeight = mask_ ? mask_->height() : 0;
    // Shifts the list from where it stands now. With the container at 0, a 50 high row at y 1000
    // and a 400 high view, it moves to -825, which puts the row's middle at 200. As the shift is
    // relative, callers set up the scroller first.
    container_->setY(container_->y() - (row.height() / 2 + row.y() - viewHeight / 2));
}

void DayRankingList::build(std::int32_t rankBefore, std::int32_t newRank, std::int32_t fps) {
    rankBefore_ = std::clamp(rankBefore, 1, PLACES);
    newRank_ = std::clamp(newRank, 1, PLACES);
    fps_ = fps > 0 ? fps : 24;
    travelled_ = 0;
    phase_ = 0;
    grown_ = 0;
    shrunk_ = 0;
    arrived_ = false;
    make(rankBefore_);
    if (!container_) return;
    const rankingDataMC* from = row(rankBefore_);
    const rankingDataMC* to = row(newRank_);
    // The distance between the two places: with rows 60 apart, going from 50 to 40 gives 600. It
    // is 0 or less when the rank did not improve.
    moveMax_ = from && to ? static_cast<std::int32_t>(from->y() - to->y()) : 0;
    // The scroller measured the new rows when it was made.
    scroller_->_start();
    scroller_->OrderDepth(1);
    if (player_) centreOn(*player_);
    startOffset_ = container_->y();
}

double DayRankingList::step() const { return CLIMB_SPEED / fps_; }

// Runs in stages across calls: grow for six frames, travel, wait for the rivals to settle, shrink.
// A smaller number is the better rank, so an equal or larger one ends at once.
bool DayRankingList::climbStep() {
    if (!player_ || newRank_ >= rankBefore_) return true;
    if (phase_ == 0) {
        if (grown_ < GROW_FRAMES) {
            ++grown_;
            player_->setScale(1 + GROW_STEP * grown_);
            return false;
        }
        playSE("SE_D_LOOP");
        stopSE("SE_D_START");
        phase_ = 1;
    }
    if (travelled_ < moveMax_) {
        const double s = step();
        // List and row move by the same amount in opposite directions, so the player's row stays
        // still in the view while the rivals pass. At 24 frames a second a step is about 20.8
        // pixels, and 600 pixels take 29 frames.
        container_->setY(container_->y() + s);
        player_->setY(player_->y() - s);
        travelled_ += s;
        const rt::Rect me = player_->bounds(container_.get());
        for (std::int32_t i = PLACES; i >= newRank_; --i) {
            rankingDataMC& other = *shopList_[static_cast<std::size_t>(i)];
            if (&other == player_.get()) continue;
            // Touching a rival starts its slide, and the player's row takes over its number. When
            // two rivals overlap at once, the one with the smaller index comes last in the loop
            // and decides.
            if (!me.intersected(other.bounds(container_.get())).isEmpty()) {
                other.slideAnimFlg();
                player_->showPlace(other.rankingNo());
            }
            other.slideAnim();
            other.animEnd = 0;
        }
        return false;
    }
    if (!arrived_) {
        player_->showPlace(newRank_);
        // The last step usually overshoots; this sets the list to the exact distance.
        container_->setY(startOffset_ + moveMax_);
        bool all = true;
        // Every passed row, those behind place 1000 too: one left mid-slide would show a stale place.
        for (std::int32_t i = PLACES; i >= newRank_; --i) {
            rankingDataMC& other = *shopList_[static_cast<std::size_t>(i)];
            if (&other == player_.get()) continue;
            // The loop does not stop at the first unfinished row, because this call is also what
            // moves each slide on.
            if (!other.slideAnim()) all = false;
        }
        if (!all) return false;
        arrived_ = true;
    }
    // Takes the scale back down in the steps it grew by; the count caps this at one second's worth
    // of frames.
    if (shrunk_ < fps_ && player_->scaleX() > 1) {
        ++shrunk_;
        player_->setScale(std::max(1.0, player_->scaleX() - GROW_STEP));
        return false;
    }
    player_->setScale(1);
    return true;
}

void DayRankingList::rebuild(std::int32_t rank) {
    const std::int32_t r = std::clamp(rank, 1, PLACES);
    make(r);
    if (!container_) return;
    scroller_->_start();
    // Past the ranked places the list is not centred on the player's row.
    if (r <= RANKED_MAX) {
        scroller_->OrderDepth(1);
        if (player_) centreOn(*player_);
    } else {
        scroller_->OrderDepth(0);
    }
    stopSE("SE_D_LOOP");
    playSE("SE_D_END");
}

void DayRankingList::scrollerStep() {
    if (scroller_) scroller_->play_loop();
}

void DayRankingList::remeasure() {
    if (scroller_) scroller_->checkMySize();
}

} // namespace game
