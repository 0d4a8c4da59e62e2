/*
 * Runs the ring fight as a state machine that play_loop steps once per tick. setStartParameter
 * must come before popOpen: it loads levels, hit points and attacks from the tables and lays out
 * the zones, and popOpen then arms the start state. A press only moves STAT_WAITING to
 * STAT_ATTACK; the next tick grades the lit slot, books both damages, and passes through the bar
 * states back to waiting or on to an ending. zones_ holds the layout, showZones copies it to the
 * clips, and gradeOf reads the clips, so a zone change counts only once it has been shown.
 */
#include "game/battle/BattlePop.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/battle/BattleAnim.h"
#include "game/battle/BattleHPbar.h"
#include "game/battle/BattleParts.h"
#include "game/battle/DamageEffectMC.h"
#include "game/battle/LevelMC.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Random.h"
#include "game/util/Tutility.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {

// A damage as a whole number: the ceiling of the product, within the 32-bit range.
std::int32_t ceilDamage(double attack, double bonus) {
    // Rounds up, so 12 x 1.1 = 13.2 deals 14 and any positive finite product deals at least 1. A
    // NaN, infinite or non-positive product gives 0. The upper limit is tested before the cast
    // because converting an out-of-range double to an integer is undefined.
    const double d = std::ceil(attack * bonus);
    if (!std::isfinite(d) || d <= 0) return 0;
    return d >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                         : static_cast<std::int32_t>(d);
}

// Drops the fraction, where ceilDamage rounds up: 99.9 becomes 99 and 0.5 becomes 0. The limits
// are handled as in ceilDamage.
std::int32_t wholeHp(double hp) {
    const double t = std::trunc(hp);
    if (!std::isfinite(t) || t <= 0) return 0;
    return t >= std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                         : static_cast<std::int32_t>(t);
}

} // namespace

// Collects the editor children once and leaves the ring blank, with input off and the light on
// slot 1. A child that is missing or of another type is logged and stays null, which is why the
// other methods test their clips before use.
BattlePop::BattlePop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    setPosition(0, 0);
    setVisible(false);
    circle_ = battle_parts::require<rt::Clip>(this, "mc_circleManager", CLASS_NAME);
    attackButton_ = battle_parts::require<rt::Clip>(circle_.get(), "mc_attackButton", CLASS_NAME);
    hitArea_ = battle_parts::require<rt::Clip>(attackButton_.get(), "mc_hit_Area", CLASS_NAME);
    starAnim_ = battle_parts::require<rt::Clip>(circle_.get(), "mc_starAnim", CLASS_NAME);
    // Slots are numbered from 1 like the editor names, so the arrays have AREA_MAX + 1 entries and
    // index 0 stays unused.
    for (std::int32_t n = 1; n <= AREA_MAX; ++n) {
        const std::string i = std::to_string(n);
        auto& slot = slotClips_[static_cast<std::size_t>(n)];
        lights_[static_cast<std::size_t>(n)] = battle_parts::require<rt::Clip>(circle_.get(), "mc_playerArea_" + i, CLASS_NAME);
        slot.critical = battle_parts::require<rt::Clip>(circle_.get(), "mc_CriticalArea_" + i, CLASS_NAME);
        slot.great = battle_parts::require<rt::Clip>(circle_.get(), "mc_greatArea_" + i, CLASS_NAME);
        slot.nice = battle_parts::require<rt::Clip>(circle_.get(), "mc_niceArea_" + i, CLASS_NAME);
    }
    anim_ = battle_parts::require<BattleAnim>(this, "mc_animALL", CLASS_NAME);
    nekoBar_ = battle_parts::require<BattleHPbar>(this, "mc_nekoHPbar", CLASS_NAME);
    enemyBar_ = battle_parts::require<BattleHPbar>(this, "mc_enemyHPbar", CLASS_NAME);
    catDamageMC_ = battle_parts::require<DamageEffectMC>(this, "mc_catDamageEffect", CLASS_NAME);
    enemyDamageMC_ = battle_parts::require<DamageEffectMC>(this, "mc_enemyDamageEffect", CLASS_NAME);
    nekoLevel_ = battle_parts::require<LevelMC>(this, "mc_nekoLevel", CLASS_NAME);
    enemyLevelMC_ = battle_parts::require<LevelMC>(this, "mc_enemyLevel", CLASS_NAME);
    enemyName_ = battle_parts::require<rt::Container>(this, "mc_enemyName", CLASS_NAME);
    mapName_ = battle_parts::require<rt::Container>(this, "mc_mapName", CLASS_NAME);
    tutorialMC_ = battle_parts::require<rt::Clip>(this, "mc_tutorialBattle", CLASS_NAME);
    // The overlay lies over the ring: presses go through it to the attack button.
    Tutility::toEnabled(tutorialMC_, false);
    battle_parts::preparePicture(enemyName_);
    battle_parts::preparePicture(mapName_);

    Main* m = battle_parts::root();
    // Without the root or its Pro the correction is 0, and the ring and hit area keep their editor
    // geometry.
    const double correction = m && m->pro ? m->pro->dispCorrectionY : 0;
    if (circle_) circle_->setY(circle_->y() + correction / 2);
    if (hitArea_ && correction != 0) hitArea_->setHeight(hitArea_->height() + correction);
    Tutility::toEnabled(attackButton_, false);
    if (starAnim_) starAnim_->setVisible(false);
    clearZones();
    showZones();
    putLight(1);
    if (attackButton_ && m && m->myClickManager) {
        // The listener holds a raw `this`, so it checks a weak copy of the token first; once the
        // pop-up is destroyed the token has expired and the press is ignored.
        std::weak_ptr<bool> alive = alive_;
        m->myClickManager->addEventListenerDown(attackButton_, [this, alive](rt::Event&) {
            if (!alive.expired()) attackPress();
        });
    }
}

