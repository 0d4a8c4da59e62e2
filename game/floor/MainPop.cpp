/*
 * Runs the business day of floor 1 and leads the three upper floors. startInit resets the day and
 * opens the door; play_loop then does one frame: clock, new guest, walkers, seats, upper floors,
 * timer. A guest passes from a walker to a seat, which reports payment and departure back here.
 * The counts of guests in, guests out and payments are shared by the four floors and handed from
 * one to the next in each frame. popClose must end a day before startInit accepts another.
 */
#include "game/floor/MainPop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/ads/AdManager.h"
#include "game/data/DataTable.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/floor/DayPlan.h"
#include "game/floor/FloorPictures.h"
#include "game/floor/GuestMoveMC.h"
#include "game/floor/GuestSitBaseMC.h"
#include "game/floor/NekoAnimAll.h"
#include "game/floor/RouteBook.h"
#include "game/floor/SubFloor.h"
#include "game/floor/TalkBalloons.h"
#include "game/floor/VipFloor.h"
#include "game/floor/coinAnimMC.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"
#include "game/util/Random.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace game {

namespace {

// Moves `node` directly below `ref` among their parent's children.
void placeBelow(rt::Container& parent, const rt::Node& node, const rt::Node& ref) {
    const int from = parent.getChildIndex(&node);
    const int to = parent.getChildIndex(&ref);
    if (from < 0 || to < 0 || from == to - 1) return;
    // Taking node out from below shifts ref down one, hence to - 1: node 2 and ref 5 give index 4.
    // From above, node 7 takes index 5 and pushes ref to 6.
    parent.setChildIndex(&node, from < to ? to - 1 : to);
}

} // namespace

// Binds the named clips, creates the walkers and coins, and builds the depth set near the end,
// because it lists the walkers, seats, chairs and tables and layerManager sorts by it. The arrays
// of walkers, seats, tables and front chairs are counted from 1 and slot 0 is left unused, so an
// index equals the number in use elsewhere.
MainPop::MainPop()
    : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)),
      routes_(std::make_shared<RouteBook>()),
      pictures_(std::make_shared<FloorPictures>()) {
    ary.reserve(Pro::CHARA_TYPE_ARR.size());
    drawPool_.reserve(Pro::CHARA_TYPE_ARR.size());

    // Route points: their places are the walkers' route table.
    MOVE_POINT_ARR.reserve(POINT_MAX);
    for (std::int32_t i = 0; i < POINT_MAX; ++i) {
        auto point = dialog_parts::requireClip(*this, "point_" + std::to_string(i), CLASS_NAME);
        Tutility::toEnabled(point, false);
        MOVE_POINT_ARR.push_back(point);
    }
    if (Tables* t = tables()) t->setPointPos(MOVE_POINT_ARR);

    for (std::int32_t i = 1; i <= WALKER_MAX; ++i) {
        auto walker = std::make_shared<GuestMoveMC>(routes_, pictures_);
        walker->setVisible(false);
        addChild(walker);
        moveCharaMC[static_cast<std::size_t>(i)] = walker;
    }

    bindChildren();
    bindSeats();

    for (const auto& overlay : {mc_tutorial, mc_tutorialBonus, mc_tutorial_closeShop}) {
        overlay->setVisible(false);
        Tutility::toEnabled(overlay, false);
    }
    Tutility::toEnabled(mc_installation, false);

    subFloor[2] = child<SubFloor>("pop_floor_2");
    subFloor[3] = child<SubFloor>("pop_floor_3");
    vipFloor = child<VipFloor>("pop_floor_Vip");
    // Substitute floors are not added as children, so they are not drawn; they exist so that later
    // calls on subFloor and vipFloor need no null test.
    if (!subFloor[2] || !subFloor[3] || !vipFloor) {
        logError("MainPop() @ an upper floor is missing; its page stays empty");
        for (std::size_t f : {2u, 3u}) {
            if (subFloor[f]) continue;
            subFloor[f] = std::make_shared<SubFloor>();
            subFloor[f]->setVisible(false);
        }
        if (!vipFloor) {
            vipFloor = std::make_shared<VipFloor>();
            vipFloor->setVisible(false);
        }
    }
    subFloor[2]->floorNo = 2;
    subFloor[3]->floorNo = 3;
    vipFloor->floorNo = 4;
    for (std::size_t f : {2u, 3u}) subFloor[f]->setVisible(true);
    vipFloor->setVisible(true);

    talks_ = std::make_unique<TalkBalloons>(std::dynamic_pointer_cast<NekoAnimAll>(mc_catAnimALL),
                                            mc_playerTalkUIAnim, tapAnimFlg, nekoTalkFlg);

    // The cat's taps come later, between frames; the token tells the handler the floor is gone.
    if (Main* m = Main::getInstance(); m && m->myClickManager) {
        // The weak token has expired once the floor is destroyed, and holds false once remove()
        // has run while the floor still lives; the handler does not touch the floor in either
        // case.
        const std::weak_ptr<bool> token = tapToken_;
        m->myClickManager->addEventListener(mc_catAnimALL, [this, token](rt::Event& e) {
            if (const auto live = token.lock(); live && *live) onTapAnim(e);
        });
        m->myClickManager->setDownMeido(mc_catAnimALL, 0);
    }

    buildDepthSet();
    layerManager();
    setPosition(0, 0);
    setVisible(true);
}

