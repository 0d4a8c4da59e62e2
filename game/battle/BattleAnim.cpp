/*
 * Drives the fight's figures, one step per call of anim_Loop. While attackFlg_ is set, a tick only
 * advances lunge_ and places both figures from that shared counter; otherwise it follows the
 * reward clip, steps the tweens and sways the resting figures. The set methods only start or pose
 * something, and the ticks carry it on. Sway and lunge start from catHome_ and enemyHome_, which
 * Init records, so Init has to run before the first tick.
 */
#include "game/battle/BattleAnim.h"

#include <cmath>
#include <string>

#include "game/battle/BattleParts.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "runtime/display/PictureNode.h"

namespace game {

namespace {

constexpr double kSwayReach = 20;
constexpr double kSwayHop = 10;
constexpr double kLungeHop = 60;
// lunge_ counts from 1: ticks 1 to 10 approach, 11 is the clash, 12 to 21 return and 22 ends the
// lunge. These follow LUNGE_HALF, but the 5 in the return hops is written out and has to change
// with it.
constexpr int kLungeClash = BattleAnim::LUNGE_HALF + 1;
constexpr int kLungeEnd = 2 * BattleAnim::LUNGE_HALF + 2;

AnimHost quietHost() { return AnimHost{}; }

} // namespace

BattleAnim::BattleAnim() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}), catTween_(quietHost()), enemyTween_(quietHost()) {
    haikei_ = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    startEffect_ = battle_parts::require<rt::Clip>(this, "mc_battleStartEffect", CLASS_NAME);
    collision_ = battle_parts::require<rt::Clip>(this, "mc_collisionEffect", CLASS_NAME);
    attackEffect_ = battle_parts::require<rt::Clip>(this, "mc_AttackEffect", CLASS_NAME);
    attackEffectAnim_ = battle_parts::require<rt::Container>(attackEffect_.get(), "mc_attackEffectAnim", CLASS_NAME);
    nekoBattle_ = battle_parts::require<rt::Clip>(this, "mc_nekoBattle", CLASS_NAME);
    nekoWin_ = battle_parts::require<rt::Clip>(this, "mc_nekoWin", CLASS_NAME);
    nekoLose_ = battle_parts::require<rt::Clip>(this, "mc_nekoLose", CLASS_NAME);
    rewardAnim_ = battle_parts::require<rt::Clip>(this, "mc_nekoRewardAnim", CLASS_NAME);
    enemy_ = battle_parts::require<rt::Clip>(this, "mc_enemy", CLASS_NAME);
    std::size_t item = 0;
    // Drop clip k holds k items, 1 + 2 + 3 + 4 = DROP_ITEM_MAX. item runs on across the clips, so
    // clip 3 fills slots 3 to 5 and clip 4 slots 6 to 9.
    for (int k = 1; k <= 4; ++k) {
        auto& drop = drops_[static_cast<std::size_t>(k - 1)];
        drop = battle_parts::require<rt::Clip>(this, "mc_dropItemAnim" + std::to_string(k), CLASS_NAME);
        for (int i = 1; i <= k && item < dropItems_.size(); ++i, ++item)
            dropItems_[item] = battle_parts::require<rt::Container>(drop.get(), "mc_dropItem" + std::to_string(i), CLASS_NAME);
    }
    for (const auto& holder : {haikei_, attackEffectAnim_, std::static_pointer_cast<rt::Container>(enemy_)})
        battle_parts::preparePicture(holder);
    for (const auto& holder : dropItems_) battle_parts::preparePicture(holder);
    for (const auto& hidden : {startEffect_, collision_, attackEffect_, nekoWin_, nekoLose_})
        if (hidden) hidden->setVisible(false);
    catTween_.setTraceOutPutFlg(false);
    enemyTween_.setTraceOutPutFlg(false);
    resetMotion(cat_, LUNGE_HALF, LUNGE_HALF / 2);
    resetMotion(monster_, 16, 8);
}

void BattleAnim::resetMotion(Motion& m, int half, int hop) const {
    m.count = 0;
    m.back = false;
    m.half = half;
    m.hop = hop;
}

void BattleAnim::hideAndRewind(const std::shared_ptr<rt::Clip>& clip) const {
    if (!clip) return;
    clip->setVisible(false);
    clip->stopAt(1);
}

