/*
 * Shows one of twelve animation clips at a time: the constructor finds them by name, and Anim then
 * switches visibility by number.
 */
#include "game/standin/NekoAnimAll.h"

namespace game {
namespace {

// Entry 0 is blank so that animation numbers index the table directly: Anim(6) shows "home".
constexpr std::array<std::string_view, NekoAnimAll::ANIM_MAX + 1> kNames = {
    "", "move", "fly", "screw_departure", "screw_return", "departure", "home",
    "sleep", "good", "morning", "spirit", "newfood", "jump"};

} // namespace

NekoAnimAll::NekoAnimAll() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    for (std::size_t no = 1; no < kNames.size(); ++no) {
        anims_[no] = child<rt::Clip>(kNames[no]);
        if (anims_[no]) anims_[no]->setVisible(no == 1);
    }
}

void NekoAnimAll::Anim(std::int32_t num) {
    // An out-of-range number leaves the current animation showing.
    if (num < 1 || num > ANIM_MAX) return;
    oldNo_ = num;
    for (std::size_t no = 1; no < anims_.size(); ++no) {
        if (anims_[no]) anims_[no]->setVisible(static_cast<std::int32_t>(no) == num);
    }
}

void NekoAnimAll::Anim_Skip() {
    Anim(6);
    if (anims_[6]) anims_[6]->stopAt(9);
    AnimEndFlg = 1;
}

} // namespace game
