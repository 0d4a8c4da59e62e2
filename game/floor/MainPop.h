#pragma once
// The ground floor and the conductor of the business day. The main scene owns one, placed in its
// clip as pop_main, and calls play_loop once per frame of its business state. A tick runs the
// door, the clock, the speed, the arrivals, the seated guests with their payments and tap
// bonuses, time-up, the early close and the closing of the door, and ticks the upper floors
// (VIP, 2, 3) through the day counters all floors share.
//
// Everything the business shows is made once with the floor: 84 walkers, 21 seats, 42 coins.
// A day allocates nothing per guest: routes, guest pictures, dish pictures and ingredient lists
// are looked up once and kept.
//
// It is never opened through the pop-up base's labels: it is shown from construction on, and
// _stat only marks a running business day (1 from startInit to popClose).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Pro.h"
#include "game/floor/DepthOrder.h"
#include "game/floor/FloorTill.h"
#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class Container;
class Node;
} // namespace rt

namespace game {

class GuestMoveMC;
class GuestSitBaseMC;
class FloorPictures;
class RouteBook;
class SaveDataManager;
class Tables;
class coinAnimMC;
class SubFloor;
class TalkBalloons;
class VipFloor;

class MainPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MainPop";

    // Seat kinds.
    static constexpr std::int32_t TYPE_BACK = 1;
    static constexpr std::int32_t TYPE_FRONT = 2;
    static constexpr std::int32_t TYPE_COUNTER = 3;
    // The kind of each seat 1 to 21; entry 0 is no seat.
    static constexpr std::array<std::int32_t, Pro::seatsMax + 1> SITCHAIR_TYPE_ARR{
        0, 3, 3, 3, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 3, 3};
    static constexpr std::int32_t WALKER_MAX = 4 * Pro::seatsMax;
    static constexpr std::int32_t POINT_MAX = 43;
    // Coins above a seat clip's origin, by seat kind.
    static constexpr double COIN_HEIGHT_BACK = 175;
    static constexpr double COIN_HEIGHT_FRONT = 230;
    static constexpr double COIN_HEIGHT_COUNTER = 184;
    // The business time in seconds.
    static constexpr std::int32_t BUSINESS_SECONDS = 180;
    // Floor n's page begins this much times n - 1 below floor 1's.
    static constexpr double PAGE_HEIGHT = 1420;

    MainPop();
    ~MainPop() override;
    MainPop(const MainPop&) = delete;
    MainPop& operator=(const MainPop&) = delete;

    // --- the business day ----------------------------------------------------------------------
    // Starts the day's business; nothing while a day runs (_stat 1).
    void startInit();
    // One business tick; the owner writes ActiveFloor first.
    void play_loop() override;
    // Speed 1 → 2 → 3 → 1.
    void gameSpeedChange();
    // Ends the business when the day's result opens.
    void popClose();
    // Marks the early close (every guest of the day has left).
    void skipSet();
    // The time-up step, on every tick of the closing phase.
    void timeUp();
    // The door-close check: true once no walker is active on any floor.
    bool guestReturnALL();
    // 1 while a guest of floor 1 waits for a tap on its bonus icon.
    std::int32_t callGuestFlg() const;
    // Spawning steps of the tick.
    void guestSelectSeat();
    void tutorialGuestSelectSeat();
    // A guest type not present on floor 1 (drawn anew each call), or "" when all 30 are.
    std::string_view characterImageSet();
    // A random order of `b` indexes 0..b-1; the first a+1 of them are kept in `ary`.
    const std::vector<std::int32_t>& init(std::int32_t a, std::int32_t b);
    // The dish of the k-th guest of the day, over all floors; 0 beyond the plan.
    std::int32_t CookingItemNo(std::int32_t k) const;

    // --- idle poses ------------------------------------------------------------------------------
    void playerAnim_Loop(bool business);
    void nekoAnim_Loop();
    // "NORMAL_", "ANIM_" or "COOK_": the master's pose for the player character's gender.
    void playerAnimChange(std::string_view prefix);
    void catAnimChange(std::int32_t n);
    // Swaps the floor cat and the business cat.
    void nekoAnimChange();
    // Master and floor cat shown (true), or master and both cats hidden.
    void characterAnimChange(bool show);

    // --- looks and depth -----------------------------------------------------------------------
    // Which seats, tables and chairs are there, by the saved facility looks; then the upper floors.
    void upgradeShopImage();
    // The depth order: the back layers, then guests, seats, chairs, tables, the floor cat and the
    // partition by their height on the screen, the rest, and the coin pops on top.
    void layerManager();
    const DepthOrder& depthOrder() const { return depth_; }
    // Shows the upper floors whose page reaches the stage and hides the others: a floor off the
    // stage draws nothing, but the renderer would still walk its whole tree.
    void showFloorsOnStage();

