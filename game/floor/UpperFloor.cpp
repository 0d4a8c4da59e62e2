/*
 * Runs an upper floor's guests from arrival to bill. Each tick may start a walker towards a drawn
 * seat, moves the walkers, hands those that arrive over to the seat clips, re-sorts depth and
 * steps the occupied seats, which raise payments through the till. SITCHAIR_COUNT_ARR holds the
 * seat reservations: one is taken when the walker starts and given back when the seat's animation
 * ends, while the walker keeps the seat number so it can be found and sent out. The guest and
 * payment counters are also positions in the day's plan, so they must be set before the tick that
 * uses them.
 */
#include "game/floor/UpperFloor.h"

#include <string>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/floor/DayPlan.h"
#include "game/floor/FloorPictures.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/coinAnimMC.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Random.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {

UpperFloor::UpperFloor(const Shape& shape, rt::Clip::ForClass bound)
    : BasePop(bound, std::string(shape.className)),
      shape_(shape),
      routes_(std::make_shared<RouteBook>()),
      pictures_(std::make_shared<FloorPictures>()) {
    ary.reserve(Pro::CHARA_TYPE_ARR.size());
    drawPool_.reserve(Pro::CHARA_TYPE_ARR.size());
    buildCommon();
}

UpperFloor::~UpperFloor() = default;

std::shared_ptr<rt::Clip> UpperFloor::need(std::string_view name) {
    return dialog_parts::requireClip(*this, name, shape_.className);
}

Pro* UpperFloor::pro() const { return main ? main->pro.get() : nullptr; }
SaveDataManager* UpperFloor::save() const { return main ? main->saveDataManager.get() : nullptr; }
// Falls back to the singleton because buildCommon asks for the tables from the constructor, when
// `main` may still be null. pro() and save() have no such fallback, so their callers check for
// null.
Tables* UpperFloor::tables() const {
    const Main* m = main ? main : Main::getInstance();
    return m ? m->dataTable.get() : nullptr;
}
std::int32_t UpperFloor::fps() const { return main ? main->fps : 24; }

void UpperFloor::buildCommon() {
    const std::int32_t pairCount = pairs();
    MOVE_POINT_ARR.reserve(static_cast<std::size_t>(shape_.points));
    for (std::int32_t i = 0; i < shape_.points; ++i) {
        auto point = need("point_" + std::to_string(i));
        Tutility::toEnabled(point, false);
        MOVE_POINT_ARR.push_back(point);
    }
    if (Tables* t = tables()) {
        // One table of points serves both sub floors: their points lie alike.
        if (shape_.kind == RouteBook::Kind::Vip) t->setPointPosVip(MOVE_POINT_ARR);
        else t->setPointPosSub(MOVE_POINT_ARR);
    }

    // Slot 0 stays null so that the index equals the number in the clip's name; the walker array
    // below follows the same rule, and loops over either start at 1.
    CHAIR_FRONT_ARR.resize(static_cast<std::size_t>(pairCount) + 1);
    for (std::int32_t c = 1; c <= pairCount; ++c) CHAIR_FRONT_ARR[static_cast<std::size_t>(c)] = need("mc_frontChair_" + std::to_string(c));

    moveCharaMC.resize(static_cast<std::size_t>(walkerMax()) + 1);
    for (std::int32_t i = 1; i <= walkerMax(); ++i) {
        auto walker = std::make_shared<GuestMoveMC>(routes_, pictures_);
        walker->setVisible(false);
        addChild(walker);
        moveCharaMC[static_cast<std::size_t>(i)] = walker;
    }

    seats_.reserve(static_cast<std::size_t>(shape_.seats));
    byNumber_.assign(static_cast<std::size_t>(shape_.seats) + 1, nullptr);
    SITCHAIR_COUNT_ARR.assign(static_cast<std::size_t>(shape_.seats) + 1, 0);
    for (std::int32_t k = 1; k <= pairCount; ++k) {
        for (const bool front : {false, true}) {
            Seat seat;
            seat.front = front;
            // With 16 seats there are 8 pairs, so k = 3 makes back seat 11 first and then front
            // seat 3.
            seat.number = front ? k : k + pairCount;
            const std::string name = (front ? "mc_sitChair_" : "mc_sitChairBack_") + std::to_string(k);
            seat.clip = child<GuestSitBaseMC>(name);
            if (!seat.clip) {
                // Without its clip the seat shows nothing; a guest sent there leaves unseen.
                logError(std::string(shape_.className) + "() @ no seat clip \"" + name + "\"");
                // The entry is kept without clip or coin, so byNumber_ still finds a Seat for this
                // number; code that reaches a seat must test both pointers.
                seats_.push_back(std::move(seat));
                continue;
            }
            seat.clip->setPictures(pictures_);
            seat.clip->setNotifyParentCharaNo(seat.number);
            // An empty front seat is hidden whole. A back seat's clip also carries the chair and
            // must stay visible, so its guest is tested with charaVisible() instead.
            if (front) seat.clip->setVisible(false);
            seat.coin = std::make_shared<coinAnimMC>(pictures_);
            // The coin is a child of the floor, not of the seat, so it takes the seat's position
            // once here and would not follow a seat moved later.
            seat.coin->setPosition(seat.clip->x(), seat.clip->y() - (front ? COIN_HEIGHT_FRONT : COIN_HEIGHT_BACK));
            seat.coin->setVisible(false);
            addChild(seat.coin);
            seats_.push_back(std::move(seat));
        }
    }
    // The pointers lead into seats_, so they are taken only once it is full; adding a seat
    // afterwards could reallocate the vector and leave them dangling.
    for (auto& seat : seats_) byNumber_[static_cast<std::size_t>(seat.number)] = &seat;

    mc_lockImage = need("mc_lockImage");
    Tutility::toEnabled(mc_lockImage, false);
}