void BattleAnim::showEnemyPicture(bool lose) {
    Main* m = battle_parts::root();
    if (!m || !m->pro || !m->dataTable) return;
    const std::int32_t no = m->dataTable->getEnemySaveKanriNo(m->pro->selectBattleEnemy);
    battle_parts::showPicture(enemy_, "enemy_" + std::to_string(no) + (lose ? "_Lose" : ""),
                              battle_parts::Place::BottomCentre);
}

void BattleAnim::Init(bool flg) {
    if (flg) {
        if (nekoBattle_) nekoBattle_->setVisible(true);
        hideAndRewind(nekoWin_);
        hideAndRewind(nekoLose_);
        for (const auto& drop : drops_) hideAndRewind(drop);
        enemyLoseFlg_ = false;
    }
    Main* m = battle_parts::root();
    if (m && m->pro && m->dataTable) {
        battle_parts::showPicture(haikei_, "battlehaikei_" + std::to_string(m->dataTable->getMapNo(m->pro->selectMap)));
        const std::string item = "item_" + std::to_string(m->dataTable->getEnemyDropItemTag(m->pro->selectBattleEnemy));
        for (const auto& holder : dropItems_) battle_parts::showPicture(holder, item);
    }
    hideAndRewind(attackEffect_);
    hideAndRewind(rewardAnim_);
    hideAndRewind(collision_);
    showEnemyPicture(false);
    if (nekoBattle_ && enemy_) {
        // A home of (0, 0) means not recorded yet. The first call has to find the figures where
        // the stage laid them out; a sway before it would already have moved them around the
        // origin.
        if (catHome_.x == 0 && catHome_.y == 0) catHome_ = {nekoBattle_->x(), nekoBattle_->y()};
        if (enemyHome_.x == 0 && enemyHome_.y == 0) enemyHome_ = {enemy_->x(), enemy_->y()};
        nekoBattle_->setPosition(catHome_.x, catHome_.y);
        enemy_->setPosition(enemyHome_.x, enemyHome_.y);
    }
    if (enemy_) enemy_->setRotation(0);
}

// The collision, reward and drop clips are not asked, nor is attackFlg_: a lunge counts only
// through the attack effect started with it.
bool BattleAnim::isAnim() const {
    for (const auto& clip : {attackEffect_, nekoBattle_, nekoWin_, nekoLose_, startEffect_})
        if (clip && clip->isPlaying()) return true;
    return catTween_.isMove() || enemyTween_.isMove();
}

void BattleAnim::anim_Loop() {
    // The early return holds back tweens, sway and the hiding of a finished effect until the lunge
    // is over. The flag is read once, so on the tick where the cat's step clears it the monster
    // still gets its last step.
    if (attackFlg_) {
        ++lunge_;
        setCatAttackAnim();
        setEnemyAttackAnim();
        return;
    }
    if (rewardAnim_) {
        if (rewardAnim_->frameLabel() == "CHANGE_NEKO_IMAGE") {
            if (nekoBattle_) nekoBattle_->setVisible(true);
            if (nekoLose_) nekoLose_->setVisible(false);
        } else if (rewardAnim_->frameLabel() == "ANIM_END") {
            // Init also rewinds the reward clip, taking it off this label; otherwise the reset
            // could repeat on every tick.
            Init(true);
        }
    }
    animHelperLoop();
    if (attackEffect_ && attackEffect_->frameLabel() == "ANIM_END") attackEffect_->setVisible(false);
}

bool BattleAnim::animHelperLoop() {
    catTween_.play_loop();
    enemyTween_.play_loop();
    // Neither figure sways while either tween moves. A beaten monster gets no sway afterwards
    // either, so it stays down until Init(true) clears the flag.
    if (catTween_.isMove() || enemyTween_.isMove()) return true;
    setCatStandAnim();
    if (!enemyLoseFlg_) setEnemyStandAnim();
    return false;
}

// A cat at home x 200 with half 10 and direction -1 reaches x 190 and the top of its hop at count
// 5, and x 180 at count 10. After the turning tick it comes back from 182 to 200.
void BattleAnim::sway(rt::Node& figure, Motion& m, rt::Vec2 home, double direction) const {
    if (m.count >= m.half) {
        // The turning tick: nothing moves.
        m.count = 0;
        m.back = !m.back;
        return;
    }
    ++m.count;
    const double share = static_cast<double>(m.count) / m.half;
    figure.setX(home.x + direction * kSwayReach * (m.back ? 1 - share : share));
    // The hop is a parabola peaking at count == hop. The last tick of a half keeps the height
    // before it, 3.6 for the cat.
    if (m.count <= m.half - 1) {
        const double t = (static_cast<double>(m.count) - m.hop) / m.hop;
        m.lastHeight = kSwayHop * (1 - t * t);
    }
    figure.setY(home.y - m.lastHeight);
}

