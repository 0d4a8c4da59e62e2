/*
 * Draws a damage amount as a row of pictures, a minus sign followed by the digits. The constructor
 * creates one reusable node per position, and each setdata call clears and refills them, so no
 * nodes are added during a fight. Playing the clip is left to the caller.
 */
#include "game/battle/DamageEffectMC.h"

#include <algorithm>

#include "game/battle/BattleParts.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

namespace {
std::shared_ptr<rt::Picture> picture(const std::string& name) {
    Main* m = battle_parts::root();
    return m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp(name) : nullptr;
}
} // namespace

DamageEffectMC::DamageEffectMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    const auto amount = battle_parts::require<rt::Container>(this, "mc_moneyAmount", CLASS_NAME);
    container_ = battle_parts::require<rt::Container>(amount.get(), "mc_container", CLASS_NAME);
    if (container_) container_->removeChildren();
    // Ten nodes: the sign and up to nine digits.
    for (auto& p : pictures_) {
        p = std::make_shared<rt::PictureNode>(nullptr, true);
        if (container_) container_->addChild(p);
    }
    if (frameCount() >= END_FRAME) {
        onFrame(REST_FRAME, [this] { stop(); });
        onFrame(END_FRAME, [this] { stop(); });
    } else {
        Log::logError(CLASS_NAME, "DamageEffectMC() @ fewer than 48 frames");
    }
}

void DamageEffectMC::setdata(std::int64_t num, std::string_view) {
    // The clamp also protects the array: at most 999999999 gives nine characters, so index i + 1
    // below never passes 9.
    if (num < 0 || num > DAMAGE_MAX) {
        Log::logError(CLASS_NAME, "setdata() @ damage " + std::to_string(num) + " shown clamped");
        num = std::clamp<std::int64_t>(num, 0, DAMAGE_MAX);
    }
    // Clears every node, or a shorter number would keep the tail of a longer one.
    for (auto& p : pictures_) {
        p->setPicture(nullptr);
        p->setPosition(0, 0);
    }
    if (!container_) return;
    container_->setPosition(0, 0);
    text_ = std::to_string(num);
    double x = 0;
    // Sets a picture at the running x, centred vertically, then advances by its width. A missing
    // picture has width 0 and leaves no gap.
    const auto place = [&](const std::shared_ptr<rt::PictureNode>& node, const std::string& name) {
        node->setPicture(picture(name));
        const auto& pic = node->picture();
        const double w = pic ? pic->width() : 0, h = pic ? pic->height() : 0;
        node->setPosition(x, -h / 2);
        x += w;
    };
    place(pictures_[0], "Damage_MINUS");
    for (std::size_t i = 0; i < text_.size(); ++i) place(pictures_[i + 1], std::string("Damage_Num_") + text_[i]);
    // Shifts the row left by half its width: a 20 wide sign and two 30 wide digits make 80, so x
    // becomes -40.
    container_->setX(-x / 2);
}

} // namespace game