void UpperFloor::addCommonToDepth() {
    // The extra 8 leaves room for the subclass's own clips: with 8 seats this is 32 walkers + 8
    // seats + 4 chairs + 8 = 52.
    depth_.reserve(static_cast<std::size_t>(walkerMax() + shape_.seats + pairs() + 8));
    for (std::int32_t i = 1; i <= walkerMax(); ++i) depth_.add(moveCharaMC[static_cast<std::size_t>(i)]);
    for (const auto& seat : seats_) depth_.add(seat.clip);
    for (std::int32_t c = 1; c <= pairs(); ++c) depth_.add(CHAIR_FRONT_ARR[static_cast<std::size_t>(c)]);
}

// Must be called from the subclass constructor, after its clips are bound: layerManager is
// virtual, and a call from this class's constructor would run only the base version.
void UpperFloor::finishBuild() {
    layerManager();
    setX(0);
    setVisible(true);
}

void UpperFloor::layerManager() { depth_.sort(*this, 3); }

// A floorNo outside 1..FLOOR_MAX counts as not bought, which includes the initial 0, so the floor
// stays idle until its number is set.
bool UpperFloor::bought() const {
    const SaveDataManager* s = save();
    return s && floorNo >= 1 && floorNo <= Pro::FLOOR_MAX && s->getFloorStat(floorNo) != 0;
}

void UpperFloor::showLock() {
    mc_lockImage->setVisible(true);
    if (bought()) mc_lockImage->setVisible(false);
}

// The caller owns the flag; startInit clears both flags, so each warning can appear once per day.
void UpperFloor::logOnce(bool& done, std::string_view text) {
    if (done) return;
    done = true;
    logWarning(text);
}

// --- the day ----------------------------------------------------------------------------------------

void UpperFloor::startInit(std::int32_t visitorsMax) {
    // _stat stays 1 until popClose sets it back to 0, so a repeated call during the day cannot
    // reset the counters or redraw the guest order.
    if (_stat > 0) return;
    VISITORS_MAX = visitorsMax;
    numbeVisitors = 0;
    outChara = 0;
    payingPeople = 0;
    _stat = 1;
    guestBeyondPlanLogged_ = false;
    paymentBeyondPlanLogged_ = false;
    // The arguments are the last index and the count of the guest types: 29 and 30 for 30 types.
    init(static_cast<std::int32_t>(Pro::CHARA_TYPE_ARR.size()) - 1, static_cast<std::int32_t>(Pro::CHARA_TYPE_ARR.size()));
}

// The order matters: a walker started in this tick also takes its first step in it, the depth sort
// sees the new positions, and a guest who has just sat down is stepped at once. Clearing gestInFlg
// stops new guests only; those already inside carry on.
void UpperFloor::play_loop() {
    if (!bought()) return;
    if (gestInFlg) guestSelectSeat();
    seatArrivals();
    layerManager();
    stepSeats();
}

