#pragma once
// The start card between the enemy list and the fight: the chosen enemy's row, a danger mark
// when it is 20 or more levels above the cat, a start button and a close button (dimmed and dead
// in the battle tutorial, which cannot be declined).
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class EnemyList;

class BattleStartPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "BattleStartPop";
    static constexpr std::int32_t BUTTON_START = 1;
    static constexpr std::int32_t DANGER_GAP = 20;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;

    BattleStartPop();

    void popOpen();
    void popClose() { closeCommon(); }
    void play_loop() override;

    std::int32_t battleStart = 0;
    bool popCloseEndFlg = false;

    const std::shared_ptr<EnemyList>& enemyRow() const { return enemyData_; }
    const std::shared_ptr<rt::Clip>& dangerMark() const { return dangerUI_; }
    const std::shared_ptr<rt::Clip>& startButton() const { return start_; }
    const std::shared_ptr<rt::Clip>& closeButtonClip() const { return close_; }

private:
    std::shared_ptr<EnemyList> enemyData_;
    std::shared_ptr<rt::Clip> dangerUI_, start_, close_;
    std::int32_t tutorialflg = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
