/*
 * Shows the cat's level progress as a masked bar with numbers, and animates a gain. compute
 * derives the share from the level held in Pro and the saved points; plusLevelPoint compares the
 * same two after a win and counts the levels crossed; play_loop then steps one segment per level
 * and a last one for the remainder. The animation starts from the numbers the last compute left,
 * so that compute has to come before the new points are saved. popOpen rearms the animation but
 * recomputes nothing.
 */
#include "game/battle/LevelUIPop.h"

#include <algorithm>
#include <cmath>

#include "game/battle/BattleParts.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/sound/SoundVolume.h"
#include "game/util/Easing.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
constexpr std::int32_t kMaxLevel = Pro::CAT_LEVEL_MAX;

// Keeps the level at 1 or more, so the lookup of the level below it asks for level 0 at the
// lowest.
std::int32_t clampLevel(std::int32_t level) { return std::clamp(level, 1, kMaxLevel); }
} // namespace

LevelUIPop::LevelUIPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    levelText_ = battle_parts::require<rt::TextField>(dialogMC.get(), "level_text", CLASS_NAME);
    expText_ = battle_parts::require<rt::TextField>(dialogMC.get(), "exp_text", CLASS_NAME);
    barMask_ = battle_parts::require<rt::Node>(dialogMC.get(), "mc_barmask", CLASS_NAME);
    levelUpUI_ = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_levelUPUI", CLASS_NAME);
    getExp_ = battle_parts::require<rt::Clip>(dialogMC.get(), "mc_getExp", CLASS_NAME);
    getExpText_ = battle_parts::require<rt::TextField>(getExp_.get(), "text_getExp", CLASS_NAME);
    // Frame actions go only on a timeline long enough to hold them; a shorter one is logged and
    // gets neither.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("LevelUIPop() @ fewer than 18 frames");
    }
    if (barMask_) {
        fullWidth_ = std::trunc(barMask_->width());
        maskScale_ = barMask_->scaleX();
        // The mask clips the fill drawn under it in the dialog.
        if (auto fill = dialogMC ? dialogMC->child<rt::Node>("mc_bar") : nullptr) fill->setMask(barMask_);
    }
    setText(expText_, std::to_string(nextPoint(1)));
    if (levelUpUI_) levelUpUI_->setVisible(false);
    if (getExp_) getExp_->setVisible(false);
    // Fills in the numbers only; the bar and the level text stay as drawn until Init.
    compute(false);
    setInputEnabled(false);
    setChildrenInputEnabled(false);
}

std::int32_t LevelUIPop::nextPoint(std::int32_t level) const {
    Main* m = battle_parts::root();
    return m && m->dataTable ? m->dataTable->getNextLevelPoint(level) : -1;
}

// The table holds running totals, so a level's own cost is a difference: with 100 at the end of
// level 1 and 300 at the end of level 2, span(2) is 200. Without a table both lookups give -1 and
// the result is 0. The top level passes unlogged, as no level follows it.
std::int32_t LevelUIPop::span(std::int32_t level) const {
    const std::int32_t s = nextPoint(level) - nextPoint(level - 1);
    if (s <= 0 && level < kMaxLevel) {
        logError("span() @ level " + std::to_string(level) + " has no span in the cat's table: the bar stays empty");
        return 0;
    }
    return s;
}

std::int32_t LevelUIPop::savedPoints() const {
    Main* m = battle_parts::root();
    return m && m->saveDataManager ? m->saveDataManager->getCatLevelPoint() : 0;
}

std::string LevelUIPop::levelText() const { return levelText_ ? levelText_->text() : std::string(); }
std::string LevelUIPop::remainingText() const { return expText_ ? expText_->text() : std::string(); }
std::string LevelUIPop::gainText() const { return getExpText_ ? getExpText_->text() : std::string(); }

void LevelUIPop::setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

