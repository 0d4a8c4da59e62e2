/*
 * Shows the chosen enemy before a fight and lets the player start or decline. popOpen reads the
 * choice from Pro, so selectBattleEnemy and BattleEnemyLevel must be set before it is called.
 * Listeners leave a code in buttonFlg, which play_loop handles on its next call. A start is
 * reported in two steps: battleStart at once, and popCloseEndFlg when the stored callback runs.
 */
#include "game/battle/BattleStartPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/battle/EnemyList.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/Tutility.h"

namespace game {

namespace {
constexpr double kDimmed = -0.5;
}

BattleStartPop::BattleStartPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    enemyData_ = battle_parts::require<EnemyList>(d, "mc_enemyData", CLASS_NAME);
    dangerUI_ = battle_parts::require<rt::Clip>(d, "mc_dangerUI", CLASS_NAME);
    start_ = battle_parts::require<rt::Clip>(d, "mc_start", CLASS_NAME);
    close_ = battle_parts::require<rt::Clip>(d, "mc_close", CLASS_NAME);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("BattleStartPop() @ fewer than 18 frames");
    }
    // The row is for display here; with input off, it cannot take taps as it does in the enemy
    // list.
    Tutility::toEnabled(enemyData_, false);
    // Leaves the start button itself, not its inner parts, as the target of a press.
    if (start_) start_->setChildrenInputEnabled(false);
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    if (start_) {
        m->buttonManager->addEventListenerDownUp(start_, [this, alive](rt::Event&) {
            if (!alive.expired()) buttonFlg = BUTTON_START;
        }, 0.9);
    }
    if (close_) addCloseButton(close_, closeHandler(), 0.9);
}

void BattleStartPop::popOpen() {
    openCommon();
    Main* m = battle_parts::root();
    if (!m || !m->pro || !m->saveDataManager) return;
    if (enemyData_) {
        enemyData_->_init();
        enemyData_->_reload(m->pro->selectBattleEnemy, m->pro->BattleEnemyLevel);
    }
    tutorialflg = m->saveDataManager->battleTutorialFlg();
    meidoChange(close_, tutorialflg != 0 ? kDimmed : 0);
    Tutility::toEnabled(close_, tutorialflg == 0);
    // The gap itself counts: against a level 45 enemy the mark shows for a cat of level 25 (gap
    // 20) but not for one of level 26 (gap 19).
    if (dangerUI_)
        dangerUI_->setVisible(m->pro->BattleEnemyLevel - m->saveDataManager->getCatLevel() >= DANGER_GAP);
}

void BattleStartPop::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (code == BUTTON_CLOSE) {
        // A callback left by an earlier start would start the cut-in.
        delateCallBackFunction();
        closeCommon();
    } else if (code == BUTTON_START) {
        std::weak_ptr<bool> alive = alive_;
        // Only stored here, so popCloseEndFlg stays as it is until the callback is run. The
        // weak_ptr guards against the card being gone by then.
        setCallBackFunction([this, alive] {
            if (!alive.expired()) popCloseEndFlg = true;
        });
        battleStart = 1;
    }
}

} // namespace game