bool BattlePop::tutorialPending() const {
    const Main* m = battle_parts::root();
    return m && m->saveDataManager && m->saveDataManager->battleTutorialFlg() == 1;
}

void BattlePop::setInput(bool on) {
    Tutility::toEnabled(self(), on);
    Tutility::toEnabled(attackButton_, on);
}

// Maps numbers past the end back onto the ring: 20 stays 20, 21 becomes 1 and 25 becomes 5. The
// argument must be at least 1, since 0 would come back as 0, the unused index.
std::int32_t BattlePop::wrap(std::int32_t slot) { return (slot - 1) % AREA_MAX + 1; }

// Shows the clip of the given slot and hides the others, so at most one light is visible. light_
// is set even if that slot has no clip.
void BattlePop::putLight(std::int32_t slot) {
    light_ = slot;
    for (std::int32_t n = 1; n <= AREA_MAX; ++n)
        if (const auto& l = lights_[static_cast<std::size_t>(n)]) l->setVisible(n == light_);
}

// Refreshes the clips at once because gradeOf judges by their visibility, not by zones_. The slot
// is not range-checked and must lie within 0 to AREA_MAX.
void BattlePop::setZone(std::int32_t slot, const Zone& z) {
    zones_[static_cast<std::size_t>(slot)] = z;
    showZones();
}

void BattlePop::setStartParameter() {
    Main* m = battle_parts::root();
    // Without any one of these managers nothing is prepared and the values of the previous fight
    // stay.
    if (!m || !m->pro || !m->dataTable || !m->saveDataManager) return;
    Tables& tables = *m->dataTable;
    const Pro& pro = *m->pro;
    catLevel_ = m->saveDataManager->getCatLevel();
    catHp_ = wholeHp(tables.getCatHp(catLevel_));
    catAttack_ = tables.getCatAttack(catLevel_);
    enemyNo_ = pro.selectBattleEnemy;
    enemyLevel_ = pro.BattleEnemyLevel;
    // The bonus is multiplied in before the fraction is dropped: 25 x 1.5 = 37.5 starts the enemy
    // at 37.
    enemyHp_ = wholeHp(tables.getEnemyHp(enemyLevel_) * tables.getEnemyHpBonus(enemyNo_));
    enemyAttack_ = tables.getEnemyAttack(enemyLevel_);
    if (anim_) {
        // Despite the method's name, the value handed over is the cat's remaining hit points, here
        // the full amount.
        anim_->setCatDamage(catHp_);
        anim_->Init(true);
    }
    if (nekoBar_) nekoBar_->init("NEKO", catHp_);
    if (enemyBar_) enemyBar_->init("ENEMY", enemyHp_);
    if (nekoLevel_) nekoLevel_->setLevel(1);
    if (enemyLevelMC_) enemyLevelMC_->setLevel(2);
    light_ = 1;
    rouletteType_ = tables.getEnemyRouletteTypeTag(enemyNo_);
    // The layout depends on the gap between catLevel_ and enemyLevel_, so both must be loaded
    // before this call.
    setRoulettePattern(rouletteType_);
    battle_parts::showPicture(enemyName_, "name_" + std::to_string(enemyNo_), battle_parts::Place::LeftMiddle);
    battle_parts::showPicture(mapName_, "mapName_" + std::to_string(pro.selectMap), battle_parts::Place::LeftMiddle);
    putLight(1);
}

