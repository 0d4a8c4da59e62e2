#pragma once
// The victory pop-up of the hunt. Its opening books the whole win into the save model and
// stores the battle save group at once: the knock-down, the drop and its new mark, the
// experience and the cat's new level. It then waits for the cat level bar, reveals the result
// and offers the way back to the shop or to the enemy list. The battle tutorial's win is fixed
// (six of the drop, the first level's experience) and offers only the shop.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class BattleResultWin : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "BattleResultWin";
    static constexpr std::int32_t BUTTON_MOVE_MAIN = 1;
    static constexpr std::int32_t BUTTON_MOVE_LIST = 3;
    static constexpr int OPEN_END_FRAME = 24;
    static constexpr int FRAME_END_FRAME = 40;
    static constexpr double TUTORIAL_SHOP_BUTTON_X = 320;

    BattleResultWin();

    void popOpen();
    void play_loop() override;
    void TextSet();
    void nekoLevelAnimFlg(std::int32_t _flg) { nekoLevelFlg = _flg; }
    void popClose();
    void openEnd() override;
    std::int32_t calcDropItem() const;
    std::int32_t calcExp() const;
    // A win booked without any display or store (the balance debugger's).
    void DebugEnemySelect();

    // The level reached with these points from `level` (the table's thresholds, up to 130).
    static std::int32_t levelFor(std::int32_t level, std::int32_t points);

    std::int32_t notifyParentMove() const { return notifyParentMove_; }
    void setNotifyParentMove(std::int32_t v) { notifyParentMove_ = v; }
    std::int32_t tutorialAnimEnd = 0;
    std::int32_t nekoLevelFlg = 0;

    // --- what tests read ---------------------------------------------------------------------
    bool newItem() const { return newItemFlg_; }
    bool isTutorialLook() const { return tutorialflg != 0; }
    const std::shared_ptr<rt::Clip>& resultPanel() const { return itemList_; }
    const std::shared_ptr<rt::Clip>& shopButton() const { return mainButton_; }
    const std::shared_ptr<rt::Clip>& listButton() const { return listButton_; }
    const std::shared_ptr<rt::Clip>& guide() const { return guide_; }
    const std::shared_ptr<rt::Clip>& newBadge() const { return newBadge_; }
    const std::shared_ptr<rt::Clip>& adDummy() const { return adDummy_; }
    const std::shared_ptr<rt::TextField>& itemText() const { return itemText_; }
    const std::shared_ptr<rt::TextField>& countText() const { return countText_; }
    const std::shared_ptr<rt::TextField>& remarkText() const { return nekoText_; }

private:
    void bookLevel();
    void setButtonsUsable(bool on);

    std::shared_ptr<rt::Clip> itemList_, mainButton_, listButton_, guide_, newBadge_, adDummy_;
    std::shared_ptr<rt::Container> categoryIcon_, mapNameHolder_;
    std::shared_ptr<rt::TextField> itemText_, countText_, nekoText_;
    std::int32_t notifyParentMove_ = 0;
    bool newItemFlg_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
