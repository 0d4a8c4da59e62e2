#pragma once
// One area button of the hunting map: the area's picture and label, and over a locked area a
// lock panel with its padlock and, when the area can be bought now, the buy mark. An unlock
// swings the panel open, then the button plays its own opening move and takes taps again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game {

class MapIconMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "MapIconMC";
    static constexpr std::int32_t INIT_UNLOCKED = 1;
    static constexpr std::int32_t INIT_LOCKED = 2;

    MapIconMC();

    // The button of area list number `num`, unlocked (1) or locked (2), with the buy mark.
    void _init(std::int32_t num, std::int32_t initType, bool iconFlg = false);
    void unlock();
    void Icon_Anim();
    void nekoTalkClose() {}

    bool lockFlg() const;
    std::int32_t num() const { return num_; }
    std::int32_t notifyParentDetailOpen = 0;
    bool unLockFlg = false;

    const std::shared_ptr<rt::Clip>& lockPanel() const { return lockMapIcon_; }
    const std::shared_ptr<rt::Clip>& padlock() const { return mapLock_; }
    const std::shared_ptr<rt::Clip>& buyMark() const { return unlockIcon_; }
    const std::shared_ptr<rt::Clip>& unlockButtonLook() const { return kaihouButton_; }
    const std::shared_ptr<rt::TextField>& label() const { return mapName_; }
    const std::shared_ptr<rt::TextField>& lockLabel() const { return lockName_; }

private:
    void takeTaps(bool on);

    std::shared_ptr<rt::Clip> icon_, lockMapIcon_, kaihouButton_, mapLock_, unlockIcon_, zyouken_;
    std::shared_ptr<rt::TextField> mapName_, lockName_;
    std::int32_t num_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