// Lists the clips whose drawing order layerManager sorts. The reserve counts walkers, seats, 8
// front chairs, 4 tables, and the cat with mc_Tuitate_Bottom. Coins are left out because
// layerManager lifts them above everything afterwards.
void MainPop::buildDepthSet() {
    depth_.reserve(WALKER_MAX + Pro::seatsMax + 8 + 4 + 2);
    for (std::int32_t i = 1; i <= WALKER_MAX; ++i) depth_.add(moveCharaMC[static_cast<std::size_t>(i)]);
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) depth_.add(seats_[static_cast<std::size_t>(s)].clip);
    for (std::size_t c = 1; c < CHAIR_FRONT_ARR.size(); ++c) depth_.add(CHAIR_FRONT_ARR[c]);
    for (std::size_t t = 1; t < TABLE_ARR.size(); ++t) depth_.add(TABLE_ARR[t]);
    depth_.add(mc_catAnimALL);
    depth_.add(mc_Tuitate_Bottom);
}

// Defined here, where TalkBalloons is a complete type, because deleting it through talks_ needs
// that.
MainPop::~MainPop() = default;

void MainPop::bindChildren() {
    const auto need = [this](std::string_view name) { return dialog_parts::requireClip(*this, name, CLASS_NAME); };
    mc_door = need("mc_door");
    mc_player = need("mc_player");
    mc_catAnim = need("mc_catAnim");
    mc_catAnimALL = need("mc_catAnimALL");
    mc_tutorial = need("mc_tutorial");
    mc_tutorialBonus = need("mc_tutorialBonus");
    mc_base = need("mc_base");
    mc_floor = need("mc_floor");
    mc_carpet = need("mc_carpet");
    mc_kitchen = need("mc_kitchen");
    mc_counter = need("mc_counter");
    mc_counter_front = need("mc_counter_front");
    mc_Tuitate_Bottom = need("mc_Tuitate_Bottom");
    mc_installation = need("mc_installation");
    mc_playerTalkUIAnim = need("mc_playerTalkUIAnim");
    mc_closeShopButton = need("mc_closeShopButton");
    mc_tutorial_closeShop = need("mc_tutorial_closeShop");
    mc_catAnim->setVisible(false);
    mc_closeShopButton->setVisible(false);
    for (std::size_t t = 1; t < TABLE_ARR.size(); ++t) TABLE_ARR[t] = need("mc_table_" + std::to_string(t));
    for (std::size_t c = 1; c < CHAIR_FRONT_ARR.size(); ++c) {
        CHAIR_FRONT_ARR[c] = need("mc_frontChair_" + std::to_string(c));
    }
}

void MainPop::bindSeats() {
    // Clips are numbered per kind, not per seat: the second back seat met in seat order is
    // mc_sitChairBack_2, whatever its seat number. The numbers advance even when a clip is
    // missing, so one gap does not shift the names after it.
    int back = 0, front = 0, counter = 0;
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
        SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
        slot.type = SITCHAIR_TYPE_ARR[static_cast<std::size_t>(s)];
        std::string name;
        double coinHeight = 0;
        switch (slot.type) {
        case TYPE_BACK:
            name = "mc_sitChairBack_" + std::to_string(++back);
            coinHeight = COIN_HEIGHT_BACK;
            break;
        case TYPE_FRONT:
            slot.frontNo = ++front;
            name = "mc_sitChair_" + std::to_string(front);
            coinHeight = COIN_HEIGHT_FRONT;
            break;
        default:
            name = "mc_sitChairCounter_" + std::to_string(++counter);
            coinHeight = COIN_HEIGHT_COUNTER;
            break;
        }
        slot.clip = child<GuestSitBaseMC>(name);
        if (!slot.clip) {
            // Without its clip the seat never admits a guest.
            logError("MainPop() @ no seat clip \"" + name + "\"; seat " + std::to_string(s) + " stays empty");
            continue;
        }
        slot.clip->setPictures(pictures_);
        if (slot.type == TYPE_FRONT) {
            // A front seat's clip stays hidden until seatArrivals puts its first guest there.
            // Whether the seat may be used is read from the front chair instead, in seatShown.
            slot.clip->setVisible(false);
            slot.clip->setNotifyParentCharaNo(slot.frontNo);
        }
        slot.coin = std::make_shared<coinAnimMC>(pictures_);
        slot.bonusCoin = std::make_shared<coinAnimMC>(pictures_);
        for (const auto& coin : {slot.coin, slot.bonusCoin}) {
            coin->setPosition(slot.clip->x(), slot.clip->y() - coinHeight);
            coin->setVisible(false);
            addChild(coin);
        }
    }
}

// --- the business day ----------------------------------------------------------------------------

Pro* MainPop::pro() const { return main ? main->pro.get() : nullptr; }
SaveDataManager* MainPop::save() const { return main ? main->saveDataManager.get() : nullptr; }
Tables* MainPop::tables() const {
    // The constructor asks for the tables too, and main can be null; then the shared instance is
    // used.
    const Main* m = main ? main : Main::getInstance();
    return m ? m->dataTable.get() : nullptr;
}
std::int32_t MainPop::fps() const { return main ? main->fps : 24; }

