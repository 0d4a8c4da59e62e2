/*
 * Runs the entrance as a timeline with stops, steered by taps on the whole clip. The constructor
 * hooks up the stops, the sound and the tap listener; Init fills in the chosen enemy and decides
 * whether a skip is allowed. play_loop shows the start prompt once the entrance has arrived, and
 * that prompt's visibility is what lets tapped start the exit.
 */
#include "game/battle/BattleCutInPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

BattleCutInPop::BattleCutInPop() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    enemy_ = battle_parts::require<rt::Container>(this, "mc_enemy", CLASS_NAME);
    startButton_ = battle_parts::require<rt::Clip>(this, "mc_startButton", CLASS_NAME);
    skipUI_ = battle_parts::require<rt::Clip>(this, "mc_SkipUI", CLASS_NAME);
    for (const char* label : {"CUT_IN_START", "CUT_IN_START_END", "CUT_IN_CLOSE", "CUT_IN_CLOSE_END"})
        if (frameOfLabel(label) == 0) Log::logError(CLASS_NAME, std::string("BattleCutInPop() @ no label \"") + label + "\"");
    // The stops and the sound are tied to fixed frame numbers, so a shorter timeline gets none of
    // them and only a log entry.
    if (frameCount() >= CLOSE_END_FRAME) {
        for (const int f : {WAIT_FRAME, START_END_FRAME, CLOSE_END_FRAME}) onFrame(f, [this] { stop(); });
        onFrame(SOUND_FRAME, [] { battle_parts::playSE(std::string(SOUND)); });
    } else {
        Log::logError(CLASS_NAME, "BattleCutInPop() @ fewer than 120 frames");
    }
    battle_parts::preparePicture(enemy_);
    Main* m = battle_parts::root();
    const double correction = m && m->pro ? m->pro->dispCorrectionY : 0;
    if (startButton_) {
        startButton_->setY(startButton_->y() + correction / 2);
        startButton_->setVisible(false);
    }
    if (skipUI_) skipUI_->setVisible(false);
    setChildrenInputEnabled(false);
    if (m && m->myClickManager) {
        // The listener captures this, so it checks alive_ first: the token expires with the clip,
        // and a later call does nothing.
        std::weak_ptr<bool> alive = alive_;
        const auto self = battle_parts::handleOf(this, alive_);
        m->myClickManager->addEventListenerDown(self, [this, alive](rt::Event&) {
            if (!alive.expired()) tapped();
        });
        m->myClickManager->setDownMeido(self, 0);
    }
}

void BattleCutInPop::Init() {
    Main* m = battle_parts::root();
    if (!m || !m->pro || !m->dataTable || !m->saveDataManager) return;
    const std::int32_t enemy = m->pro->selectBattleEnemy;
    const auto picture = battle_parts::showPicture(enemy_, "enemy_" + std::to_string(m->dataTable->getEnemySaveKanriNo(enemy)),
                                                   battle_parts::Place::TopCentre, PICTURE_MAX);
    Scale = picture ? picture->scaleX() : 1;
    // Read before the next call marks the enemy as met; the other way round, even a first entrance
    // could be skipped.
    skipFlg = m->saveDataManager->isEncounteredEnemy(enemy);
    m->saveDataManager->newEnemyFlgFalse(enemy);
    if (skipFlg && skipUI_) {
        skipUI_->setVisible(true);
        skipUI_->playFrom(2);
    }
    if (startButton_) startButton_->setVisible(false);
}

void BattleCutInPop::play_loop() {
    if (frameLabel() == "CUT_IN_START_END" && startButton_) startButton_->setVisible(true);
}

void BattleCutInPop::tapped() {
    // During the entrance this tap only jumps to the prompt, which play_loop shows later, so
    // closing takes a second tap. If the prompt already shows, one tap does both. Hiding it
    // afterwards keeps further taps from restarting the exit.
    if (skipFlg) {
        stopAt("CUT_IN_START_END");
        if (skipUI_) skipUI_->stopAt("ANIM_END");
        skipFlg = false;
    }
    if (startButton_ && startButton_->visible()) {
        playFrom("CUT_IN_CLOSE");
        startButton_->setVisible(false);
    }
}

} // namespace game
