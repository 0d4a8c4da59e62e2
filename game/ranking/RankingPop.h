#pragma once
// The ranking list: a graph face (rank, class stars and title, the class marker, story progress,
// the rank that unlocks the next main story) and a list face with all 1000 places, the player's
// shop slipped in among the rivals at its own rank. The owner polls closeFlg.
//
// Children, inside `mc_dialog`: `text_Ranking`, `mc_star1`..`mc_star10`, `text_syougou`,
// `text_storyName`, `text_nextStoryRanking`, `mc_kaihou`, `mc_rankinngALL` (`mc_rankGraph`,
// `mc_rankBar`), `mc_scrollRanking` (`ranking_mask`, `testContainer` with `mc_top`,
// `mc_bottom` and `dummy`, and its own `mc_CloseButton`), `mc_CloseButton`, `mc_popChange`,
// `mc_Footer`.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/BasePop.h"
#include "runtime/display/TextStyle.h"

namespace rt {
class Clip;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class MyScroll;
class rankingDataMC;

class RankingPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "RankingPop";
    static constexpr std::int32_t BUTTON_CHANGE = 1;
    static constexpr std::int32_t ROWS = 1000;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr double RANK_SUFFIX_SIZE = 57;

    RankingPop();

    // Fills both faces from the save and the data files and opens on the graph face; the
    // filling also runs while it is shown.
    void popOpen();
    void play_loop() override;
    void remove() override;

    std::int32_t closeFlg = 0;

    bool listShown() const;
    const std::shared_ptr<rt::Clip>& bar() const { return bar_; }
    const std::shared_ptr<rt::Clip>& closeButtonClip() const { return close_; }
    const std::shared_ptr<rt::Clip>& changeButton() const { return change_; }
    const std::shared_ptr<rt::Clip>& backButton() const { return listBack_; }
    const std::array<std::shared_ptr<rt::PictureNode>, 10>& stars() const { return stars_; }
    const std::vector<std::shared_ptr<rankingDataMC>>& rows() const { return rows_; }
    const std::shared_ptr<MyScroll>& scroller() const { return scroll_; }
    const std::shared_ptr<rt::Container>& list() const { return container_; }
    const std::shared_ptr<rt::Node>& window() const { return mask_; }

private:
    void buildList(std::int32_t rank);
    // Top, then the player's row centred in the window (or the end for the last two places).
    void placeList(std::int32_t rank);
    void showList(bool on);

    std::shared_ptr<rt::TextField> rankText_, syougou_, storyName_, nextStory_;
    std::array<std::shared_ptr<rt::PictureNode>, 10> stars_{};
    std::shared_ptr<rt::Clip> graph_, bar_, listFace_, close_, change_, listBack_;
    std::shared_ptr<rt::Container> graphGroup_;
    std::shared_ptr<rt::Container> container_;
    std::shared_ptr<rt::Node> mask_, top_, bottom_;
    std::vector<std::shared_ptr<rankingDataMC>> rows_;
    std::shared_ptr<MyScroll> scroll_;
    std::int32_t rank_ = 0;
    // Shared by every text: what one use sets stays for the next.
    rt::TextStyle format_;
    // Lives and dies with the pop: the buttons' handlers check it.
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

} // namespace game
