#pragma once
// The main floor with its upper floors bought (or some left locked), and the draws that steer a
// guest onto one of them.
#include "FloorFixture.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"

namespace game::test {

class UpperFloorFixture : public FloorFixture {
protected:
    // Floors 2 to 4 that are bought; the others stay locked.
    virtual std::vector<std::int32_t> boughtFloors() const { return {2, 3, 4}; }

    void SetUp() override {
        FloorFixture::SetUp();
        for (const std::int32_t f : boughtFloors()) save().setFloorStat(f);
        floor->upgradeShopImage();
    }

    UpperFloor& upper(std::int32_t n) const {
        if (n == 4) return *floor->vipFloorPop();
        return *floor->subFloorAt(n);
    }
    static double seatDraw(const UpperFloor& f, std::int32_t seat) { return (seat - 0.5) / (f.shape().seats - 1); }
    // The next spawn of floor n: its seat draw and, when it admits the guest, the bonus roll.
    void scriptUpperGuest(std::int32_t n, std::int32_t seat, bool bonus = false, bool admitted = true) {
        chance->values.push_back(seatDraw(upper(n), seat));
        if (admitted) chance->values.push_back(bonus ? 0.0 : 0.99);
    }
    int activeWalkersOn(std::int32_t n) const {
        int k = 0;
        for (int i = 1; i <= upper(n).walkerMax(); ++i) k += upper(n).moveChara(i)->active() != 0 ? 1 : 0;
        return k;
    }
    std::shared_ptr<GuestMoveMC> walkerOn(std::int32_t n, std::int32_t seat) const {
        for (int i = 1; i <= upper(n).walkerMax(); ++i) {
            const auto w = upper(n).moveChara(i);
            if (w->active() != 0 && w->isChair() == seat) return w;
        }
        return nullptr;
    }
};

} // namespace game::test
