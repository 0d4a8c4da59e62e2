/*
 * Runs one guest's stay at a seat, driven by the floor once a frame. Init seats the guest and
 * zeroes the counts; then anim_Loop must run before animEnd in each frame, since the first moves
 * count and the second judges it. A tap reaches onBonus between frames and sets count to the start
 * of the last two seconds. leave hides the guest, so charaVisible turns false and the floor stops
 * stepping the seat until the next Init.
 */
#include "game/floor/GuestSitBaseMC.h"

#include <string>
#include <utility>

#include "game/data/Pro.h"
#include "game/floor/FloorPictures.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

namespace {

constexpr int ICON_WAITING = 1;
constexpr int ICON_TAPPED = 2;
constexpr int ICON_EXPIRED = 3;

} // namespace

GuestSitBaseMC::GuestSitBaseMC(std::string_view className, std::string_view guestHolder, bool iconBeforeCount)
    : rt::Clip(rt::Clip::ForClass{className}),
      foodImage_(std::make_shared<rt::PictureNode>(nullptr, true)),
      className_(className),
      iconBeforeCount_(iconBeforeCount) {
    guestHolder_ = dialog_parts::requireClip(*this, guestHolder, className);
    food_Anim = dialog_parts::requireClip(*this, "food_Anim", className);
    food_ImageC = dialog_parts::requireClip(*food_Anim, "food_ImageC", className);
    mc_bonusButton = dialog_parts::requireClip(*this, "mc_bonusButton", className);
    food_ImageC->removeChildren();
    food_ImageC->addChild(foodImage_);

    guestHolder_->setVisible(false);
    food_Anim->setVisible(false);
    mc_bonusButton->stopAt(ICON_WAITING);
    mc_bonusButton->setVisible(false);
    setSeatInput(false);
}

// The tap is registered here because shared_from_this does not work in a constructor. The flag is
// set only once the click manager is found, so an attach without one leaves the next attach free
// to try again. The listener holds a weak pointer and so does not keep the seat alive.
void GuestSitBaseMC::attached() {
    rt::Clip::attached();
    if (tapRegistered_) return;
    Main* m = Main::getInstance();
    if (!m || !m->myClickManager) return;
    tapRegistered_ = true;
    const auto self = std::static_pointer_cast<GuestSitBaseMC>(shared_from_this());
    const std::weak_ptr<GuestSitBaseMC> weak = self;
    m->myClickManager->addEventListener(self, [weak](rt::Event&) {
        if (const auto seat = weak.lock()) seat->onBonus();
    });
    m->myClickManager->setDownMeido(self, 0);
}

// Stores the set before telling the subclass, whose redraw may call pictures() again; with nothing
// stored yet, that call would make a second set.
void GuestSitBaseMC::setPictures(std::shared_ptr<FloorPictures> pictures) {
    pictures_ = std::move(pictures);
    picturesChanged();
}

FloorPictures& GuestSitBaseMC::pictures() {
    if (!pictures_) setPictures(std::make_shared<FloorPictures>());
    return *pictures_;
}

std::int32_t GuestSitBaseMC::fps() const {
    const Main* m = Main::getInstance();
    return m ? m->fps : 24;
}

void GuestSitBaseMC::setSeatInput(bool on) {
    setInputEnabled(on);
    setChildrenInputEnabled(on);
}

bool GuestSitBaseMC::charaVisible() const { return guestHolder_->visible(); }

bool GuestSitBaseMC::bonus() const { return mc_bonusButton->visible() && mc_bonusButton->frame() == ICON_WAITING; }

void GuestSitBaseMC::Init(std::string_view name, std::int32_t speed, std::int32_t bonus, std::int32_t foodNo) {
    (void)speed;
    seatGuest(FloorPictures::typeIndex(name));
    guestHolder_->setVisible(true);
    animCount = 0;
    count = 0;
    const auto& dish = pictures().dish(foodNo);
    foodImage_->setPicture(dish);
    foodImage_->setPosition(dish ? -dish->width() / 2.0 : 0, dish ? -dish->height() / 2.0 : 0);
    bonusFlg = bonus;
    food_Anim->setVisible(true);
    food_Anim->playFrom(2);
    setSeatInput(false);
}

// At speed 1 and 24 fps a back seat tests 0, 1, 2 and so on and shows the icon in frame 25; a
// counter seat tests 1, 2, 3 and shows it in frame 24. The early return skips the late count step,
// so count stands still in a back seat's icon frame.
bool GuestSitBaseMC::anim_Loop(std::int32_t _magnification, bool seFlg) {
    eatStep(_magnification);
    if (!iconBeforeCount_) count += _magnification;
    if (count >= fps() && bonusFlg == 1 && !mc_bonusButton->visible()) {
        mc_bonusButton->stopAt(ICON_WAITING);
        mc_bonusButton->setVisible(true);
        setSeatInput(true);
        if (seFlg) {
            if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE("SE_PA");
        }
        return true;
    }
    if (iconBeforeCount_) count += _magnification;
    return false;
}

void GuestSitBaseMC::onBonus() {
    // A tap made while the icon waited counts even when the icon expired before its callback
    // ran; a second tap before the next frame finds bonusFlg 0 and makes no second bonus.
    if (!mc_bonusButton->visible() || bonusFlg != 1) return;
    mc_bonusButton->stopAt(ICON_TAPPED);
    setSeatInput(false);
    bonusFlg = 0;
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE("SE_PUYO");
    // Gives 192 at 24 fps, so animEnd lets the guest go at 240, after 48 more counts.
    count = fps() * 8;
}

void GuestSitBaseMC::leave() {
    restGuest();
    guestHolder_->setVisible(false);
    mc_bonusButton->setVisible(false);
    food_Anim->playFrom("FADE_OUT");
}

bool GuestSitBaseMC::animEnd(std::int32_t floor) {
    if (mc_bonusButton->visible()) {
        if (count >= fps() * 8) {
            // bonusFlg 0 means the icon was tapped, so it keeps its tapped look; an untapped one
            // changes to expired and earns no bonus.
            if (bonusFlg == 1) mc_bonusButton->stopAt(ICON_EXPIRED);
            setSeatInput(false);
        }
        if (count >= fps() * 10) {
            if (bonusFlg == 0) {
                if (Main* m = Main::getInstance(); m && m->pro) m->pro->tapGuestPosSet(*this, floor);
                notifyParentBonus = 1;
            }
            leave();
            return true;
        }
        return false;
    }
    if (count >= fps() * 3) {
        leave();
        return true;
    }
    return false;
}

} // namespace game
