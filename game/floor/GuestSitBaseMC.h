#pragma once
// What the three seat clips share: a seat shows nothing until a walker arrives; then it shows
// the guest eating with the dish, counts the stay by the game speed, shows a tappable bonus icon
// for a bonus guest, and tells the floor when the guest pays and when the guest leaves.
//
// Counts grow by the speed each frame; at speed 1 one second is fps (24) counts:
//   bonus icon shown            fps x 1, bonus guest
//   guest without icon leaves   fps x 3
//   a tap                       sets the count to fps x 8
//   icon expires untapped       fps x 8
//   guest with icon leaves      fps x 10 (2 s after a tap)
//
// The whole seat is a click target of the click manager (no darkening while pressed): while its
// input is on, which is only while the icon waits, a tap anywhere on it is the tap on the icon.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
}

namespace game {

class FloorPictures;

class GuestSitBaseMC : public rt::Clip {
public:
    void setPictures(std::shared_ptr<FloorPictures> pictures);

    // Seats a guest of type `name` eating `foodNo`; `bonus` 1 makes a bonus guest. The speed
    // argument has no effect.
    virtual void Init(std::string_view name, std::int32_t speed, std::int32_t bonus, std::int32_t foodNo);
    // One frame of eating; true in the one frame in which a bonus guest's icon comes up.
    bool anim_Loop(std::int32_t _magnification, bool seFlg);
    // True in the frame the guest leaves; a tapped guest's tap is then recorded for `floor`.
    bool animEnd(std::int32_t floor);
    // The tap on the waiting icon (the click manager calls it between frames).
    void onBonus();
    // The chair of a facility level (back and counter seats).
    virtual void chairImageSet(std::int32_t num) { (void)num; }

    bool charaVisible() const;
    // The icon is shown on its first frame, waiting for a tap.
    bool bonus() const;

    std::int32_t notifyParentCharaNo() const { return notifyParentCharaNo_; }
    void setNotifyParentCharaNo(std::int32_t v) { notifyParentCharaNo_ = v; }

    std::int32_t bonusFlg = 0;
    std::int32_t notifyParentBonus = 0;
    std::int32_t count = 0;
    std::int32_t animCount = 0;

    const std::shared_ptr<rt::Clip>& bonusButton() const { return mc_bonusButton; }
    const std::shared_ptr<rt::Clip>& foodAnim() const { return food_Anim; }
    const std::shared_ptr<rt::PictureNode>& foodImage() const { return foodImage_; }

protected:
    // `iconBeforeCount`: the icon test comes before the frame's count step (back and front seats);
    // the counter seat counts first, so its icon comes one frame earlier.
    GuestSitBaseMC(std::string_view className, std::string_view guestHolder, bool iconBeforeCount);

    // The guest's pictures for the type (its position in Pro::CHARA_TYPE_ARR, -1 for none).
    virtual void seatGuest(std::int32_t type) = 0;
    virtual void eatStep(std::int32_t magnification) = 0;
    // Back at rest before the guest is hidden.
    virtual void restGuest() {}
    virtual void picturesChanged() {}
    void attached() override;
    std::int32_t fps() const;
    void setSeatInput(bool on);
    FloorPictures& pictures();

    std::shared_ptr<FloorPictures> pictures_;
    std::shared_ptr<rt::Clip> guestHolder_;
    std::shared_ptr<rt::Clip> food_Anim;
    std::shared_ptr<rt::Clip> food_ImageC;
    std::shared_ptr<rt::Clip> mc_bonusButton;
    std::shared_ptr<rt::PictureNode> foodImage_;

private:
    void leave();

    std::string_view className_;
    bool iconBeforeCount_;
    bool tapRegistered_ = false;
    std::int32_t notifyParentCharaNo_ = 0;
};

} // namespace game
