#pragma once
// The numbers behind the day result's rank panel and ranking list: the rank's text, its star
// tag, the places still to climb to the next tag, where the class marker stands, and how far
// the player's row climbs.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class RankPanel {
public:
    static constexpr std::int32_t RANKING_MAX = 1030;
    static constexpr std::string_view OUT_OF_RANKING = "ランク外";

    // The number with its "位" (set larger by the caller), or "ランク外" before the first result.
    static std::string rankText(std::int32_t rank);
    // 1..10 by rank band (1, 2, 3, 10, 50, 100, 300, 600, 800, 1000); 0 past 1000.
    static std::int32_t rankStarAnimSet(std::int32_t rank);
    // The rank minus the worst rank of the next better tag (the rank itself past 1000).
    static std::int32_t rankStarGgetNum(std::int32_t rank);
    // Which graph the marker stands on: the day result's panel or the ranking list's graph.
    enum class BarGraph { ResultPanel, RankingList };
    // The marker's y for class c (1..10, anything else reads 1), its border rank b and the rank r:
    // the class's base less the truncated lift (b - r) x the class's factor.
    static double rankBarPos(std::int32_t shopClass, std::int32_t border, std::int32_t rank,
                             BarGraph graph = BarGraph::ResultPanel);
    // The label the star clip plays or stops on for class c: "RANK_" + (11 - c).
    static std::string starLabel(std::int32_t shopClass);
    // The player's row's climb in px for a list step of `step` px.
    static std::int32_t moveMax(std::int32_t rankBefore, std::int32_t newRank, double step);
};

} // namespace game