void UpperFloor::seatArrivals() {
    for (std::int32_t i = 1; i <= walkerMax(); ++i) {
        GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
        if (walker.active() == 0) continue;
        walker.play_Loop(magnification);
        // A nonzero goal seat is a one-time arrival signal. It is cleared below even when the seat
        // has no clip, otherwise Init would restart the seated guest on every tick. The walker
        // itself stays reserved until the seat is done.
        if (walker.goalSeat() == 0) continue;
        const std::int32_t s = walker.isChair();
        if (s >= 1 && s <= shape_.seats) {
            Seat& seat = *byNumber_[static_cast<std::size_t>(s)];
            if (seat.clip) {
                seat.clip->Init(walker.charaImage, 1, walker.bonusFlg, walker.foodNo);
                if (seat.front) seat.clip->setVisible(true);
            }
        }
        walker.setGoalSeat(0);
    }
}

void UpperFloor::stepSeats() {
    for (auto& seat : seats_) {
        if (!seat.clip) continue;
        if (seat.front ? !seat.clip->visible() : !seat.clip->charaVisible()) continue;
        stepSeat(seat);
    }
}

// A payment can come at two moments: when anim_Loop returns true, or at the end for a guest whose
// bonusFlg is 0. A guest who ends with notifyParentBonus at 1 pops the bonus coin instead, which
// leaves payingPeople alone.
void UpperFloor::stepSeat(Seat& seat) {
    GuestSitBaseMC& clip = *seat.clip;
    if (clip.anim_Loop(magnification, floorNo == ActiveFloor)) coinEffect(seat);
    if (!clip.animEnd(floorNo)) return;
    outChara += 1;
    if (clip.notifyParentBonus == 1) bonusCoinEffect(seat);
    else if (clip.bonusFlg == 0) coinEffect(seat);
    if (main && main->DEBUG_MODE) {
        main->log("loglevel:debug",
                  "退店人数=" + std::to_string(outChara) + "\u3000最大来店数=" + std::to_string(VISITORS_MAX));
    }
    if (seat.front) clip.setVisible(false);
    SITCHAIR_COUNT_ARR[static_cast<std::size_t>(seat.number)] = 0;
    clip.notifyParentBonus = 0;
    // Walkers are matched by seat number, since the seat keeps no pointer to the one that brought
    // its guest.
    for (std::int32_t i = 1; i <= walkerMax(); ++i) {
        GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
        if (walker.isChair() == seat.number) walker.setExitInit();
    }
}

void UpperFloor::coinEffect(Seat& seat) {
    // Counted before the till is asked, because the till takes the payment's number in the day,
    // starting at 1. The number is used up even if nothing gets booked.
    payingPeople += 1;
    Pro* p = pro();
    if (!p) return;
    const auto amount = till_.pay(*p, save(), tables(), payingPeople, shape_.priceFactor);
    if (!amount) {
        logOnce(paymentBeyondPlanLogged_, "coinEffect() @ 支払い " + std::to_string(payingPeople) +
                                              " 件目は本日の予定を超える。何も計上しない。");
        return;
    }
    if (seat.coin) {
        seat.coin->setdata(*amount, 0);
        seat.coin->setVisible(true);
        // Frame 1 of the coin only stops, so the pop has to start at frame 2. It plays on a floor
        // out of view too; just the sound is limited to the active floor.
        seat.coin->playFrom(2);
    }
    if (floorNo == ActiveFloor && main && main->soundMaster) main->soundMaster->playSE("SE_COIN");
}

void UpperFloor::bonusCoinEffect(Seat& seat) {
    Pro* p = pro();
    const SaveDataManager* s = save();
    if (!p || !s) return;
    const std::int32_t amount = FloorTill::tapBonus(*p, *s);
    if (!seat.coin) return;
    seat.coin->setdata(amount, 1);
    seat.coin->setVisible(true);
    seat.coin->playFrom(2);
}

GuestMoveMC* UpperFloor::freeWalker() const {
    for (std::int32_t i = 1; i <= walkerMax(); ++i) {
        GuestMoveMC* walker = moveCharaMC[static_cast<std::size_t>(i)].get();
        if (walker->active() == 0) return walker;
    }
    return nullptr;
}