void BattleAnim::setCatStandAnim() {
    if (nekoBattle_) sway(*nekoBattle_, cat_, catHome_, -1);
}

void BattleAnim::setEnemyStandAnim() {
    if (enemy_) sway(*enemy_, monster_, enemyHome_, 1);
}

void BattleAnim::setCatAttackAnim() {
    if (!nekoBattle_) return;
    const double w = nekoBattle_->width();
    const double hx = catHome_.x;
    if (lunge_ <= LUNGE_HALF) {
        const double n = lunge_ / static_cast<double>(LUNGE_HALF);
        // Squaring n makes the approach speed up: from home x 200 with width 100, tick 5 gives
        // 162.5 and tick 10 gives 50, which is w / 2.
        nekoBattle_->setX(hx - (hx - w / 2) * n * n);
        if (lunge_ == 1 && rewardAnim_ && rewardAnim_->visible()) hideAndRewind(rewardAnim_);
    } else if (lunge_ == kLungeClash) {
        nekoBattle_->setX(w / 2);
        if (collision_) {
            collision_->setVisible(true);
            collision_->playFrom(1);
        }
        // Grade 1 shows the heavy damage pose from the clash to the lunge's end. The remembered
        // frame then returns, replacing any pose setCatDamage set in between.
        if (attackType_ == 1) {
            catFrameMemory_ = nekoBattle_->frame();
            nekoBattle_->stopAt(NEKO_DAMAGE_HEAVY);
        }
    } else if (lunge_ < kLungeEnd) {
        const int n = lunge_ - kLungeClash;
        nekoBattle_->setX(w / 2 + (hx - w / 2) * n / LUNGE_HALF);
        if (n <= LUNGE_HALF - 1) {
            // The hop lifts the cat 21.6 at n 1, the full 60 at n 5 and 21.6 again at n 9, while x
            // returns evenly.
            const double t = (n - 5) / 5.0;
            nekoBattle_->setY(catHome_.y - kLungeHop * (1 - t * t));
        }
    } else {
        nekoBattle_->setX(hx);
        resetMotion(cat_, LUNGE_HALF, LUNGE_HALF / 2);
        attackFlg_ = false;
        if (attackType_ == 1) nekoBattle_->stopAt(catFrameMemory_);
    }
}

void BattleAnim::setEnemyAttackAnim() {
    if (!enemy_) return;
    const double w = enemy_->width();
    const double hx = enemyHome_.x;
    const int tick = lunge_;
    if (tick <= LUNGE_HALF) {
        const double n = tick / static_cast<double>(LUNGE_HALF);
        // The cat's formula mirrored for a negative home: from -200 with width 100, tick 5 gives
        // -162.5 and tick 10 gives -50.
        enemy_->setX(hx - (hx + w / 2) * n * n);
    } else if (tick == kLungeClash) {
        enemy_->setX(-w / 2);
        // Grade 4 shows the beaten picture only until the lunge ends; enemyLoseFlg_ stays as it
        // is, so the sway can resume.
        if (attackType_ == 4) showEnemyPicture(true);
    } else if (tick < kLungeEnd) {
        const int n = tick - kLungeClash;
        enemy_->setX(-w / 2 + (hx + w / 2) * n / LUNGE_HALF);
        if (n <= LUNGE_HALF - 1) {
            const double t = (n - 5) / 5.0;
            enemy_->setY(enemyHome_.y - kLungeHop * (1 - t * t));
        }
    } else {
        enemy_->setX(hx);
        resetMotion(monster_, 16, 8);
        if (attackType_ == 4) showEnemyPicture(false);
    }
}

void BattleAnim::setBattleStartAnim() {
    if (!startEffect_) return;
    startEffect_->setVisible(true);
    startEffect_->playFrom("BATTLE_START_ANIM");
}

