#pragma once
// A hit-point bar of the fight: a green level that jumps to the new hit points and a red level
// behind it that drains there over DRAIN_FRAMES ticks (a quadratic ease-out) and one closing
// tick. The cat's bar ("NEKO") stays flush with its right end, the monster's with its left.
// It has no clock: the fight steps it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class BattleHPbar : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "BattleHPbar";
    static constexpr std::int32_t DRAIN_FRAMES = 15;

    BattleHPbar();

    // The kind and the full hit points; both levels full.
    void init(std::string_view type, std::int32_t hp);
    // Below the full hit points: the shown percentage becomes ceil(hp / full x 100), 1 to 4
    // shown as 5, and a new drain is due; at or above full, nothing changes.
    void setNewHp(std::int32_t hp);
    // Puts the green level at the shown percentage. Never runs over several ticks: false.
    bool greenBarAnim();
    void nowFrameReset() { frame_ = 0; }
    // One tick of the red drain: true while it drains, false once it stands at the shown level.
    bool redBarAnim();
    void dispHpBar();

    const std::string& type() const { return type_; }
    std::int32_t hpMax() const { return hpMax_; }
    double per() const { return per_; }
    double oldPer() const { return oldPer_; }
    double greenWidth() const { return greenWidth_; }
    double redWidth() const { return redWidth_; }
    double fullGreenWidth() const { return fullGreen_; }
    double fullRedWidth() const { return fullRed_; }

private:
    void placeMask(rt::Node& mask, double barWidth, double width, double fullWidth, double baseScale) const;

    std::shared_ptr<rt::Clip> bar_, barRed_;
    std::shared_ptr<rt::Node> mask_, maskRed_;
    double fullGreen_ = 0, fullRed_ = 0;
    double barWidth_ = 0, barRedWidth_ = 0;
    double maskScale_ = 1, maskRedScale_ = 1;
    double greenWidth_ = 0, redWidth_ = 0;
    std::string type_;
    std::int32_t hpMax_ = 0;
    double per_ = 100, oldPer_ = 100;
    std::int32_t frame_ = 0;
};

} // namespace game
