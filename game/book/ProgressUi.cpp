/*
 * Shows progress as a caption picture, a text of two numbers and the width of the mask laid on the
 * bar. init has to run before updateProgress can move the bar, because it records the full width
 * that later widths are scaled from; until then only the text changes. Parts that are null are
 * skipped.
 */
#include "game/book/ProgressUi.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

ProgressUi::ProgressUi() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    name_ = battle_parts::require<rt::Container>(this, "mc_progressName", CLASS_NAME);
    mask_ = battle_parts::require<rt::Container>(this, "mc_barMask", CLASS_NAME);
    num_ = battle_parts::require<rt::TextField>(this, "text_progressNum", CLASS_NAME);
    bar_ = battle_parts::require<rt::Node>(this, "mc_bar", CLASS_NAME);
}

void ProgressUi::init() {
    setInputEnabled(false);
    caption_ = battle_parts::preparePicture(name_);
    // Read before any update narrows the mask: a second init after an update would take the
    // narrowed width for the full one.
    if (mask_) fullWidth_ = mask_->width();
    if (bar_ && mask_) bar_->setMask(mask_);
    if (num_) num_->setInputEnabled(false);
}

void ProgressUi::changeProgressName(std::int32_t tabNo) {
    caption_ = battle_parts::showPicture(name_, "BMP_PROGRESS_" + std::to_string(tabNo), battle_parts::Place::LeftMiddle);
}

void ProgressUi::updateProgress(std::int32_t currenScore, std::int32_t maxScore) {
    if (num_) num_->setText(std::to_string(currenScore) + "/" + std::to_string(maxScore));
    // With a full width of 200, a score of 3 out of 15 gives 200 * 3 / 15 = 40. A maximum of 0
    // leaves the mask as it is and avoids dividing by zero.
    if (mask_ && maxScore > 0 && fullWidth_ > 0)
        mask_->setWidth(fullWidth_ * static_cast<double>(currenScore) / static_cast<double>(maxScore));
}

void ProgressUi::remove() {
    if (caption_) caption_->setPicture(nullptr);
    caption_.reset();
    if (name_) name_->removeChildren();
}

} // namespace game