void BattlePop::popOpen() {
    setPosition(0, 0);
    setVisible(true);
    if (tutorialMC_) tutorialMC_->setVisible(false);
    // The flag is sampled here and makes play_loop show the overlay from the first tick on;
    // calcDamages asks tutorialPending afresh instead.
    tutorialFlg_ = tutorialPending() ? 1 : 0;
    // Input stays off until the start animation has finished and play_loop reaches STAT_WAITING.
    setInput(false);
    stat_ = STAT_START;
}

void BattlePop::popClose() { setVisible(false); }

void BattlePop::attackPress() {
    // Presses queued before the button went off must not start a second exchange.
    if (stat_ == STAT_WAITING) stat_ = STAT_ATTACK;
}

// Refills only the cat: the enemy keeps its remaining hit points and the ring keeps its zones.
// winChara is not touched, so it must be back at 0 before the next exchange is judged, or the old
// result would end the fight again.
void BattlePop::rewardStatSet() {
    Main* m = battle_parts::root();
    if (m && m->dataTable) catHp_ = wholeHp(m->dataTable->getCatHp(catLevel_));
    if (nekoBar_) nekoBar_->init("NEKO", catHp_);
    if (anim_) {
        anim_->setCatDamage(catHp_);
        anim_->setCatRewardAnim();
    }
    putLight(1);
    setInput(true);
    stat_ = STAT_WAITING;
}

// --- the ring ------------------------------------------------------------------------------

void BattlePop::clearZones() { zones_.fill(Zone{}); }

void BattlePop::showZones() {
    for (std::int32_t n = 1; n <= AREA_MAX; ++n) {
        const auto& clips = slotClips_[static_cast<std::size_t>(n)];
        const auto& z = zones_[static_cast<std::size_t>(n)];
        if (clips.critical) clips.critical->setVisible(z.critical);
        if (clips.great) clips.great->setVisible(z.great);
        if (clips.nice) clips.nice->setVisible(z.nice);
    }
}

// Tests the best grade first because a slot can carry several zones: one marked both great and
// nice counts as great. A zone whose clip is missing cannot score.
std::int32_t BattlePop::gradeOf(std::int32_t slot) const {
    const auto& clips = slotClips_[static_cast<std::size_t>(slot)];
    if (clips.critical && clips.critical->visible()) return ATTACK_CRITICAL;
    if (clips.great && clips.great->visible()) return ATTACK_GREAT;
    if (clips.nice && clips.nice->visible()) return ATTACK_NICE;
    return ATTACK_BAD;
}

// Draws again until a free slot comes up, which keeps the choice even among the free ones. The
// scan beforehand is what stops the loop from running forever on a full ring.
std::int32_t BattlePop::RandomSet() {
    bool anyFree = false;
    for (std::int32_t n = 1; n <= AREA_MAX; ++n) anyFree = anyFree || !zones_[static_cast<std::size_t>(n)].any();
    for (;;) {
        const std::int32_t s = Random::range(1, AREA_MAX);
        if (!anyFree || !zones_[static_cast<std::size_t>(s)].any()) return s;
    }
}

std::int32_t BattlePop::RandomSet2(std::int32_t k) {
    const std::int32_t s = Random::range(1, AREA_MAX);
    // Numbers past 20 are tested as they stand, so they count as free.
    for (std::int32_t n = s; n < s + k; ++n) {
        // The fallback vouches for one free slot only, so a block of two or three laid from there
        // may still run into existing zones.
        if (n <= AREA_MAX && zones_[static_cast<std::size_t>(n)].any()) return RandomSet();
    }
    return s;
}

// Types 1 and 3 share the single-band layout, and types 2 and 4 share the scattered blocks. An
// unknown type is logged but still gets a playable ring.
void BattlePop::setRoulettePattern(std::int32_t rouletteType) {
    if (rouletteType == 2 || rouletteType == 4) {
        setRouletteType2();
        return;
    }
    if (rouletteType != 1 && rouletteType != 3)
        logError("setRoulettePattern() @ roulette type " + std::to_string(rouletteType) + " laid out as type 1");
    setRouletteType1();
}

