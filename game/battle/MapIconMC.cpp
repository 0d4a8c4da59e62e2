/*
 * Dresses one area button and runs its unlock animation. A tap only stores the area number in
 * notifyParentDetailOpen, which the owner reads and clears. unlock starts the lock panel's move
 * and blocks taps; Icon_Anim, called repeatedly, waits for the panel to end, plays the button's
 * own move, then hides the lock parts and takes taps again. While this runs, unLockFlg tells _init
 * to leave the panel showing.
 */
#include "game/battle/MapIconMC.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Tutility.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
constexpr double kPictureDrop = 14;
constexpr int kLastFrame = 12;
} // namespace

MapIconMC::MapIconMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    icon_ = battle_parts::require<rt::Clip>(this, "mc_Icon", CLASS_NAME);
    mapName_ = battle_parts::require<rt::TextField>(this, "text_mapName", CLASS_NAME);
    lockMapIcon_ = battle_parts::require<rt::Clip>(this, "mc_lockMapIcon", CLASS_NAME);
    kaihouButton_ = battle_parts::require<rt::Clip>(lockMapIcon_.get(), "mc_kaihouButton", CLASS_NAME);
    lockName_ = battle_parts::require<rt::TextField>(lockMapIcon_.get(), "text_mapName", CLASS_NAME);
    mapLock_ = battle_parts::require<rt::Clip>(this, "mc_mapLock", CLASS_NAME);
    unlockIcon_ = battle_parts::require<rt::Clip>(this, "mc_mapUnlockIcon", CLASS_NAME);
    zyouken_ = battle_parts::require<rt::Clip>(this, "mc_zyouken", CLASS_NAME);
    if (frameCount() >= kLastFrame) {
        // The button rests on its first frame until Icon_Anim plays it, and halts on its last
        // instead of looping.
        onFrame(1, [this] { stop(); });
        onFrame(kLastFrame, [this] { stop(); });
    }
    if (zyouken_) zyouken_->setVisible(false);
    battle_parts::preparePicture(icon_);
    battle_parts::preparePicture(mapLock_);
    // The whole button is the target of its presses.
    setChildrenInputEnabled(false);
    if (Main* m = battle_parts::root(); m && m->myClickManager) {
        // The weak flag expires with this object, so a tap delivered after its end does not touch
        // the dead button.
        std::weak_ptr<bool> alive = alive_;
        m->myClickManager->addEventListener(battle_parts::handleOf(this, alive_),
                                            [this, alive](rt::Event&) {
                                                if (!alive.expired()) notifyParentDetailOpen = num_;
                                            });
    }
}

// Read from the panel's visibility and not from the save, so an area just bought still counts as
// locked until its animation has ended.
bool MapIconMC::lockFlg() const { return lockMapIcon_ && lockMapIcon_->visible(); }

void MapIconMC::takeTaps(bool on) { setInputEnabled(on); }

void MapIconMC::_init(std::int32_t num, std::int32_t initType, bool iconFlg) {
    num_ = num;
    Main* m = battle_parts::root();
    if (m && m->dataTable) {
        // The table's map number, not the list number, names the pictures: map number 3 gives
        // map_3, lock_icon_3 and a label starting with 3-.
        const std::int32_t mapNo = m->dataTable->getMapNo(num);
        if (mapName_) mapName_->setText(std::to_string(mapNo) + "-" + m->dataTable->getMapName(num));
        if (auto picture = battle_parts::showPicture(icon_, "map_" + std::to_string(mapNo)))
            picture->setY(picture->y() + kPictureDrop);
        battle_parts::showPicture(mapLock_, "lock_icon_" + std::to_string(mapNo));
    }
    if (lockName_) lockName_->setText("？？？");
    const auto show = [](const std::shared_ptr<rt::Clip>& c, bool on) {
        if (c) c->setVisible(on);
    };
    if (initType == INIT_UNLOCKED) {
        show(unlockIcon_, false);
        show(lockMapIcon_, false);
        show(kaihouButton_, false);
        show(mapLock_, false);
        return;
    }
    show(lockMapIcon_, true);
    // A refresh in the middle of an unlock keeps the swinging panel but must not bring back the
    // padlock, the buy mark or the unlock button.
    if (unLockFlg) {
        show(unlockIcon_, false);
        show(kaihouButton_, false);
        show(mapLock_, false);
    } else {
        show(unlockIcon_, iconFlg);
        show(kaihouButton_, true);
        show(mapLock_, true);
    }
}

void MapIconMC::unlock() {
    unLockFlg = true;
    if (mapLock_) mapLock_->setVisible(false);
    if (lockMapIcon_) lockMapIcon_->playFrom(2);
    battle_parts::playSE("SE_MAP_UNLOOK");
    takeTaps(false);
}

void MapIconMC::Icon_Anim() {
    if (frameLabel() != "ANIM_END") {
        // The isPlaying test keeps the opening move from being restarted on every call while it
        // runs.
        if (lockMapIcon_ && lockMapIcon_->frameLabel() == "ANIM_END" && !isPlaying()) playFrom("ANIM_PLAY");
        return;
    }
    // With the flag down, the next _init can treat the area as plainly unlocked.
    unLockFlg = false;
    if (lockMapIcon_) lockMapIcon_->setVisible(false);
    if (mapLock_) mapLock_->setVisible(false);
    if (zyouken_) zyouken_->setVisible(false);
    takeTaps(true);
}

} // namespace game