void UpperFloor::guestSelectSeat() {
    // count_ grows by the speed, so at magnification 2 the wait takes half as many frames. It is
    // reset only when a guest really starts: a taken seat, no idle type or no free walker leaves
    // it above the limit, and the next tick draws again.
    if (count_ >= fps() * Pro::guestInterval && numbeVisitors < VISITORS_MAX) {
        const std::string_view type = characterImageSet();
        const std::int32_t s = Random::range(1, shape_.seats - 1);
        // With every type on the floor nobody comes: the next frame draws again.
        if (SITCHAIR_COUNT_ARR[static_cast<std::size_t>(s)] == 0 && !type.empty()) {
            if (GuestMoveMC* walker = freeWalker()) {
                SITCHAIR_COUNT_ARR[static_cast<std::size_t>(s)] = 1;
                // The guest about to start is numbeVisitors + 1, so the first guest of the day
                // asks for 1. A dish of 0 is logged, but the guest still comes and counts.
                const std::int32_t dish = CookingItemNo(numbeVisitors + 1);
                if (dish == 0) {
                    logOnce(guestBeyondPlanLogged_, "guestSelectSeat() @ 来店 " + std::to_string(numbeVisitors + 1) +
                                                        " 人目は本日の予定を超える。料理なしで案内する。");
                }
                walker->Init(type, s, floorNo, dish, bonusFlgFalse);
                count_ = 0;
                numbeVisitors += 1;
            }
        }
    }
    count_ += magnification;
}

const std::vector<std::int32_t>& UpperFloor::init(std::int32_t a, std::int32_t b) {
    drawGuestTypeOrder(a, b, drawPool_, ary);
    return ary;
}

std::string_view UpperFloor::characterImageSet() {
    const std::span<const std::shared_ptr<GuestMoveMC>> walkers(moveCharaMC);
    // The subspan skips the null slot 0, so the search sees real walkers only.
    return firstIdleGuestType(walkers.subspan(1, static_cast<std::size_t>(walkerMax())), ary, CHARA_ACTIVE_ARR);
}

std::int32_t UpperFloor::CookingItemNo(std::int32_t k) const {
    const Pro* p = pro();
    return p ? DayPlan::dishOf(p->cookingNum, DayPlan::slotOf(p->cookingNum, k)) : 0;
}

std::int32_t UpperFloor::callGuestFlg() const {
    for (const auto& seat : seats_) {
        if (!seat.clip) continue;
        const bool shown = seat.front ? seat.clip->visible() : seat.clip->charaVisible();
        if (shown && seat.clip->bonus()) return 1;
    }
    return 0;
}

void UpperFloor::timeUp() {
    if (floorNo == ActiveFloor) return;
    for (std::int32_t i = 1; i <= walkerMax(); ++i) {
        GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
        // This runs every frame after time-up, so walkers already leaving are passed over to keep
        // their exit from starting again.
        if (walker.active() != 0 && walker.visible() && walker.exitFlg == 0) walker.setExitInit();
    }
    // Seated guests are not cut short by this: stepSeats goes by what the clips show, not by the
    // reservations.
    std::fill(SITCHAIR_COUNT_ARR.begin(), SITCHAIR_COUNT_ARR.end(), 0);
}

bool UpperFloor::guestReturnALL() {
    if (floorNo != ActiveFloor) {
        for (std::int32_t i = 1; i <= walkerMax(); ++i) {
            GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
            if (walker.active() == 0 || !walker.visible()) continue;
            // Alpha 0 and active 0 skip the walk out, so these walkers already count as gone in
            // the check below. Active but hidden walkers are left alone and keep the result false.
            walker.setExitInit();
            walker.setAlpha(0);
            walker.setActive(0);
        }
    }
    for (std::int32_t i = 1; i <= walkerMax(); ++i) {
        if (moveCharaMC[static_cast<std::size_t>(i)]->active() != 0) return false;
    }
    return true;
}

// --- views ------------------------------------------------------------------------------------------

std::int32_t UpperFloor::sitChairCount(std::int32_t s) const {
    return s >= 1 && s <= shape_.seats ? SITCHAIR_COUNT_ARR[static_cast<std::size_t>(s)] : 0;
}
std::shared_ptr<GuestMoveMC> UpperFloor::moveChara(std::int32_t i) const {
    return i >= 1 && i <= walkerMax() ? moveCharaMC[static_cast<std::size_t>(i)] : nullptr;
}
std::shared_ptr<GuestSitBaseMC> UpperFloor::seat(std::int32_t number) const {
    // byNumber_ is filled for each number in range, so only the clip can be null here.
    return number >= 1 && number <= shape_.seats ? byNumber_[static_cast<std::size_t>(number)]->clip : nullptr;
}
std::shared_ptr<coinAnimMC> UpperFloor::coin(std::int32_t number) const {
    return number >= 1 && number <= shape_.seats ? byNumber_[static_cast<std::size_t>(number)]->coin : nullptr;
}
std::shared_ptr<rt::Clip> UpperFloor::frontChair(std::int32_t i) const {
    return i >= 1 && i <= pairs() ? CHAIR_FRONT_ARR[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace game