void MainPop::playSE(const char* name) const {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
}

void MainPop::logOnce(bool& done, std::string_view text) {
    if (done) return;
    done = true;
    logWarning(text);
}

void MainPop::startInit() {
    // A second call during an open day changes nothing; popClose sets _stat back to 0.
    if (_stat == 1) return;
    playerAnimChange("NORMAL_");
    mc_door->playFrom("OPEN_DOOR");
    vipFloor->openDoor();
    playSE("SE_OPEN_DOOR");
    Pro* p = pro();
    if (p) p->tapGuestCnt = 0;
    if (main && main->adManager) main->adManager->setHouchiOn(false);
    VISITORS_MAX_ = 0;
    numbeVisitors_ = 0;
    outChara_ = 0;
    payingPeople_ = 0;
    magnification = 1;
    VISITORS_MAX_ = p ? DayPlan::guestTotal(p->cookingNum) : 0;
    // The tutorial day has two guests, whatever was cooked: one without and one with a bonus icon.
    if (const SaveDataManager* s = save(); s && s->MainTutorialFlg() != 0) VISITORS_MAX_ = 2;
    _notifyParentBours = 0;
    timer = 0;
    _stat = 1;
    test_ = 0;
    maxTime_ = BUSINESS_SECONDS;
    time = BUSINESS_SECONDS;
    for (std::size_t f : {2u, 3u}) subFloor[f]->startInit(VISITORS_MAX_);
    vipFloor->startInit(VISITORS_MAX_);
    // The planned end of the day. skipSet replaces it with the current count, and timeUp compares
    // the two to tell a day that ran out from one that was skipped.
    timer_Skip_ = fps() * BUSINESS_SECONDS;
    if (p) p->mainSkipFlg = false;
    timeskipFlg_ = false;
    guestBeyondPlanLogged_ = false;
    paymentBeyondPlanLogged_ = false;
}

bool MainPop::businessFrame() const { return mc_door->frameLabel() == "OPEN_END"; }

void MainPop::play_loop() {
    // A true from the gate drops the whole frame, so walkers, seats and timer stand still while
    // the tutorial waits for a tap.
    if (const SaveDataManager* s = save(); s && s->MainTutorialFlg() != 0 && mainTutorialGate()) return;
    if (mc_door->frameLabel() == "CLOSE_END") _notifyParentBours = 1;
    if (!businessFrame()) return;

    setTimeManager();
    const std::int32_t businessEnd = fps() * BUSINESS_SECONDS;
    // Before the end guests are admitted, after it the floor closes; a frame landing exactly on
    // the end does neither. A skip starts the closing at once, even with time left.
    if (timer < businessEnd && !timeskipFlg_) {
        bonusFlgFalse_ = timer >= fps() * 160 ? 1 : 0;
        const SaveDataManager* s = save();
        if (s && s->MainTutorialFlg() != 0) tutorialGuestSelectSeat();
        else guestSelectSeat();
    } else if (timer > businessEnd || timeskipFlg_) {
        timeUp();
        // The wait is 48 counts times the speed at 24 fps, so it lasts about 48 frames at any
        // constant speed. guestReturnALL can remove walkers, so it is asked last, only when the
        // wait is over.
        if (!guestReturnAllFlg_ && timer > timer_Skip_ + fps() * 2 * magnification && guestReturnALL()) {
            guestReturnAllFlg_ = true;
            _notifyParentTimeUp = 0;
            mc_door->playFrom("CLOSE_DOOR");
            vipFloor->closeDoor();
            playSE("SE_CLOSE_DOOR");
        }
    }

    // Walkers go first, so a guest who sits down now also eats its first step in this frame. The
    // upper floors come after the seats and so receive counts that include this frame's payments
    // and departures.
    seatArrivals();
    layerManager();
    stepSeats();
    relayUpperFloors();
    timer += magnification;
    // outChara_ covers all floors, so the day is cut short once the planned number of guests has
    // left. With a plan of 0 guests this holds in the first business frame. mainSkipFlg keeps it
    // from firing again.
    if (Pro* p = pro(); p && outChara_ == VISITORS_MAX_ && !p->mainSkipFlg) skipSet();
}

void MainPop::setTimeManager() {
    const double t = timer;
    time = std::max(0, static_cast<std::int32_t>(std::floor(BUSINESS_SECONDS - t / fps())));
    // A shown hour lasts 617 counts and ten shown minutes 102.8. At timer 1000, hours is 1 and
    // 1000 / 102.8 = 9.7, less 6, gives 3, so the clock reads 18:30.
    const int tens = static_cast<int>(std::fmod(t / 102.8, 6.0));
    const int hours = static_cast<int>(t / 617);
    Pro* p = pro();
    if (!p) return;
    // Written in place: the text fits the string's own buffer, so the clock allocates nothing.
    if (hours >= 7) {
        p->clockTime.assign("00:00");
        return;
    }
    const int hour = 17 + hours;
    const char text[6] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                          static_cast<char>('0' + tens), '0', '\0'};
    p->clockTime.assign(text, 5);
}

