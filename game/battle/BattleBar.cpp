/*
 * Sweeps the cat bar by tween between turn_ and -turn_ and grades its position against the enemy
 * bar. barParameterSet has to run first, as it fills the bars and derives the turning points;
 * play_loop then moves the bar and refreshes the critical mark, which getHitStatus reads.
 */
#include "game/battle/BattleBar.h"

#include <cmath>

#include "game/battle/BattleParts.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

namespace {

// The picture `name` scaled in width and centred in the holder.
void fill(const std::shared_ptr<rt::Container>& holder, const std::string& name, double widthScale) {
    auto node = battle_parts::preparePicture(holder);
    Main* m = battle_parts::root();
    if (!node || !m || !m->bitmapDataMaster) return;
    auto picture = BitmapDataMaster::resizeBitmap(m->bitmapDataMaster->getGameBmp(name), widthScale, 1);
    node->setPicture(picture);
    if (picture) node->setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
}

} // namespace

BattleBar::BattleBar() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    whiteBar_ = battle_parts::require<rt::Container>(this, "mc_whiteBar", CLASS_NAME);
    catBar_ = battle_parts::require<rt::Container>(this, "mc_catAttakBar", CLASS_NAME);
    enemyBar_ = battle_parts::require<rt::Container>(this, "mc_enemyAttakBar", CLASS_NAME);
    criticalBar_ = battle_parts::require<rt::Container>(this, "mc_criticalBar", CLASS_NAME);
    catTween_.setTraceOutPutFlg(false);
    enemyTween_.setTraceOutPutFlg(false);
}

// The pictures go in first because the turning point depends on the filled cat bar's width. A
// track of 300 and a bar of 20 give 150 - 10 - 1 = 139, and at 24 fps a sweep of trunc(17.375) =
// 17.
void BattleBar::barParameterSet() {
    fill(catBar_, "blueBar", 0.1);
    fill(enemyBar_, "redBar", 0.2);
    fill(criticalBar_, "yellowBar", 0.1);
    if (!whiteBar_ || !catBar_) return;
    turn_ = whiteBar_->width() / 2 - catBar_->width() / 2 - 1;
    Main* m = battle_parts::root();
    const double fps = m ? m->fps : 24;
    frames_ = std::trunc(turn_ * 3 / fps);
    catBar_->setX(turn_);
    sendTo(-turn_);
}

void BattleBar::sendTo(double x) {
    if (catBar_) catTween_.setMoveGradually(catBar_, x, catBar_->y(), frames_);
}

void BattleBar::play_loop() {
    catTween_.play_loop();
    enemyTween_.play_loop();
    if (!catBar_ || !enemyBar_ || !criticalBar_) return;
    // The mark follows after the tween step, so it is judged at the bar's new place. Edges count
    // as inside: against an enemy bar from -30 to 30, a cat bar from 10 to 30 is critical, one
    // from 11 to 31 only touches.
    criticalBar_->setX(catBar_->x());
    const rt::Rect cat = catBar_->bounds(this), enemy = enemyBar_->bounds(this);
    criticalBar_->setVisible(cat.x >= enemy.x && cat.x + cat.width <= enemy.x + enemy.width);
    if (!catTween_.isMove()) sendTo(catBar_->x() > 0 ? -turn_ : turn_);
}

std::int32_t BattleBar::getHitStatus() const {
    if (criticalBar_ && criticalBar_->visible()) return 3;
    if (!catBar_ || !enemyBar_) return 1;
    const rt::Rect cat = catBar_->bounds(this), enemy = enemyBar_->bounds(this);
    const bool touch = cat.x <= enemy.x + enemy.width && enemy.x <= cat.x + cat.width;
    return touch ? 2 : 1;
}

void BattleBar::isStop() { catTween_.moveAllStop(); }

void BattleBar::isDelay() { catTween_.setDelaySeconds(0.5); }

} // namespace game