// Lays one band of nice slots with great slots in its middle, then a critical elsewhere. The band
// starts just after a random slot r and wraps: with r = 18, nice(1, 6) marks 19, 20, 1, 2, 3 and
// 4, and great(3, 4) marks 1 and 2. Those two carry both flags and are graded as great.
void BattlePop::setRouletteType1() {
    clearZones();
    showZones();
    const std::int32_t gap = catLevel_ - enemyLevel_;
    const std::int32_t r = Random::range(1, AREA_MAX);
    const auto nice = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t k = from; k <= to; ++k) zones_[static_cast<std::size_t>(wrap(r + k))].nice = true;
    };
    const auto great = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t k = from; k <= to; ++k) zones_[static_cast<std::size_t>(wrap(r + k))].great = true;
    };
    // The widest deficit is tested first, as it would also satisfy the -5 test below. Such a cat
    // gets no band, only this critical and the one added after the branches, on two different
    // slots.
    if (gap <= -10) {
        zones_[static_cast<std::size_t>(RandomSet2(1))].critical = true;
    } else if (enemyLevel_ == 1 || gap >= 5) {
        // Nine nice slots with the middle three great, against six and two in the normal case and
        // three and one when the cat is 5 to 9 levels behind.
        nice(1, 9);
        great(4, 6);
    } else if (gap <= -5) {
        nice(1, 3);
        great(2, 2);
    } else {
        nice(1, 6);
        great(3, 4);
    }
    // The band covers at most nine slots, so a free one is always found and the critical never
    // hides a great or nice zone.
    zones_[static_cast<std::size_t>(RandomSet())].critical = true;
    showZones();
}

// Scatters separate blocks instead of one band. An easy fight (enemy level 1, or the cat at least
// 5 levels ahead) uses blocks of three, other fights blocks of two; the two branches for a cat 5
// or more levels behind do not use n.
void BattlePop::setRouletteType2() {
    clearZones();
    showZones();
    const std::int32_t gap = catLevel_ - enemyLevel_;
    const std::int32_t n = enemyLevel_ == 1 || gap >= 5 ? 3 : 2;
    const auto block = [&](std::int32_t start, std::int32_t size, bool great) {
        for (std::int32_t k = 0; k < size; ++k) {
            auto& z = zones_[static_cast<std::size_t>(wrap(start + k))];
            (great ? z.great : z.nice) = true;
        }
    };
    if (gap <= -10) {
        zones_[static_cast<std::size_t>(RandomSet2(1))].critical = true;
    } else if (gap <= -5) {
        // Marks two nice slots, then a pair made of one great and one nice. The second slot of a
        // pair is wrapped, so a start at 20 continues on slot 1.
        block(RandomSet2(2), 2, false);
        const std::int32_t t = RandomSet2(2);
        zones_[static_cast<std::size_t>(t)].great = true;
        zones_[static_cast<std::size_t>(wrap(t + 1))].nice = true;
    } else {
        // Two nice blocks and one great, each drawn against the zones already laid. Blocks may
        // overlap, so with n = 3 up to nine slots are marked, fewer when they share some.
        block(RandomSet2(n), n, false);
        block(RandomSet2(n), n, false);
        block(RandomSet2(n), n, true);
    }
    zones_[static_cast<std::size_t>(RandomSet2(1))].critical = true;
    showZones();
}

// --- the exchange --------------------------------------------------------------------------

void BattlePop::lightMove() { putLight(light_ >= AREA_MAX ? 1 : light_ + 1); }

// One grade sets both sides' damage, so attackType_ must be set before this call. Without the
// tables, damages and hit points stay as they were.
void BattlePop::calcDamages() {
    Main* m = battle_parts::root();
    if (!m || !m->dataTable) return;
    enemyDamage_ = ceilDamage(catAttack_, m->dataTable->getAttackBonus("cat", attackType_));
    catDamage_ = ceilDamage(enemyAttack_, m->dataTable->getAttackBonus("enemy", attackType_));
    // Comparing before subtracting keeps the result from going negative: 30 hit points against 45
    // damage end at 0.
    catHp_ = catHp_ > catDamage_ ? catHp_ - catDamage_ : 0;
    // While the tutorial is pending, a blow that would bring the cat to 0 leaves it at the floor
    // instead, so judgeBattle cannot declare a defeat: 15 less 20 gives 10.
    if (catHp_ == 0 && tutorialPending()) catHp_ = TUTORIAL_HP_FLOOR;
    enemyHp_ = enemyHp_ > enemyDamage_ ? enemyHp_ - enemyDamage_ : 0;
}

// The enemy is checked first, so when both sides reach 0 in the same exchange the cat wins. If
// both still stand, winChara keeps its value.
void BattlePop::judgeBattle() {
    if (enemyHp_ <= 0) winChara = 1;
    else if (catHp_ <= 0) winChara = 2;
}