void LevelUIPop::setFill(double width) {
    fillWidth_ = std::clamp(width, 0.0, fullWidth_);
    if (!barMask_) return;
    const double fraction = fullWidth_ > 0 ? fillWidth_ / fullWidth_ : 0;
    // A hair of width in place of none keeps the transform invertible.
    barMask_->setScaleX(maskScale_ * std::max(fraction, 1e-6));
    // The middle moves by half the width so that the left end stays put: a width of 100 puts it at
    // -128 + 50 = -78.
    barMask_->setX(FILL_LEFT + fillWidth_ / 2);
}

void LevelUIPop::compute(bool withFill) {
    Main* m = battle_parts::root();
    levelNum_ = clampLevel(m && m->pro ? m->pro->nekolevel : 1);
    totalLevelPoint_ = savedPoints();
    // At the top there is nothing left to earn: the table is not asked, and the bar is empty with
    // 0 remaining.
    if (levelNum_ >= kMaxLevel) {
        percent_ = 0;
        expNum_ = 0;
        needLevelPoint_ = 0;
        if (withFill) {
            setFill(0);
            setText(levelText_, std::to_string(levelNum_));
            setText(expText_, "0");
        }
        return;
    }
    prevLevelPointMax_ = nextPoint(levelNum_ - 1);
    nextLevelPointMax_ = nextPoint(levelNum_);
    needLevelPoint_ = span(levelNum_);
    nowLevelPoint_ = totalLevelPoint_ - prevLevelPointMax_;
    // With totals of 100 and 300 around the level and 150 points saved, 50 of 200 are earned,
    // which is 25 percent. The clamp covers saved points that lie outside the level, such as a win
    // nekolevel does not reflect yet.
    percent_ = needLevelPoint_ > 0 ? std::clamp(wholePercent(nowLevelPoint_, needLevelPoint_), 0, 100) : 0;
    expNum_ = nowLevelPoint_;
    if (!withFill) return;
    setFill(fullWidth_ * percent_ / 100);
    setText(levelText_, std::to_string(levelNum_));
    setText(expText_, std::to_string(needLevelPoint_ > 0 ? needLevelPoint_ - expNum_ : 0));
}

void LevelUIPop::Init() { compute(true); }

void LevelUIPop::popOpen() {
    openCommon();
    flg_ = 0;
    animEndFlg = 0;
    if (levelUpUI_) levelUpUI_->setVisible(false);
    if (getExp_) getExp_->setVisible(false);
}

void LevelUIPop::getExpUI() {
    Main* m = battle_parts::root();
    setText(getExpText_, std::to_string(m && m->pro ? m->pro->getExpNum : 0));
    if (getExp_) getExp_->setVisible(true);
}

// The division drops the fraction: one level gets 27 frames, two get 57 / 2 = 28, three get 29. A
// count below 1 takes the plain length and never reaches the division.
std::uint32_t LevelUIPop::segmentFrames(std::int32_t n) {
    return n >= 1 ? static_cast<std::uint32_t>((SEGMENT_FRAMES * static_cast<std::uint32_t>(n) - 3) / static_cast<std::uint32_t>(n))
                  : SEGMENT_FRAMES;
}

// Walks up from the given level while the saved points reach its total. With totals of 100, 300
// and 600 and 360 points, a start at level 1 passes two levels and stops in level 3 with 60 of
// 300, so percent_ is 20. The previous percent_ and expNum_ move to the old fields, where the
// animation begins. The top level ends the walk.
std::int32_t LevelUIPop::countLevels(std::int32_t level) {
    const std::int32_t points = savedPoints();
    std::int32_t count = 0;
    for (std::int32_t l = level;; ++l) {
        if (l >= kMaxLevel) {
            percent_ = 0;
            return count;
        }
        if (points < nextPoint(l)) {
            const std::int32_t s = span(l);
            needLevelPoint_ = s;
            percentOld_ = percent_;
            const std::int32_t within = points - nextPoint(l - 1);
            percent_ = s > 0 ? std::clamp(wholePercent(within, s), 0, 100) : 0;
            oldExpNum_ = expNum_;
            expNum_ = within;
            return count;
        }
        ++count;
    }
}