void MainPop::seatArrivals() {
    for (std::int32_t i = 1; i <= WALKER_MAX; ++i) {
        GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
        if (walker.active() == 0) continue;
        walker.play_Loop(magnification);
        if (walker.goalSeat() == 0) continue;
        const std::int32_t s = walker.isChair();
        if (s >= 1 && s <= Pro::seatsMax) {
            SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
            if (slot.clip) {
                // The seat takes over the walker's own bonusFlg, which is why
                // tutorialGuestSelectSeat can still change it after the walker has started.
                slot.clip->Init(walker.charaImage, 1, walker.bonusFlg, walker.foodNo);
                if (slot.type == TYPE_FRONT) slot.clip->setVisible(true);
            }
            if (ActiveFloor == 1) playSE("SE_TABLE_ON");
        }
        // Cleared so that the next frame does not seat the same guest again and restart its stay.
        walker.setGoalSeat(0);
    }
}

void MainPop::stepSeats() {
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
        SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
        if (!slot.clip || !slot.clip->charaVisible()) continue;
        // A bonus guest pays for the meal here, when the icon comes up; a guest without a bonus
        // pays on leaving.
        if (slot.clip->anim_Loop(magnification, ActiveFloor == 1)) coinEffect(s, 0);
        if (!slot.clip->animEnd(1)) continue;
        outChara_ += 1;
        // A tapped guest also has bonusFlg 0, so the bonus must be tested first; otherwise the
        // guest would pay for the meal again and lose the bonus coin. A guest whose icon expired
        // keeps bonusFlg 1 and adds nothing here.
        if (slot.clip->notifyParentBonus == 1) bonusCoinEffect(s);
        else if (slot.clip->bonusFlg == 0) coinEffect(s, 0);
        slot.clip->notifyParentBonus = 0;
        if (main && main->DEBUG_MODE) {
            main->log("loglevel:debug", "退店人数=" + std::to_string(outChara_) + "\u3000最大来店数=" +
                                            std::to_string(VISITORS_MAX_));
        }
        SITCHAIR_COUNT_ARR[static_cast<std::size_t>(s)] = 0;
        for (std::int32_t i = 1; i <= WALKER_MAX; ++i) {
            GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
            if (walker.isChair() == s) walker.setExitInit();
        }
    }
}

void MainPop::relayUpperFloors() {
    Pro* p = pro();
    const bool guestsMayCome = timer < fps() * BUSINESS_SECONDS;
    // Each floor gets the counts, plays its frame and hands them back before the next floor
    // starts. If vipFloor raises the guests in from 5 to 6, floor 2 starts from 6 and its next
    // guest is number 7. Giving all floors the same numbers first would lose guests from the count
    // and could exceed the day's limit.
    const auto relay = [&](UpperFloor& floor) {
        floor.bonusFlgFalse = bonusFlgFalse_;
        floor.setNotifyParentGuestIN(numbeVisitors_);
        floor.setNotifyParentGuestOUT(outChara_);
        floor.setNotifyParentPayingPeople(payingPeople_);
        floor.ActiveFloor = ActiveFloor;
        floor.countSamePeriod(magnification);
        floor.gestInFlg = guestsMayCome;
        floor.play_loop();
        numbeVisitors_ = floor.notifyParentGuestIN();
        outChara_ = floor.notifyParentGuestOUT();
        payingPeople_ = floor.notifyParentPayingPeople();
    };
    relay(*vipFloor);
    if (p) p->callFloor[4] = vipFloor->callGuestFlg();
    relay(*subFloor[2]);
    relay(*subFloor[3]);
    if (p) {
        p->callFloor[1] = callGuestFlg();
        p->callFloor[2] = subFloor[2]->callGuestFlg();
        p->callFloor[3] = subFloor[3]->callGuestFlg();
    }
}

void MainPop::gameSpeedChange() { magnification = magnification >= 3 ? 1 : magnification + 1; }

// Ends the day and clears _stat, without which startInit would return at once. guestReturnAllFlg_
// is cleared here because startInit does not reset it, and while it is set the door does not
// close.
void MainPop::popClose() {
    mc_closeShopButton->setVisible(false);
    if (main && main->adManager) main->adManager->setHouchiOn(true);
    _stat = 0;
    guestReturnAllFlg_ = false;
    for (std::size_t f : {2u, 3u}) subFloor[f]->popClose();
    vipFloor->popClose();
}

void MainPop::skipSet() {
    timeskipFlg_ = true;
    timer_Skip_ = timer;
    if (Pro* p = pro()) p->mainSkipFlg = true;
    mc_closeShopButton->setVisible(false);
}

void MainPop::timeUp() {
    // The first call of the day does the one-time work, and startInit re-arms it; the upper floors
    // are told in every closing frame.
    if (test_ == 0) {
        timeUpflg = timer_Skip_ == fps() * BUSINESS_SECONDS;
        // With another floor on screen, visible walkers that are not yet leaving are sent out at
        // once and all seats are marked free. With floor 1 on screen its guests carry on and leave
        // by themselves.
        if (ActiveFloor != 1) {
            for (std::int32_t i = 1; i <= WALKER_MAX; ++i) {
                GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
                if (walker.active() != 0 && walker.visible() && walker.exitFlg == 0) walker.setExitInit();
            }
            SITCHAIR_COUNT_ARR.fill(0);
        }
        _notifyParentTimeUp = 1;
        test_ = 1;
    }
    for (std::size_t f : {2u, 3u}) subFloor[f]->timeUp();
    vipFloor->timeUp();
}

