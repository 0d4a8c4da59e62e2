/*
 * Turns a rank or shop class into what the result screens show, using fixed tables and no stored
 * state. One border table drives both the star tag and the places left to the next tag, so those
 * two agree. Marker heights come from a separate pair of tables, one per graph.
 */
#include "game/business/RankPanel.h"

#include <array>
#include <cmath>

namespace game {
namespace {

// The worst rank of each star tag 1..10.
constexpr std::array<std::int32_t, 11> kTagBorder = {0, 1, 2, 3, 10, 50, 100, 300, 600, 800, 1000};

// A smaller y is a better position; a factor of 0 keeps the marker at its base whatever the rank.
struct Marker {
    double base;
    double factor;
};
// By class 1..10.
constexpr std::array<Marker, 11> kMarker = {{{227, 0.265},
                                             {227, 0.265},
                                             {174, 0.26},
                                             {122, 0.1733},
                                             {70, 0.265},
                                             {17, 0.92},
                                             {-29, 1.15},
                                             {-75, 4.85714},
                                             {-109, 0},
                                             {-143, 0},
                                             {-175, 0}}};
constexpr std::array<Marker, 11> kListMarker = {{{205, 0.2},
                                                 {205, 0.2},
                                                 {165, 0.2},
                                                 {125, 0.13},
                                                 {86, 0.2},
                                                 {46, 0.7},
                                                 {11, 0.875},
                                                 {-24, 3.71428},
                                                 {-50, 0},
                                                 {-76, 0},
                                                 {-100, 0}}};

} // namespace

std::string RankPanel::rankText(std::int32_t rank) {
    // Only exactly 1030 reads as unranked; 1001 to 1029 still print as numbers, though they get
    // star tag 0.
    if (rank == RANKING_MAX) return std::string(OUT_OF_RANKING);
    return std::to_string(rank) + "位";
}

std::int32_t RankPanel::rankStarAnimSet(std::int32_t rank) {
    // The borders must stay ascending, because the first one that fits wins.
    for (std::int32_t tag = 1; tag <= 10; ++tag)
        if (rank <= kTagBorder[static_cast<std::size_t>(tag)]) return tag;
    return 0;
}

std::int32_t RankPanel::rankStarGgetNum(std::int32_t rank) {
    const std::int32_t tag = rankStarAnimSet(rank);
    if (tag == 0) return rank;
    // Tag 1 has no better tag, so rank 1 leaves 0 places; the general line would give 1.
    if (tag == 1) return rank - 1;
    // Rank 57 has tag 6, and the border of tag 5 is 50, so 7 places remain.
    return rank - kTagBorder[static_cast<std::size_t>(tag - 1)];
}

double RankPanel::rankBarPos(std::int32_t shopClass, std::int32_t border, std::int32_t rank, BarGraph graph) {
    const auto& table = graph == BarGraph::RankingList ? kListMarker : kMarker;
    const Marker& m = table[shopClass >= 1 && shopClass <= 10 ? static_cast<std::size_t>(shopClass) : 1];
    // Class 4 on the result panel with border 50 and rank 40: 10 x 0.265 = 2.65, cut to 2, so y is
    // 68.
    return m.base - std::trunc((border - rank) * m.factor);
}

std::string RankPanel::starLabel(std::int32_t shopClass) { return "RANK_" + std::to_string(11 - shopClass); }

std::int32_t RankPanel::moveMax(std::int32_t rankBefore, std::int32_t newRank, double step) {
    // The fraction is dropped: 12 to 9 at 30.5 px gives 91. A worse new rank gives a negative
    // distance.
    return static_cast<std::int32_t>((rankBefore - newRank) * step);
}

} // namespace game