    // --- the floor cat and the talk balloons ---------------------------------------------------
    // A tap on the floor cat, through the click manager.
    void onTapAnim(rt::Event& e);
    // One set and one play operation per kind of talk (TalkBalloons); the play operation returns
    // false on the step on which the talk ends.
    void departSetScenario();
    void homeSetScenario(std::int32_t n);
    void homeSetScenarioShort(std::int32_t n);
    void daySetScenario();
    void talkSetScenario();
    void tapSetScenario();
    void houtiSetScenario();
    void playerSetScenario();
    bool departPlay_Loop();
    bool homePlay_Loop();
    bool homeShortPlay_Loop();
    bool DayPlay_Loop();
    bool TalkPlay_Loop();
    bool TapPlay_Loop();
    bool houtiPlay_Loop();
    bool S_RandamPlay_Loop();
    void FlgReset();
    void talkSkip();
    // The cat's walk, the balloon's follow and the cat's taps, once per frame in every state.
    void Move();
    TalkBalloons& talks() const { return *talks_; }

    void remove() override;

    // --- what the scenes read and write ----------------------------------------------------------
    std::int32_t timer = 0;       // business ticks since the door opened, grown by the speed
    std::int32_t time = BUSINESS_SECONDS; // whole seconds left, for the overlay
    std::int32_t magnification = 1;
    bool timeUpflg = false;       // at time-up: true when the time ran out, false on an early close
    std::int32_t ActiveFloor = 1; // the floor looked at, written by the scene every business frame
    std::int32_t tapAnimFlg = 0;
    std::int32_t nekoTalkFlg = 0;
    std::int32_t catTapbuttonFlg = 0;

    std::int32_t notifyParentTutorial() const { return _notifyParentTutorial; }
    void setNotifyParentTutorial(std::int32_t v) { _notifyParentTutorial = v; }
    std::int32_t notifyParentTutorial2() const { return _notifyParentTutorial2; }
    void setNotifyParentTutorial2(std::int32_t v) { _notifyParentTutorial2 = v; }
    std::int32_t notifyParentTimeUp() const { return _notifyParentTimeUp; }
    void setNotifyParentTimeUp(std::int32_t v) { _notifyParentTimeUp = v; }
    std::int32_t notifyParentBours() const { return _notifyParentBours; }
    void setNotifyParentBours(std::int32_t v) { _notifyParentBours = v; }
    std::int32_t notifyParentSkip() const { return _notifyParentSkip; }
    void setNotifyParentSkip(std::int32_t v) { _notifyParentSkip = v; }
    std::int32_t notifyParentSkipButton() const { return _notifyParentSkipButton; }
    void setNotifyParentSkipButton(std::int32_t v) { _notifyParentSkipButton = v; }

    // --- read-only views, for the overlay's hearts and for tests ---------------------------------
    std::int32_t maxTime() const { return maxTime_; }
    std::int32_t VISITORS_MAX() const { return VISITORS_MAX_; }
    std::int32_t numbeVisitors() const { return numbeVisitors_; }
    std::int32_t outChara() const { return outChara_; }
    std::int32_t payingPeople() const { return payingPeople_; }
    std::int32_t bonusFlgFalse() const { return bonusFlgFalse_; }
    std::int32_t count() const { return count_; }
    std::int32_t tutorialCount() const { return tutorialCount_; }
    bool timeskipFlg() const { return timeskipFlg_; }
    std::int32_t timer_Skip() const { return timer_Skip_; }
    bool guestReturnAllFlg() const { return guestReturnAllFlg_; }
    // 1 while a guest holds the seat (1..21).
    std::int32_t sitChairCount(std::int32_t seat) const;
    // Walker 1..84, seat clip and coins of seat 1..21; none outside the range.
    std::shared_ptr<GuestMoveMC> moveChara(std::int32_t i) const;
    std::shared_ptr<GuestSitBaseMC> seat(std::int32_t seat) const;
    std::shared_ptr<coinAnimMC> coin(std::int32_t seat) const;
    std::shared_ptr<coinAnimMC> bonusCoin(std::int32_t seat) const;
    std::shared_ptr<rt::Clip> door() const { return mc_door; }
    std::shared_ptr<SubFloor> subFloorAt(std::int32_t floorNo) const;
    std::shared_ptr<VipFloor> vipFloorPop() const { return vipFloor; }

private:
    struct SeatSlot {
        std::int32_t type = 0;
        std::shared_ptr<GuestSitBaseMC> clip;
        std::shared_ptr<coinAnimMC> coin;
        std::shared_ptr<coinAnimMC> bonusCoin;
        std::int32_t frontNo = 0; // front seats: the chair's number 1..8
    };