void MainPop::releaseSeatOf(const GuestMoveMC& walker) {
    const std::int32_t s = walker.isChair();
    if (s >= 1 && s <= Pro::seatsMax) SITCHAIR_COUNT_ARR[static_cast<std::size_t>(s)] = 0;
}

// True when no walker is active and the three upper floors report the same. With another floor on
// screen it does more than ask: visible walkers are removed on the spot. A walker that is active
// but not visible is left alone and keeps the answer false until it is done.
bool MainPop::guestReturnALL() {
    if (ActiveFloor != 1) {
        for (std::int32_t i = 1; i <= WALKER_MAX; ++i) {
            GuestMoveMC& walker = *moveCharaMC[static_cast<std::size_t>(i)];
            if (walker.active() == 0 || !walker.visible()) continue;
            // Still on its way in: it never sat, so its seat must not stay taken.
            releaseSeatOf(walker);
            walker.setExitInit();
            walker.setAlpha(0);
            walker.setActive(0);
        }
    }
    bool empty = true;
    for (std::int32_t i = 1; i <= WALKER_MAX && empty; ++i) empty = moveCharaMC[static_cast<std::size_t>(i)]->active() == 0;
    // Every floor is asked on every check.
    const bool sub2 = subFloor[2]->guestReturnALL();
    const bool sub3 = subFloor[3]->guestReturnALL();
    const bool vip = vipFloor->guestReturnALL();
    // The answers were stored first because a chain of && calls would stop at the first floor that
    // still has guests.
    return empty && sub2 && sub3 && vip;
}

std::int32_t MainPop::callGuestFlg() const {
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
        const SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
        if (slot.clip && slot.clip->charaVisible() && slot.clip->bonus()) return 1;
    }
    return 0;
}

bool MainPop::seatShown(std::int32_t seat) const {
    if (seat < 1 || seat > Pro::seatsMax) return false;
    const SeatSlot& slot = seats_[static_cast<std::size_t>(seat)];
    if (!slot.clip) return false;
    // A front seat's own clip is hidden until its first guest, so its chair on the floor tells
    // whether the seat is in use. Seats hidden by showTable or showCounterSeats fail here and get
    // no guests.
    if (slot.type == TYPE_FRONT) return CHAIR_FRONT_ARR[static_cast<std::size_t>(slot.frontNo)]->visible();
    return slot.clip->visible();
}

GuestMoveMC* MainPop::freeWalker() const {
    for (std::int32_t i = 1; i <= WALKER_MAX; ++i) {
        GuestMoveMC* walker = moveCharaMC[static_cast<std::size_t>(i)].get();
        if (walker->active() == 0) return walker;
    }
    return nullptr;
}

bool MainPop::spawnDue() const {
    return count_ >= fps() * Pro::guestInterval && numbeVisitors_ < VISITORS_MAX_;
}

void MainPop::startGuest(std::int32_t seat, std::string_view type, GuestMoveMC& walker) {
    SITCHAIR_COUNT_ARR[static_cast<std::size_t>(seat)] = 1;
    // The guest's number is numbeVisitors_ + 1, so the dish is looked up before the count moves.
    // Dish 0 is logged once a day, and the guest comes in all the same.
    const std::int32_t dish = CookingItemNo(numbeVisitors_ + 1);
    if (dish == 0) {
        logOnce(guestBeyondPlanLogged_, "guestSelectSeat() @ 来店 " + std::to_string(numbeVisitors_ + 1) +
                                            " 人目は本日の予定を超える。料理なしで案内する。");
    }
    walker.Init(type, seat, 1, dish, bonusFlgFalse_);
    numbeVisitors_ += 1;
    count_ = 0;
}

void MainPop::guestSelectSeat() {
    if (spawnDue()) {
        const std::string_view type = characterImageSet();
        // One random seat is tried per frame. If it is taken or hidden, count_ is not reset, so
        // the next frame tries again; with 7 of 21 seats free, about one frame in three succeeds.
        // The floor thus fills more slowly as it gets crowded.
        const std::int32_t seat = Random::range(1, Pro::seatsMax);
        if (SITCHAIR_COUNT_ARR[static_cast<std::size_t>(seat)] == 0 && seatShown(seat)) {
            GuestMoveMC* walker = freeWalker();
            if (walker && !type.empty()) startGuest(seat, type, *walker);
        }
    }
    count_ += magnification;
}

void MainPop::tutorialGuestSelectSeat() {
    if (spawnDue()) {
        const std::string_view type = characterImageSet();
        const bool first = numbeVisitors_ == 0;
        // The seats are fixed, so a seat in use delays the guest instead of sending it elsewhere.
        const std::int32_t seat = first ? 2 : 1;
        if (seatShown(seat) && SITCHAIR_COUNT_ARR[static_cast<std::size_t>(seat)] == 0) {
            GuestMoveMC* walker = freeWalker();
            if (walker && !type.empty()) {
                startGuest(seat, type, *walker);
                // Set after startGuest, because the walker's Init has already run by then and
                // cannot overwrite it.
                walker->bonusFlg = first ? 0 : 1;
                if (main && main->DEBUG_MODE) {
                    main->log("loglevel:debug", "チュートリアル来店: 席=" + std::to_string(seat) + " ボーナス=" +
                                                    std::to_string(walker->bonusFlg));
                }
            }
        }
    }
    count_ += magnification;
}