void BattlePop::play_loop() {
    if (tutorialFlg_ != 0 && tutorialMC_) tutorialMC_->setVisible(true);
    // The animation advances before isAnim is read, so the state below works with this tick's
    // result. Without an animation clip `animating` is false and no state waits for it.
    if (anim_) anim_->anim_Loop();
    const bool animating = anim_ && anim_->isAnim();
    switch (stat_) {
    case STAT_START:
        if (anim_) anim_->setBattleStartAnim();
        // The hunt is counted as it starts, whatever its outcome.
        if (Main* m = battle_parts::root(); m && m->saveDataManager)
            m->saveDataManager->logHuntNum = rt::addClamped(m->saveDataManager->logHuntNum, 1);
        stat_ = STAT_START_ANIM;
        break;
    case STAT_START_ANIM:
        if (animating) break;
        setInput(true);
        stat_ = STAT_WAITING;
        break;
    case STAT_WAITING:
        // The light holds still while an animation plays, such as the one rewardStatSet starts.
        if (!animating) lightMove();
        break;
    case STAT_ATTACK: {
        // The light moves only in STAT_WAITING, so this is still the slot that was lit when the
        // press came in.
        attackType_ = gradeOf(light_);
        hitFlg = attackType_ != ATTACK_BAD ? 1 : 0;
        badFlg = attackType_ == ATTACK_BAD ? 1 : 0;
        calcDamages();
        if (anim_) anim_->setAttackUIEffect(attackType_);
        if (starAnim_) {
            if (const auto& l = lights_[static_cast<std::size_t>(light_)]) starAnim_->setPosition(l->x(), l->y());
            starAnim_->setVisible(true);
            starAnim_->playFrom("STAR_EFFECT");
        }
        // calcDamages has already run: the bars receive the remaining hit points, the damage
        // effects the amounts lost.
        if (nekoBar_) nekoBar_->setNewHp(catHp_);
        if (catDamageMC_) {
            catDamageMC_->setdata(catDamage_, "cat");
            catDamageMC_->playFrom(DamageEffectMC::PLAY_FRAME);
        }
        if (enemyBar_) enemyBar_->setNewHp(enemyHp_);
        if (enemyDamageMC_) {
            enemyDamageMC_->setdata(enemyDamage_, "enemy");
            enemyDamageMC_->playFrom(DamageEffectMC::PLAY_FRAME);
        }
        // Only the button goes off here; setInput(true) turns it on again if the fight goes on.
        Tutility::toEnabled(attackButton_, false);
        stat_ = STAT_HPBAR_ANIM;
        break;
    }
    case STAT_HPBAR_ANIM:
        for (const auto& bar : {nekoBar_, enemyBar_}) {
            if (!bar) continue;
            bar->greenBarAnim();
            bar->nowFrameReset();
        }
        stat_ = STAT_ATTACK_DELAY;
        break;
    case STAT_ATTACK_DELAY: {
        // Each bar is stepped in its own statement so that both drain on every tick; joined in one
        // condition, the || would skip the enemy's bar while the cat's is still moving.
        const bool catDraining = nekoBar_ && nekoBar_->redBarAnim();
        const bool enemyDraining = enemyBar_ && enemyBar_->redBarAnim();
        if (catDraining || enemyDraining || animating) break;
        // Passes on the reduced hit points once the bars have settled and before any ending
        // animation is chosen.
        if (anim_) anim_->setCatDamage(catHp_);
        judgeBattle();
        if (winChara == 1) {
            if (anim_) anim_->setEnemyLoseAnim();
            stat_ = STAT_WIN_ANIM;
        } else if (winChara == 2) {
            if (anim_) anim_->setCatLoseAnim();
            battle_parts::playSE("SE_LOSE");
            stat_ = STAT_LOSE;
        } else {
            setInput(true);
            stat_ = STAT_WAITING;
        }
        break;
    }
    case STAT_WIN_ANIM:
        // Each ending state waits for the animation started by the one before: the enemy's defeat,
        // then the cat's victory with its sound, then the win effect. A defeat skips one step, as
        // its sound plays together with the cat's losing animation.
        if (animating) break;
        if (anim_) anim_->setCatWinAnim();
        battle_parts::playSE("SE_WIN");
        stat_ = STAT_WIN;
        break;
    case STAT_WIN:
        if (animating) break;
        if (anim_) anim_->setWinEffect();
        stat_ = STAT_END;
        break;
    case STAT_LOSE:
        if (animating) break;
        if (anim_) anim_->setLoseEffect();
        stat_ = STAT_END;
        break;
    case STAT_END:
        if (animating) break;
        // Raised only after the last effect has played, with winChara already set. STAT_NONE then
        // makes further ticks leave the fight's state alone.
        notifyParentBattleEnd_ = 1;
        stat_ = STAT_NONE;
        break;
    default: break;
    }
}

} // namespace game
