#pragma once
// The stage of the fight: background, the cat, the monster, the effects and the ingredient
// drop. The cat and the monster sway at rest and lunge at each other on every attack by their
// own per-tick formulas; the monster's fall after its defeat runs on a tween manager. It has no
// clock: the fight calls anim_Loop once per tick, and isAnim tells it whether to wait.
//
// The cat stands right of the clip's origin and the monster left of it; a lunge brings their
// near edges together at x 0.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/util/AnimHelperManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"

namespace game {

class BattleAnim : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "BattleAnim";
    static constexpr int NEKO_DAMAGE_NONE = 1;
    static constexpr int NEKO_DAMAGE_LIGHT = 2;
    static constexpr int NEKO_DAMAGE_HEAVY = 3;
    static constexpr std::int32_t DROP_ITEM_MAX = 10;
    // One approach or return of a lunge.
    static constexpr int LUNGE_HALF = 10;

    BattleAnim();

    // true: the fighting cat back, win and lose cats and drops away, the monster standing.
    // Always: background, monster and drop pictures for the chosen area and monster, effects
    // away, home positions recorded (first call) or restored, the monster upright.
    void Init(bool flg);
    void anim_Loop();
    // The opening effect, a grade effect or ending, a cat animation or a tween is playing.
    bool isAnim() const;
    void setBattleStartAnim();
    // Grade 1 to 4: its effect and sound, and both lunges start.
    void setAttackUIEffect(std::int32_t type);
    // The fighting cat's pose for these hit points of its level's full hit points.
    void setCatDamage(std::int32_t nowHP);
    void setCatWinAnim();
    void setCatLoseAnim();
    void setCatRewardAnim();
    void setEnemyLoseAnim();
    void setWinEffect();
    void setLoseEffect();
    // Steps the tweens; true while one moves, else the rest sway runs and false.
    bool animHelperLoop();

    // What the fall's drop counts (the victory books the same number outside the tutorial).
    static std::int32_t dropCount(std::int32_t enemyLevel, bool boss, bool subBoss);
    // Which of the four drop clips shows c items.
    static int dropClipFor(std::int32_t count);

    // --- what tests read ---------------------------------------------------------------------
    bool attacking() const { return attackFlg_; }
    bool enemyDefeated() const { return enemyLoseFlg_; }
    rt::Vec2 catHome() const { return catHome_; }
    rt::Vec2 enemyHome() const { return enemyHome_; }
    const std::shared_ptr<rt::Clip>& cat() const { return nekoBattle_; }
    const std::shared_ptr<rt::Clip>& enemy() const { return enemy_; }
    const std::shared_ptr<rt::Clip>& attackEffect() const { return attackEffect_; }
    const std::shared_ptr<rt::Clip>& dropClip(int k) const { return drops_[static_cast<std::size_t>(k - 1)]; }
    const std::shared_ptr<rt::Clip>& rewardAnim() const { return rewardAnim_; }
    const std::shared_ptr<rt::Clip>& startEffect() const { return startEffect_; }

private:
    // A figure's sway or lunge state.
    struct Motion {
        int count = 0;   // tick within the half (sway) or within the lunge
        bool back = false; // the second half of a sway
        int half = 10;   // ticks of a sway half
        int hop = 5;     // half-period of the hop
        double lastHeight = 0;
    };
    void resetMotion(Motion& m, int half, int hop) const;
    void setCatStandAnim();
    void setEnemyStandAnim();
    void setCatAttackAnim();
    void setEnemyAttackAnim();
    void sway(rt::Node& figure, Motion& m, rt::Vec2 home, double direction) const;
    void showEnemyPicture(bool lose);
    void hideAndRewind(const std::shared_ptr<rt::Clip>& clip) const;

    std::shared_ptr<rt::Container> haikei_;
    std::shared_ptr<rt::Clip> startEffect_, collision_, attackEffect_, nekoBattle_, nekoWin_, nekoLose_, rewardAnim_;
    std::shared_ptr<rt::Clip> enemy_;
    std::shared_ptr<rt::Container> attackEffectAnim_;
    std::array<std::shared_ptr<rt::Clip>, 4> drops_;
    std::array<std::shared_ptr<rt::Container>, DROP_ITEM_MAX> dropItems_;
    AnimHelperManager catTween_, enemyTween_;
    rt::Vec2 catHome_{0, 0}, enemyHome_{0, 0};
    Motion cat_, monster_;
    int lunge_ = 0;
    bool attackFlg_ = false;
    std::int32_t attackType_ = 0;
    int catFrameMemory_ = NEKO_DAMAGE_NONE;
    bool enemyLoseFlg_ = false;
};

} // namespace game