const std::vector<std::int32_t>& MainPop::init(std::int32_t a, std::int32_t b) {
    drawGuestTypeOrder(a, b, drawPool_, ary);
    return ary;
}

std::string_view MainPop::characterImageSet() {
    init(static_cast<std::int32_t>(Pro::CHARA_TYPE_ARR.size()) - 1, static_cast<std::int32_t>(Pro::CHARA_TYPE_ARR.size()));
    // A new order is drawn for each request. Slot 0 of the walkers is empty, hence subspan(1). The
    // callers take an empty result as no type available and admit nobody.
    return firstIdleGuestType(std::span<const std::shared_ptr<GuestMoveMC>>(moveCharaMC).subspan(1), ary, CHARA_ACTIVE_ARR);
}

std::int32_t MainPop::CookingItemNo(std::int32_t k) const {
    const Pro* p = pro();
    // k counts guests from 1. The day's plan turns it into a slot and the slot into a dish;
    // without a Pro the answer is 0, which startGuest reads as no dish.
    return p ? DayPlan::dishOf(p->cookingNum, DayPlan::slotOf(p->cookingNum, k)) : 0;
}

void MainPop::coinEffect(std::int32_t seat, std::int32_t bonus) {
    // Counted first, because the new value is this payment's number in the day: the first payment
    // is 1. It is counted even when nothing can be booked.
    payingPeople_ += 1;
    Pro* p = pro();
    if (!p) return;
    const auto amount = till_.pay(*p, save(), tables(), payingPeople_, 1.0);
    if (!amount) {
        logOnce(paymentBeyondPlanLogged_, "coinEffect() @ 支払い " + std::to_string(payingPeople_) +
                                              " 件目は本日の予定を超える。何も計上しない。");
        return;
    }
    const auto& coin = seats_[static_cast<std::size_t>(seat)].coin;
    coin->setdata(*amount, bonus);
    coin->setVisible(true);
    coin->playFrom(2);
    if (ActiveFloor == 1) playSE("SE_COIN");
}

void MainPop::bonusCoinEffect(std::int32_t seat) {
    Pro* p = pro();
    const SaveDataManager* s = save();
    if (!p || !s) return;
    const std::int32_t amount = FloorTill::tapBonus(*p, *s);
    // The bonus has a coin of its own, so it does not disturb the coin of the meal. payingPeople_
    // stays as it is, because a tapped guest already paid when the icon came up.
    const auto& coin = seats_[static_cast<std::size_t>(seat)].bonusCoin;
    coin->setdata(amount, 1);
    coin->setVisible(true);
    coin->playFrom(2);
    if (ActiveFloor == 1) playSE("SE_COIN");
}

bool MainPop::mainTutorialGate() {
    for (const auto& overlay : {mc_tutorial, mc_tutorialBonus, mc_tutorial_closeShop}) overlay->setVisible(false);
    std::int32_t waiting = 0;
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
        const SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
        if (slot.type != TYPE_COUNTER || !slot.clip) continue;
        const bool up = slot.clip->bonus();
        // Taps stay off while the gate looks and waits; only the seat with the waiting icon gets
        // them back, after the delay.
        Tutility::toEnabled(slot.clip, false);
        if (up) {
            waiting = s;
            break;
        }
    }
    if (waiting == 0) {
        _notifyParentTutorial = 0;
        _notifyParentTutorial2 = 0;
        return false;
    }
    // 0.3 seconds are 7.2 frames at 24 fps, so the overlays come when tutorialCount_ reaches 8. It
    // steps by 1 and not by the game speed.
    if (tutorialCount_ >= fps() * 0.3) {
        const auto& clip = seats_[static_cast<std::size_t>(waiting)].clip;
        _notifyParentTutorial = 1;
        Tutility::toEnabled(clip, true);
        mc_tutorial->setVisible(true);
        mc_tutorialBonus->setVisible(true);
        // The seat goes right under mc_tutorialBonus. play_loop does not reach layerManager while
        // the gate holds, so the frame loop does not undo this order.
        placeBelow(*this, *clip, *mc_tutorialBonus);
    }
    tutorialCount_ += 1;
    return true;
}

// --- idle poses ----------------------------------------------------------------------------------

void MainPop::playerAnim_Loop(bool business) {
    if (playerAnim > fps() * 10) {
        // In business hours ANIM_ and COOK_ come up 35 percent each and NORMAL_ 30; otherwise
        // NORMAL_ 50, ANIM_ 30 and COOK_ 20. The count steps once per call, so the game speed does
        // not affect it.
        const std::int32_t r = Random::range(1, 100);
        if (business) playerAnimChange(r <= 35 ? "ANIM_" : r <= 70 ? "COOK_" : "NORMAL_");
        else playerAnimChange(r > 70 ? "ANIM_" : r > 50 ? "COOK_" : "NORMAL_");
        playerAnim = 0;
    }
    playerAnim += 1;
}

