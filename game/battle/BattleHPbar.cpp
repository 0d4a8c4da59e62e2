/*
 * Shows hit points by scaling and shifting a mask over each bar. setNewHp only sets the target
 * percentage; greenBarAnim and redBarAnim turn it into widths, and dispHpBar applies both to the
 * masks.
 */
#include "game/battle/BattleHPbar.h"

#include <algorithm>
#include <cmath>

#include "game/battle/BattleParts.h"
#include "game/shell/Log.h"

namespace game {

BattleHPbar::BattleHPbar() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    bar_ = battle_parts::require<rt::Clip>(this, "mc_HPbar", CLASS_NAME);
    barRed_ = battle_parts::require<rt::Clip>(this, "mc_HPbar_red", CLASS_NAME);
    mask_ = battle_parts::require<rt::Node>(this, "mc_mask", CLASS_NAME);
    maskRed_ = battle_parts::require<rt::Node>(this, "mc_mask_red", CLASS_NAME);
    // Measured before the masks clip the bars.
    if (bar_) barWidth_ = bar_->width();
    if (barRed_) barRedWidth_ = barRed_->width();
    if (mask_) {
        fullGreen_ = std::trunc(mask_->width());
        maskScale_ = mask_->scaleX();
        if (bar_) bar_->setMask(mask_);
    }
    if (maskRed_) {
        fullRed_ = std::trunc(maskRed_->width());
        maskRedScale_ = maskRed_->scaleX();
        if (barRed_) barRed_->setMask(maskRed_);
    }
    greenWidth_ = fullGreen_;
    redWidth_ = fullRed_;
}

void BattleHPbar::init(std::string_view type, std::int32_t hp) {
    type_ = std::string(type);
    hpMax_ = hp;
    if (hp <= 0) Log::logError(CLASS_NAME, "init() @ no full hit points for " + type_ + ": the bar stays full");
    greenWidth_ = fullGreen_;
    redWidth_ = fullRed_;
    per_ = 100;
    oldPer_ = 100;
    frame_ = 0;
    dispHpBar();
}

void BattleHPbar::setNewHp(std::int32_t hp) {
    if (hpMax_ <= 0 || hp >= hpMax_) return;
    // The drain starts from the previous target, even if the red level had not reached it yet.
    oldPer_ = per_;
    // Of 300 points, 1 left gives 1 percent, shown as 5, so a living figure keeps a visible rest;
    // 0 gives 0, and a negative value is raised to 0.
    per_ = std::ceil(static_cast<double>(hp) / hpMax_ * 100);
    if (per_ >= 1 && per_ <= 4) per_ = 5;
    if (per_ < 0) per_ = 0;
    frame_ = 0;
}

bool BattleHPbar::greenBarAnim() {
    greenWidth_ = fullGreen_ * per_ / 100;
    dispHpBar();
    return false;
}

bool BattleHPbar::redBarAnim() {
    if (frame_ < DRAIN_FRAMES) {
        ++frame_;
        const double u = static_cast<double>(frame_) / DRAIN_FRAMES;
        // u * (2 - u) runs from 0 to 1, fast at first: falling from 100 to 40, frame 5 stands at
        // about 66.7 and frame 15 at 40.
        redWidth_ = fullRed_ * (oldPer_ - (oldPer_ - per_) * u * (2 - u)) / 100;
        dispHpBar();
        return true;
    }
    redWidth_ = fullRed_ * per_ / 100;
    dispHpBar();
    return false;
}

void BattleHPbar::placeMask(rt::Node& mask, double barWidth, double width, double fullWidth, double baseScale) const {
    // A width of 0 would be a zero scale; a hair of it hides the bar just as well and stays invertible.
    const double fraction = fullWidth > 0 ? width / fullWidth : 0;
    mask.setScaleX(baseScale * std::max(fraction, 1e-6));
    // Shifting by half the lost width holds one end still. With bar and full mask 200 wide, a
    // level of 80 puts the cat's mask at x 60 and the monster's at -60.
    mask.setX(type_ == "NEKO" ? barWidth / 2 - width / 2 : -barWidth / 2 + width / 2);
}

void BattleHPbar::dispHpBar() {
    if (mask_) placeMask(*mask_, barWidth_, greenWidth_, fullGreen_, maskScale_);
    if (maskRed_) placeMask(*maskRed_, barRedWidth_, redWidth_, fullRed_, maskRedScale_);
}

} // namespace game
