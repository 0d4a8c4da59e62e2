#pragma once
// The ring-roulette fight: a light runs round a ring of 20 slots, one slot a tick, and a press
// of the attack button stops it; the zone under the light (critical, great, nice, or none: bad)
// sets the damage dealt and taken in one exchange. The zones are laid out once per fight from
// the monster's roulette pattern and the level gap. When one side's hit points reach 0 the fight
// plays its ending and reports the winner through winChara and notifyParentBattleEnd.
//
// It is shown and hidden by visibility only (stat stays 0); its owner prepares it
// (setStartParameter), opens it, steps it once per tick in its battle state and polls it. Each
// step handles exactly one state.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class BattleAnim;
class BattleHPbar;
class DamageEffectMC;
class LevelMC;

class BattlePop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "BattlePop";
    static constexpr std::int32_t AREA_MAX = 20;

    static constexpr std::int32_t ATTACK_NONE = 0;
    static constexpr std::int32_t ATTACK_BAD = 1;
    static constexpr std::int32_t ATTACK_NICE = 2;
    static constexpr std::int32_t ATTACK_GREAT = 3;
    static constexpr std::int32_t ATTACK_CRITICAL = 4;

    static constexpr std::int32_t STAT_NONE = 0;
    static constexpr std::int32_t STAT_START = 1;
    static constexpr std::int32_t STAT_START_ANIM = 2;
    static constexpr std::int32_t STAT_WAITING = 3;
    static constexpr std::int32_t STAT_ATTACK = 4;
    static constexpr std::int32_t STAT_ATTACK_DELAY = 5;
    static constexpr std::int32_t STAT_LOSE = 6;
    static constexpr std::int32_t STAT_WIN = 7;
    static constexpr std::int32_t STAT_WIN_ANIM = 8;
    static constexpr std::int32_t STAT_HPBAR_ANIM = 9;
    static constexpr std::int32_t STAT_END = 10;

    // The cat's hit points while the battle tutorial runs never fall below this.
    static constexpr std::int32_t TUTORIAL_HP_FLOOR = 10;

    // Zone flags of one slot.
    struct Zone {
        bool critical = false, great = false, nice = false;
        bool any() const { return critical || great || nice; }
        friend bool operator==(const Zone&, const Zone&) = default;
    };

    BattlePop();

    // Prepares a fight against the chosen monster at its level in the chosen area.
    void setStartParameter();
    void popOpen();
    void play_loop() override;
    void popClose();
    // The retry after a watched video: the cat whole again, the light from slot 1, waiting.
    void rewardStatSet();

    // Layout of the ring (public for the tests of the layouts); types outside 1..4 are laid
    // out as type 1.
    void setRoulettePattern(std::int32_t rouletteType);
    void setRouletteType1();
    void setRouletteType2();
    // A uniformly drawn slot carrying no zone (any slot when every slot carries one).
    std::int32_t RandomSet();
    // The start of a block of k slots; a free-slot draw when the tested slots overlap a zone.
    std::int32_t RandomSet2(std::int32_t k);

    // The grade of a stop on slot n, by the zone marks it shows.
    std::int32_t gradeOf(std::int32_t slot) const;
    static std::int32_t wrap(std::int32_t slot);

    // What the owner reads and resets.
    std::int32_t winChara = 0;
    std::int32_t hitFlg = 0;
    std::int32_t badFlg = 0;
    std::int32_t notifyParentBattleEnd() const { return notifyParentBattleEnd_; }
    void setNotifyParentBattleEnd(std::int32_t v) { notifyParentBattleEnd_ = v; }

    // --- what tests read and set --------------------------------------------------------------
    std::int32_t STAT() const { return stat_; }
    std::int32_t lightPos() const { return light_; }
    std::int32_t catHp() const { return catHp_; }
    std::int32_t enemyHp() const { return enemyHp_; }
    std::int32_t catDamage() const { return catDamage_; }
    std::int32_t enemyDamage() const { return enemyDamage_; }
    std::int32_t attackType() const { return attackType_; }
    std::int32_t catLevel() const { return catLevel_; }
    std::int32_t enemyLevel() const { return enemyLevel_; }
    const Zone& zone(std::int32_t slot) const { return zones_[static_cast<std::size_t>(slot)]; }
    void setZone(std::int32_t slot, const Zone& z);
    // The light stands on this slot (the light clips follow).
    void putLight(std::int32_t slot);
    // What a press of the attack button does.
    void attackPress();
    const std::shared_ptr<BattleAnim>& anim() const { return anim_; }
    const std::shared_ptr<BattleHPbar>& catBar() const { return nekoBar_; }
    const std::shared_ptr<BattleHPbar>& enemyBar() const { return enemyBar_; }
    const std::shared_ptr<DamageEffectMC>& catDamageEffect() const { return catDamageMC_; }
    const std::shared_ptr<DamageEffectMC>& enemyDamageEffect() const { return enemyDamageMC_; }
    const std::shared_ptr<rt::Clip>& attackButton() const { return attackButton_; }
    const std::shared_ptr<rt::Clip>& tutorialOverlay() const { return tutorialMC_; }
    const std::shared_ptr<rt::Clip>& starAnim() const { return starAnim_; }
    const std::shared_ptr<rt::Clip>& light(std::int32_t slot) const { return lights_[static_cast<std::size_t>(slot)]; }

private:
    struct SlotClips {
        std::shared_ptr<rt::Clip> critical, great, nice;
    };
    void clearZones();
    void showZones();
    void lightMove();
    void calcDamages();
    void judgeBattle();
    void setInput(bool on);
    bool tutorialPending() const;

    std::shared_ptr<rt::Clip> circle_, attackButton_, hitArea_, starAnim_, tutorialMC_;
    std::shared_ptr<rt::Container> enemyName_, mapName_;
    std::shared_ptr<BattleAnim> anim_;
    std::shared_ptr<BattleHPbar> nekoBar_, enemyBar_;
    std::shared_ptr<DamageEffectMC> catDamageMC_, enemyDamageMC_;
    std::shared_ptr<LevelMC> nekoLevel_, enemyLevelMC_;
    std::array<std::shared_ptr<rt::Clip>, AREA_MAX + 1> lights_;
    std::array<SlotClips, AREA_MAX + 1> slotClips_;
    std::array<Zone, AREA_MAX + 1> zones_{};

    std::int32_t stat_ = STAT_NONE;
    std::int32_t light_ = 1;
    std::int32_t catLevel_ = 1, enemyLevel_ = 1, enemyNo_ = 0;
    std::int32_t catHp_ = 0, enemyHp_ = 0;
    double catAttack_ = 0, enemyAttack_ = 0;
    std::int32_t catDamage_ = 0, enemyDamage_ = 0;
    std::int32_t rouletteType_ = 0;
    std::int32_t attackType_ = ATTACK_NONE;
    std::int32_t tutorialFlg_ = 0;
    std::int32_t notifyParentBattleEnd_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