void MainPop::playerAnimChange(std::string_view prefix) {
    const SaveDataManager* s = save();
    const std::int32_t gender = s ? s->charaGender() : 1;
    std::string label(prefix);
    label += std::to_string(gender);
    mc_player->stopAt(label);
}

void MainPop::nekoAnim_Loop() {
    if (nekoAnim > fps() * 10) {
        const std::int32_t r = Random::range(1, 100);
        // Frame 1 comes in 50 percent of the draws, frame 3 in 30 and frame 2 in 20.
        catAnimChange(r > 70 ? 3 : r > 50 ? 2 : 1);
        nekoAnim = 0;
    }
    nekoAnim += 1;
}

void MainPop::catAnimChange(std::int32_t n) { mc_catAnim->stopAt(n); }

void MainPop::nekoAnimChange() {
    const bool floorCat = mc_catAnimALL->visible();
    mc_catAnimALL->setVisible(!floorCat);
    mc_catAnim->setVisible(floorCat);
    mc_player->setVisible(true);
}

void MainPop::characterAnimChange(bool show) {
    mc_player->setVisible(show);
    mc_catAnimALL->setVisible(show);
    mc_catAnim->setVisible(false);
}

// --- looks and depth -----------------------------------------------------------------------------

void MainPop::upgradeShopImage() {
    Tables* t = tables();
    SaveDataManager* s = save();
    if (t && s) {
        for (std::int32_t row = 1; row <= 8; ++row) {
            const std::string type = t->getUpgradeType(row);
            const std::int32_t level = s->upgradeShopImage(row);
            if (type == "floor") {
                showFloorLook(level);
            } else if (type == "counter") {
                showCounterSeats(level);
            } else if (type == "counter_front") {
                mc_counter_front->stopAt(level);
            } else if (type == "kitchen") {
                mc_kitchen->stopAt(level);
            } else if (type == "tableALL") {
                // The saved number less 4 is the table: 5 gives table 1, 8 gives table 4.
                // showTable ignores results outside 1 to 4.
                showTable(t->getUpgradeSaveKanriNo(row) - 4, level);
            }
        }
    }
    for (std::size_t f : {2u, 3u}) subFloor[f]->upgradeShopImage();
    vipFloor->upgradeShopImage();
}

void MainPop::showFloorLook(std::int32_t level) {
    mc_base->stopAt(level);
    mc_floor->stopAt(level);
    // This clip and mc_installation run one frame ahead of the level: level 1 shows frame 2.
    mc_Tuitate_Bottom->stopAt(level + 1);
    mc_installation->stopAt(level + 1);
    mc_carpet->setVisible(level == 7);
}

void MainPop::showCounterSeats(std::int32_t level) {
    mc_counter->stopAt(level);
    std::int32_t c = 0;
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
        const SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
        if (slot.type != TYPE_COUNTER || !slot.clip) continue;
        ++c;
        slot.clip->setVisible(true);
        slot.clip->chairImageSet(level);
        // Level 1 leaves three counter seats shown and level 2 four. Each seat is shown first, so
        // those hidden at a lower level come back after an upgrade.
        if ((level == 1 && c >= 4) || (level == 2 && c == 5)) slot.clip->setVisible(false);
    }
}

void MainPop::showTable(std::int32_t table, std::int32_t level) {
    if (table < 1 || table > 4) return;
    const auto& tableClip = TABLE_ARR[static_cast<std::size_t>(table)];
    // Table 1 owns front chairs 1 and 2 and back seats 6 and 7; table 4 owns chairs 7 and 8 and
    // seats 18 and 19.
    const auto& chairA = CHAIR_FRONT_ARR[static_cast<std::size_t>(2 * table - 1)];
    const auto& chairB = CHAIR_FRONT_ARR[static_cast<std::size_t>(2 * table)];
    const auto& backA = seats_[static_cast<std::size_t>(4 * table + 2)].clip;
    const auto& backB = seats_[static_cast<std::size_t>(4 * table + 3)].clip;
    const auto setBack = [](const std::shared_ptr<GuestSitBaseMC>& seat, std::int32_t look, bool shown) {
        if (!seat) return;
        seat->chairImageSet(look);
        seat->setVisible(shown);
    };
    if (level == 0) {
        tableClip->setVisible(false);
        chairA->setVisible(false);
        chairB->setVisible(false);
        setBack(backA, 0, false);
        setBack(backB, 0, false);
        return;
    }
    tableClip->setVisible(true);
    tableClip->stopAt(level);
    chairA->stopAt(level);
    chairB->stopAt(level);
    chairB->setVisible(true);
    // At level 6 the table keeps one chair on each side, chairB and backA; the other two places
    // close, and seatShown refuses them.
    if (level == 6) {
        chairA->setVisible(false);
        setBack(backA, 6, true);
        setBack(backB, 0, false);
    } else {
        chairA->setVisible(true);
        setBack(backA, level, true);
        setBack(backB, level, true);
    }
}

