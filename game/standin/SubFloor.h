#pragma once
// Stand-in for floors 2 and 3 until they are built: a floor that is never bought. The main floor
// relays the day's counters through it every business frame; it takes what is written and hands
// it back unchanged, has no guests (callGuestFlg 0) and is always empty (guestReturnALL true).
// Its lock image covers the page.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
}

namespace game {

class SubFloor : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "SubFloor";

    SubFloor();
    // For the VIP floor's own symbol.
    SubFloor(rt::Clip::ForClass bound, std::string name);

    void startInit(std::int32_t visitorsMax);
    void countSamePeriod(std::int32_t speed) { magnification = speed; }
    void play_loop() override {}
    std::int32_t callGuestFlg() const { return 0; }
    void timeUp() {}
    bool guestReturnALL() { return true; }
    void upgradeShopImage();
    void layerManager() {}
    void popClose() { _stat = 0; }
    void tutorialGuestSelectSeat() {}

    std::int32_t notifyParentGuestIN() const { return numbeVisitors; }
    void setNotifyParentGuestIN(std::int32_t v) { numbeVisitors = v; }
    std::int32_t notifyParentGuestOUT() const { return outChara; }
    void setNotifyParentGuestOUT(std::int32_t v) { outChara = v; }
    std::int32_t notifyParentPayingPeople() const { return payingPeople; }
    void setNotifyParentPayingPeople(std::int32_t v) { payingPeople = v; }

    std::int32_t floorNo = 0;
    std::int32_t ActiveFloor = 1;
    bool gestInFlg = true;
    std::int32_t bonusFlgFalse = 0;
    std::int32_t magnification = 1;
    std::int32_t VISITORS_MAX = 0;

protected:
    std::shared_ptr<rt::Clip> mc_lockImage;

private:
    std::int32_t numbeVisitors = 0;
    std::int32_t outChara = 0;
    std::int32_t payingPeople = 0;
};

} // namespace game