void LevelUIPop::plusLevelPoint() {
    if (flg_ > 0) return;
    Main* m = battle_parts::root();
    if (m && m->pro) m->pro->levelUPFlg = false;
    nowFrame_ = 0;
    levelUpNum_ = 1;
    levelUpNumMax_ = 0;
    totalFrame_ = SEGMENT_FRAMES;
    levelNum_ = clampLevel(m && m->pro ? m->pro->nekolevel : 1);
    // Still counts as started: with no levels to gain, play_loop runs a single 30-frame segment
    // and raises animEndFlg, so whoever waits for it is released.
    if (levelNum_ >= kMaxLevel) {
        flg_ = 1;
        return;
    }
    levelUpNumMax_ = countLevels(levelNum_);
    if (levelUpNumMax_ > 0) {
        totalFrame_ = segmentFrames(levelUpNumMax_);
        if (m && m->pro) m->pro->levelUPFlg = true;
    }
    flg_ = 1;
}

void LevelUIPop::DebuglevelUp() {
    // Lowered first to get past the guard in plusLevelPoint, and lowered again afterwards so that
    // play_loop does not animate the result.
    flg_ = 0;
    plusLevelPoint();
    flg_ = 0;
}

void LevelUIPop::play_loop() {
    if (flg_ == 0) return;
    const double total = totalFrame_;
    if (levelUpNumMax_ > 0 && levelUpNum_ <= levelUpNumMax_) {
        // The call after a segment's last frame does the level-up itself, so each gained level
        // takes totalFrame_ + 1 calls.
        if (nowFrame_ >= totalFrame_) {
            setFill(fullWidth_);
            ++levelNum_;
            setText(levelText_, std::to_string(levelNum_));
            if (levelUpUI_) {
                levelUpUI_->setVisible(true);
                levelUpUI_->playFrom(2);
            }
            battle_parts::playSE("SE_LEVEL_UP");
            nowFrame_ = 0;
            // The new level begins empty, so the next segment grows from zero and the text starts
            // at the whole span.
            percentOld_ = 0;
            oldExpNum_ = 0;
            setText(expText_, levelNum_ >= kMaxLevel ? "0" : std::to_string(span(levelNum_)));
            ++levelUpNum_;
        } else {
            ++nowFrame_;
            const double t = nowFrame_;
            setFill(fullWidth_ * (percentOld_ + Easing::easeOut(t, total, 0, 100 - percentOld_)) / 100);
            const double s = span(levelNum_);
            setText(expText_, std::to_string(static_cast<std::int64_t>(
                                  std::trunc(s - (oldExpNum_ + Easing::easeOut(t, total, 0, s - oldExpNum_))))));
        }
        return;
    }
    const bool top = levelNum_ >= kMaxLevel;
    if (nowFrame_ >= totalFrame_) {
        // Ends on the exact values instead of the last eased ones. flg_ stays up, so later calls
        // just set the same values again until popOpen.
        setFill(fullWidth_ * percent_ / 100);
        setText(levelText_, std::to_string(levelNum_));
        setText(expText_, top ? "0" : std::to_string(needLevelPoint_ - expNum_));
        animEndFlg = 1;
        return;
    }
    ++nowFrame_;
    const double t = nowFrame_;
    setFill(fullWidth_ * (percentOld_ + Easing::easeOut(t, total, 0, percent_ - percentOld_)) / 100);
    setText(expText_, top ? "0"
                          : std::to_string(static_cast<std::int64_t>(std::trunc(
                                needLevelPoint_ - (oldExpNum_ + Easing::easeOut(t, total, 0, expNum_ - oldExpNum_))))));
}

} // namespace game