void MainPop::layerManager() {
    depth_.sort(*this, 3);
    // The coins above everything, seat 21's tap-bonus coin topmost.
    const int top = numChildren() - 1;
    for (std::int32_t s = 1; s <= Pro::seatsMax; ++s) {
        const SeatSlot& slot = seats_[static_cast<std::size_t>(s)];
        if (!slot.coin) continue;
        // Each coin is moved to the same top index, so the one moved last ends highest; within a
        // seat the bonus coin lies over the plain one.
        setChildIndex(slot.coin.get(), top);
        setChildIndex(slot.bonusCoin.get(), top);
    }
    // Each clip goes to index 0 and pushes the earlier ones up, so the list reads from front to
    // back: mc_floor, moved last, is lowest, and mc_counter_front is the highest of these.
    for (const auto& back : {mc_counter_front, mc_counter, mc_catAnim, mc_player, mc_kitchen, mc_door, mc_carpet,
                             mc_base, mc_floor}) {
        setChildIndex(back.get(), 0);
    }
}

void MainPop::showFloorsOnStage() {
    // The taller screens show up to 75 pixels above and below the stage.
    constexpr double kReach = 75;
    const auto onStage = [this](const UpperFloor& f) {
        // A page whose top is at kHeight + 70 still shows, and one at kHeight + 80 is hidden; at
        // the upper edge the page's bottom is held to the same margin.
        const double top = localToGlobal({0, f.y()}).y;
        return top < rt::Stage::kHeight + kReach && top + PAGE_HEIGHT > -kReach;
    };
    for (std::size_t f : {2u, 3u}) subFloor[f]->setVisible(onStage(*subFloor[f]));
    vipFloor->setVisible(onStage(*vipFloor));
}

// --- the floor cat and the talk balloons -----------------------------------------------------------

void MainPop::onTapAnim(rt::Event&) { catTapbuttonFlg = 1; }
void MainPop::departSetScenario() { talks_->departSetScenario(); }
void MainPop::homeSetScenario(std::int32_t n) { talks_->homeSetScenario(n); }
void MainPop::homeSetScenarioShort(std::int32_t n) { talks_->homeSetScenarioShort(n); }
void MainPop::daySetScenario() { talks_->daySetScenario(); }
void MainPop::talkSetScenario() { talks_->talkSetScenario(); }
void MainPop::tapSetScenario() { talks_->tapSetScenario(); }
void MainPop::houtiSetScenario() { talks_->houtiSetScenario(); }
void MainPop::playerSetScenario() { talks_->playerSetScenario(); }
bool MainPop::departPlay_Loop() { return talks_->departPlay_Loop(); }
bool MainPop::homePlay_Loop() { return talks_->homePlay_Loop(); }
bool MainPop::homeShortPlay_Loop() { return talks_->homeShortPlay_Loop(); }
bool MainPop::DayPlay_Loop() { return talks_->DayPlay_Loop(); }
bool MainPop::TalkPlay_Loop() { return talks_->TalkPlay_Loop(); }
bool MainPop::TapPlay_Loop() { return talks_->TapPlay_Loop(); }
bool MainPop::houtiPlay_Loop() { return talks_->houtiPlay_Loop(); }
bool MainPop::S_RandamPlay_Loop() { return talks_->S_RandamPlay_Loop(); }
void MainPop::FlgReset() { talks_->FlgReset(); }
void MainPop::talkSkip() { talks_->talkSkip(); }
// The tap flag is read and cleared in one step, so one tap is reported once and several taps
// between two calls count as one.
void MainPop::Move() { talks_->Move(std::exchange(catTapbuttonFlg, 0) != 0); }

void MainPop::remove() {
    *tapToken_ = false;
    // The token is already false when the base class does its removal, so a cat tap arriving from
    // then on is ignored.
    BasePop::remove();
}

// --- views -----------------------------------------------------------------------------------------

std::int32_t MainPop::sitChairCount(std::int32_t seat) const {
    // Seats count from 1; a number out of range gives 0 here, and the views below answer one with
    // null.
    return seat >= 1 && seat <= Pro::seatsMax ? SITCHAIR_COUNT_ARR[static_cast<std::size_t>(seat)] : 0;
}
std::shared_ptr<GuestMoveMC> MainPop::moveChara(std::int32_t i) const {
    return i >= 1 && i <= WALKER_MAX ? moveCharaMC[static_cast<std::size_t>(i)] : nullptr;
}
std::shared_ptr<GuestSitBaseMC> MainPop::seat(std::int32_t seat) const {
    return seat >= 1 && seat <= Pro::seatsMax ? seats_[static_cast<std::size_t>(seat)].clip : nullptr;
}
std::shared_ptr<coinAnimMC> MainPop::coin(std::int32_t seat) const {
    return seat >= 1 && seat <= Pro::seatsMax ? seats_[static_cast<std::size_t>(seat)].coin : nullptr;
}
std::shared_ptr<coinAnimMC> MainPop::bonusCoin(std::int32_t seat) const {
    return seat >= 1 && seat <= Pro::seatsMax ? seats_[static_cast<std::size_t>(seat)].bonusCoin : nullptr;
}
std::shared_ptr<SubFloor> MainPop::subFloorAt(std::int32_t floorNo) const {
    return floorNo == 2 || floorNo == 3 ? subFloor[static_cast<std::size_t>(floorNo)] : nullptr;
}

} // namespace game
