#pragma once
// The day result's ranking list: every place as a row, the player's row at its rank, and the
// climb in which the player's row rises to its new rank while each rival it passes slides one
// place down. Rows are released before each build, so results never pile them up.
//
// The parts: the list container (`testContainer`), clipped by the view mask (`ranking_mask`).
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ranking/rankingDataMC.h"

namespace rt {
class Container;
class Node;
} // namespace rt

namespace game {

class MyScroll;

class DayRankingList {
public:
    static constexpr std::int32_t PLACES = 1030;
    static constexpr std::int32_t RANKED_MAX = 1000;
    // Pixels the list moves in a second of the climb.
    static constexpr double CLIMB_SPEED = 500;
    static constexpr double GROW_STEP = 0.02;
    // Frames of growth before the climb: the row ends at 1.12.
    static constexpr int GROW_FRAMES = 6;

    DayRankingList(std::shared_ptr<rt::Container> container, std::shared_ptr<rt::Node> mask);
    ~DayRankingList();
    DayRankingList(const DayRankingList&) = delete;
    DayRankingList& operator=(const DayRankingList&) = delete;

    // The list before the day, centred on the player's row at `rankBefore`; the climb will
    // take it to `newRank`.
    void build(std::int32_t rankBefore, std::int32_t newRank, std::int32_t fps);
    // One frame of the climb; true once it is done (at once when the rank did not get better).
    bool climbStep();
    // The list in its final order: centred on the player's row when it is ranked, else at the end.
    void rebuild(std::int32_t rank);
    // Drag input and culling; only once the climb is over.
    void scrollerStep();
    void remeasure();
    // Releases every row and the scroller.
    void clear();

    // Place 1..PLACES; none outside.
    rankingDataMC* row(std::int32_t place) const;
    rankingDataMC* playerRow() const { return player_.get(); }
    std::size_t rowCount() const { return rowCount_; }
    std::int32_t moveMax() const { return moveMax_; }
    double travelled() const { return travelled_; }
    double startOffset() const { return startOffset_; }
    const std::shared_ptr<MyScroll>& scroller() const { return scroller_; }

private:
    void make(std::int32_t playerRank);
    void centreOn(const rankingDataMC& row);
    double step() const;

    std::shared_ptr<rt::Container> container_;
    std::shared_ptr<rt::Node> mask_;
    std::vector<std::shared_ptr<rankingDataMC>> shopList_;
    std::size_t rowCount_ = 0;
    std::shared_ptr<rankingDataMC> player_;
    std::shared_ptr<MyScroll> scroller_;
    std::int32_t rankBefore_ = 0;
    std::int32_t newRank_ = 0;
    std::int32_t fps_ = 24;
    std::int32_t moveMax_ = 0;
    double travelled_ = 0;
    double startOffset_ = 0;
    int phase_ = 0;
    int grown_ = 0;
    int shrunk_ = 0;
    bool arrived_ = false;
};

} // namespace game
