#pragma once
// The enemy list of the chosen area: ten rows in a drag scroller, a back button to the map and,
// during the battle tutorial, an overlay with one guided row that takes every other touch. A row
// counts as chosen only by a tap: the scroller still, the finger moved under 30 px and lifted
// within 500 ms. The scroll position stays between openings until ScrollReset.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/BasePop.h"
#include "game/util/ListTouch.h"

namespace rt {
class TextField;
}

namespace game {

class EnemyList;
class MyScroll;

class EnemyListPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "EnemyListPop";
    static constexpr double MOVE_LENGTH = 30;
    static constexpr double TIME_LENGTH = 500;
    static constexpr std::int32_t BUTTON_MOVE_MAP = 100;
    static constexpr std::int32_t BUTTON_TUTORIAL = 102;
    static constexpr std::int32_t BUTTON_TUTORIALCLOSE = 103;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr double ROW_HALF_PITCH = 86;
    static constexpr double ROW_STEP = 187;

    EnemyListPop();
    ~EnemyListPop() override;

    void popOpen();
    void popClose();
    void play_loop() override;
    void openEnd() override;
    void enemyListRefresh();
    void ScrollReset();
    void DebugEnemySelect(std::int32_t mapNo, const std::vector<std::int32_t>& highPriorityEnemyIds,
                          std::int32_t targetLevelDiffUpper = 0);

    std::int32_t selectEnemy = 0;
    std::int32_t notifyParentMap = 0;

    // --- what tests read ---------------------------------------------------------------------
    // Rows 1 to 10; none before the first opening.
    std::shared_ptr<EnemyList> row(std::int32_t i) const;
    const std::shared_ptr<EnemyList>& guidedRow() const { return tutorialButton_; }
    const std::shared_ptr<rt::Clip>& tutorialOverlay() const { return tutorial_; }
    const std::shared_ptr<rt::Clip>& backButton() const { return mapMoveButton_; }
    const std::shared_ptr<rt::Clip>& tapHint() const { return tapUI_; }
    const std::shared_ptr<rt::TextField>& titleText() const { return titleText_; }
    const std::shared_ptr<MyScroll>& scroller() const { return scroll_; }
    const std::shared_ptr<rt::Container>& content() const { return container_; }

private:
    void buildRows();

    std::shared_ptr<rt::Container> container_, topSpacer_, bottomSpacer_;
    std::shared_ptr<rt::Node> mask_;
    std::shared_ptr<rt::Clip> mapMoveButton_, popNameUI_, nekoUI_, tutorial_, tapUI_;
    std::shared_ptr<rt::TextField> titleText_;
    std::shared_ptr<EnemyList> tutorialButton_;
    std::array<std::shared_ptr<EnemyList>, 11> rows_;
    std::shared_ptr<MyScroll> scroll_;
    std::int32_t tutorialflg = 0;
    ListTouch touch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