void BattleAnim::setAttackUIEffect(std::int32_t type) {
    if (attackEffect_) {
        attackEffect_->setVisible(true);
        battle_parts::showPicture(attackEffectAnim_, "attackEffect_" + std::to_string(type));
        attackEffect_->playFrom("ANIM_START");
    }
    resetMotion(cat_, LUNGE_HALF, LUNGE_HALF / 2);
    resetMotion(monster_, LUNGE_HALF, LUNGE_HALF / 2);
    // Starts at 0 because anim_Loop adds one before it places the figures.
    lunge_ = 0;
    attackFlg_ = true;
    attackType_ = type;
    static constexpr const char* kSounds[] = {"", "SE_MISS", "SE_NICE", "SE_GREAT", "SE_CRITICAL"};
    if (type >= 1 && type <= 4) battle_parts::playSE(kSounds[type]);
}

void BattleAnim::setCatDamage(std::int32_t nowHP) {
    Main* m = battle_parts::root();
    if (!nekoBattle_ || !m || !m->dataTable || !m->saveDataManager) return;
    const double full = m->dataTable->getCatHp(m->saveDataManager->getCatLevel());
    if (!(full > 0)) {
        Log::logError(CLASS_NAME, "setCatDamage() @ no full hit points for the cat's level");
        nekoBattle_->stopAt(NEKO_DAMAGE_NONE);
        return;
    }
    // The share is cut to whole percent before the test: of 500 points, 104 gives 20 and the heavy
    // pose, 110 gives 22 and the light one, 210 gives 42 and no damage.
    const double p = std::trunc(nowHP / full * 100);
    nekoBattle_->stopAt(p <= 20 ? NEKO_DAMAGE_HEAVY : p <= 40 ? NEKO_DAMAGE_LIGHT : NEKO_DAMAGE_NONE);
}

void BattleAnim::setCatWinAnim() {
    if (nekoBattle_) nekoBattle_->setVisible(false);
    if (nekoWin_) {
        nekoWin_->setVisible(true);
        nekoWin_->playFrom(2);
    }
}

void BattleAnim::setCatLoseAnim() {
    if (nekoBattle_) nekoBattle_->setVisible(false);
    if (nekoLose_) {
        nekoLose_->setVisible(true);
        nekoLose_->playFrom(2);
    }
}

void BattleAnim::setCatRewardAnim() {
    // Has to come first: Init hides and rewinds the reward clip that is started next.
    Init(true);
    if (rewardAnim_) {
        rewardAnim_->setVisible(true);
        rewardAnim_->playFrom(2);
    }
    battle_parts::playSE("SE_CATREWARD");
}

std::int32_t BattleAnim::dropCount(std::int32_t enemyLevel, bool boss, bool subBoss) {
    // Boss wins over sub-boss when both are set. Level 30 gives 20 items, 23 for a sub-boss and 25
    // for a boss.
    const double rate = boss ? 1.5 : subBoss ? 1.3 : 1;
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(enemyLevel) / 3 * rate)) + 10;
}

// One more clip for each full ten, so 23 items use clip 2. The result stays within 1 to 4, which
// keeps the index into drops_ in range.
int BattleAnim::dropClipFor(std::int32_t count) { return count >= 40 ? 4 : count >= 30 ? 3 : count >= 20 ? 2 : 1; }

void BattleAnim::setEnemyLoseAnim() {
    Main* m = battle_parts::root();
    showEnemyPicture(true);
    if (enemy_) enemyTween_.setRotationGradually(enemy_, -90, 0.5);
    if (m && m->pro && m->dataTable) {
        const std::int32_t no = m->pro->selectBattleEnemy;
        const std::int32_t c =
            dropCount(m->pro->BattleEnemyLevel, m->dataTable->getEnemyIsBoss(no), m->dataTable->getEnemyIsSubBoss(no));
        if (const auto& drop = drops_[static_cast<std::size_t>(dropClipFor(c) - 1)]) {
            drop->setVisible(true);
            drop->playFrom(2);
        }
    }
    enemyLoseFlg_ = true;
}

void BattleAnim::setWinEffect() {
    if (!attackEffect_) return;
    attackEffect_->setVisible(true);
    battle_parts::showPicture(attackEffectAnim_, "winEffect");
    attackEffect_->playFrom("BATTLE_END_ANIM");
}

void BattleAnim::setLoseEffect() {
    if (!attackEffect_) return;
    attackEffect_->setVisible(true);
    battle_parts::showPicture(attackEffectAnim_, "loseEffect");
    attackEffect_->playFrom("BATTLE_END_ANIM");
}

} // namespace game