    void bindChildren();
    void bindSeats();
    Pro* pro() const;
    SaveDataManager* save() const;
    Tables* tables() const;
    std::int32_t fps() const;
    void playSE(const char* name) const;
    void logOnce(bool& done, std::string_view text);
    bool businessFrame() const;
    void setTimeManager();
    bool spawnDue() const;
    bool seatShown(std::int32_t seat) const;
    // The lowest-index idle walker, or none.
    GuestMoveMC* freeWalker() const;
    void startGuest(std::int32_t seat, std::string_view type, GuestMoveMC& walker);
    void seatArrivals();
    void stepSeats();
    void relayUpperFloors();
    // True while a counter guest's icon holds the floor for the tutorial's tap.
    bool mainTutorialGate();
    void coinEffect(std::int32_t seat, std::int32_t bonus);
    void bonusCoinEffect(std::int32_t seat);
    // Frees the seat of a walker that is dropped before its guest sat down.
    void releaseSeatOf(const GuestMoveMC& walker);
    void buildDepthSet();
    void showFloorLook(std::int32_t level);
    void showCounterSeats(std::int32_t level);
    void showTable(std::int32_t table, std::int32_t level);

    // Editor children.
    std::shared_ptr<rt::Clip> mc_door, mc_player, mc_catAnim, mc_catAnimALL, mc_tutorial, mc_tutorialBonus;
    std::shared_ptr<rt::Clip> mc_base, mc_floor, mc_carpet, mc_kitchen, mc_counter, mc_counter_front;
    std::shared_ptr<rt::Clip> mc_Tuitate_Bottom, mc_installation, mc_playerTalkUIAnim;
    std::shared_ptr<rt::Clip> mc_closeShopButton, mc_tutorial_closeShop;
    std::array<std::shared_ptr<rt::Clip>, 5> TABLE_ARR{};       // 1..4
    std::array<std::shared_ptr<rt::Clip>, 9> CHAIR_FRONT_ARR{}; // 1..8
    std::vector<std::shared_ptr<rt::Node>> MOVE_POINT_ARR;       // 0..42
    std::array<std::shared_ptr<SubFloor>, 4> subFloor{};         // 2 and 3
    std::shared_ptr<VipFloor> vipFloor;
    std::unique_ptr<TalkBalloons> talks_;

    std::array<SeatSlot, Pro::seatsMax + 1> seats_{};
    std::array<std::shared_ptr<GuestMoveMC>, WALKER_MAX + 1> moveCharaMC{};
    std::shared_ptr<RouteBook> routes_;
    std::shared_ptr<FloorPictures> pictures_;
    FloorTill till_;
    DepthOrder depth_;
    // Lives and dies with the floor: the cat's tap handler checks it.
    std::shared_ptr<bool> tapToken_ = std::make_shared<bool>(true);

    // The day.
    std::int32_t maxTime_ = BUSINESS_SECONDS;
    std::int32_t VISITORS_MAX_ = 0;
    std::int32_t numbeVisitors_ = 0;
    std::int32_t outChara_ = 0;
    std::int32_t payingPeople_ = 0;
    std::int32_t bonusFlgFalse_ = 0;
    std::int32_t count_ = 0;
    std::array<std::int32_t, Pro::seatsMax + 1> SITCHAIR_COUNT_ARR{};
    bool timeskipFlg_ = false;
    std::int32_t timer_Skip_ = 0;
    std::int32_t test_ = 0;
    bool guestReturnAllFlg_ = false;
    std::int32_t tutorialCount_ = 0;
    std::int32_t playerAnim = 0;
    std::int32_t nekoAnim = 0;
    std::array<std::int32_t, Pro::CHARA_TYPE_ARR.size()> CHARA_ACTIVE_ARR{};
    std::vector<std::int32_t> ary;
    std::vector<std::int32_t> drawPool_;
    bool guestBeyondPlanLogged_ = false;
    bool paymentBeyondPlanLogged_ = false;

    std::int32_t _notifyParentTutorial = 0;
    std::int32_t _notifyParentTutorial2 = 0;
    std::int32_t _notifyParentTimeUp = 0;
    std::int32_t _notifyParentBours = 0;
    std::int32_t _notifyParentSkip = 0;
    std::int32_t _notifyParentSkipButton = 0;
};

} // namespace game
