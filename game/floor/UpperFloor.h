#pragma once
// What the two kinds of upper floor share: the business machine of a floor above the ground
// floor. The main floor ticks it once per frame and relays through it the three counters of the
// shared guest pool (guests spawned, guests that left their seats, payments taken); it spawns
// from the pool, walks its guests to their seats, serves and bills them, calls the bell while a
// bonus icon waits, turns guests back after time-up while it is not looked at, and sorts its
// clips by depth. A floor that is not bought ticks nothing and passes the counters through.
//
// Seats come in pairs: index i (1..pairs) has a far-side seat numbered i, seen from the front
// and sitting on the chair `mc_frontChair_<i>`, and a near-side seat numbered i + pairs. A
// guest's seat is drawn from 1 to seats - 1 (the last seat never gets a guest) and used whether
// or not it is shown. Everything is made once: 4 walkers and one coin per seat.
//
// `SubFloor` and `VipFloor` build on it with their own clips, looks and depth set; they set the
// shape below and finish construction with `finishBuild`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Pro.h"
#include "game/floor/DepthOrder.h"
#include "game/floor/FloorTill.h"
#include "game/floor/RouteBook.h"
#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class Node;
} // namespace rt

namespace game {

class FloorPictures;
class GuestMoveMC;
class GuestSitBaseMC;
class SaveDataManager;
class Tables;
class coinAnimMC;

class UpperFloor : public BasePop {
public:
    struct Shape {
        std::string_view className;
        std::int32_t seats;  // 16 or 8
        std::int32_t points; // route points point_0 ...
        RouteBook::Kind kind;
        double priceFactor; // the plan's price times this (before the thanks-day factor)
    };
    static constexpr double COIN_HEIGHT_FRONT = 230;
    static constexpr double COIN_HEIGHT_BACK = 162;

    ~UpperFloor() override;
    UpperFloor(const UpperFloor&) = delete;
    UpperFloor& operator=(const UpperFloor&) = delete;

    // --- what the main floor drives ------------------------------------------------------------
    // Starts the day with the day's guest total; nothing while a day runs.
    void startInit(std::int32_t visitorsMax);
    void countSamePeriod(std::int32_t speed) { magnification = speed; }
    void play_loop() override;
    // 1 while a seated guest's bonus icon waits for a tap.
    std::int32_t callGuestFlg() const;
    // After time-up, every frame: a floor not looked at turns its incoming guests back.
    void timeUp();
    // The door-close check: sends away the walkers of a floor not looked at; true once none is active.
    bool guestReturnALL();
    // The facility looks and the lock image.
    virtual void upgradeShopImage() = 0;
    virtual void layerManager();
    void popClose() { _stat = 0; }
    // Upper floors take no part in the main tutorial.
    void tutorialGuestSelectSeat() {}

    // --- steps of the tick -------------------------------------------------------------------------
    void guestSelectSeat();
    // The first type of the day's order not present on the floor, or "" when all 30 are.
    std::string_view characterImageSet();
    const std::vector<std::int32_t>& init(std::int32_t a, std::int32_t b);
    std::int32_t CookingItemNo(std::int32_t k) const;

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

    // --- views, for the overlay and tests ---------------------------------------------------------
    const Shape& shape() const { return shape_; }
    std::int32_t pairs() const { return shape_.seats / 2; }
    std::int32_t walkerMax() const { return 4 * shape_.seats; }
    std::int32_t count() const { return count_; }
    void setCount(std::int32_t v) { count_ = v; }
    bool bought() const;
    // 1 while a guest holds seat 1..seats.
    std::int32_t sitChairCount(std::int32_t seat) const;
    std::shared_ptr<GuestMoveMC> moveChara(std::int32_t i) const;
    // The clip of seat number 1..seats.
    std::shared_ptr<GuestSitBaseMC> seat(std::int32_t number) const;
    std::shared_ptr<coinAnimMC> coin(std::int32_t number) const;
    std::shared_ptr<rt::Clip> frontChair(std::int32_t i) const;
    const std::shared_ptr<rt::Clip>& lockImage() const { return mc_lockImage; }
    const DepthOrder& depthOrder() const { return depth_; }
    const std::vector<std::int32_t>& dayOrder() const { return ary; }

protected:
    UpperFloor(const Shape& shape, rt::Clip::ForClass bound);

    // Binds the points, chairs, walkers, seats, coins and the lock image.
    void buildCommon();
    // Adds the walkers, seats and front chairs to the depth set; the subclass adds its own clips.
    void addCommonToDepth();
    // Sorts once, places the floor at x 0 and shows it.
    void finishBuild();
    std::shared_ptr<rt::Clip> need(std::string_view name);
    SaveDataManager* save() const;
    Tables* tables() const;
    // Hides the lock image once the floor is bought.
    void showLock();

    std::shared_ptr<rt::Clip> mc_lockImage;
    DepthOrder depth_;

private:
    struct Seat {
        std::int32_t number = 0;
        bool front = false;
        std::shared_ptr<GuestSitBaseMC> clip;
        std::shared_ptr<coinAnimMC> coin;
    };
    Pro* pro() const;
    std::int32_t fps() const;
    void seatArrivals();
    void stepSeats();
    void stepSeat(Seat& seat);
    void coinEffect(Seat& seat);
    void bonusCoinEffect(Seat& seat);
    GuestMoveMC* freeWalker() const;
    void logOnce(bool& done, std::string_view text);

    Shape shape_;
    std::shared_ptr<RouteBook> routes_;
    std::shared_ptr<FloorPictures> pictures_;
    FloorTill till_;
    std::vector<std::shared_ptr<rt::Node>> MOVE_POINT_ARR;
    std::vector<std::shared_ptr<GuestMoveMC>> moveCharaMC;     // 1..walkers
    std::vector<std::shared_ptr<rt::Clip>> CHAIR_FRONT_ARR;    // 1..pairs
    // In the seat loop's order: for index 1..pairs the near-side seat, then the far-side seat.
    std::vector<Seat> seats_;
    std::vector<Seat*> byNumber_;                               // 1..seats
    std::vector<std::int32_t> SITCHAIR_COUNT_ARR;               // 0..seats
    std::array<std::int32_t, Pro::CHARA_TYPE_ARR.size()> CHARA_ACTIVE_ARR{};
    std::vector<std::int32_t> ary;
    std::vector<std::int32_t> drawPool_;

    std::int32_t numbeVisitors = 0;
    std::int32_t outChara = 0;
    std::int32_t payingPeople = 0;
    std::int32_t count_ = 0;
    bool guestBeyondPlanLogged_ = false;
    bool paymentBeyondPlanLogged_ = false;
};

} // namespace game
