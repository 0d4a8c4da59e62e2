/*
 * Holds a tall container on one page height at a time and turns short vertical drags into page
 * changes. A press remembers where the container stood, moves pull it slightly, and after the
 * release play_loop() picks the goal and glides there. MIN_Y and MAX_Y are kept equal and name the
 * page at rest or under way, so a page change means moving both. zeroFlg gives the glide's
 * direction: 1 for growing y, 2 for shrinking y, 0 for none.
 */
#include "game/util/GroupMCScroll.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/shell/Log.h"
#include "runtime/system/Numbers.h"

namespace game {

std::shared_ptr<GroupMCScroll> GroupMCScroll::create(std::shared_ptr<rt::Container> building, FloorStat floorStat) {
    auto pager = std::make_shared<GroupMCScroll>(Key{}, std::move(building), std::move(floorStat));
    pager->init();
    return pager;
}

GroupMCScroll::GroupMCScroll(Key key, std::shared_ptr<rt::Container> building, FloorStat floorStat)
    : MyScroll(key, std::move(building)), floorStat_(std::move(floorStat)) {}

// Replaces the measured scroll range with the single point of page 1; with DISTANCE 0 the base
// class skips dividing by it. The mask is hidden before it is detached, or it could show as an
// ordinary shape.
void GroupMCScroll::checkMySize() {
    if (!TargetContainer) return;
    drawHitArea();
    if (const auto mask = TargetContainer->mask()) {
        mask->setVisible(false);
        TargetContainer->setMask(nullptr);
    }
    MIN_Y = MAX_Y = AREA_Y[1];
    DISTANCE = 0;
}

// play_loop() takes this count as the last page a drag may reach, which presumes that floors open
// in order without gaps. With two open, page 2 springs back.
std::int32_t GroupMCScroll::openFloors() const {
    if (!floorStat_) return 1;
    std::int32_t n = 0;
    for (std::int32_t f = 1; f <= FLOOR_MAX; ++f) {
        if (floorStat_(f) != 0) ++n;
    }
    return n;
}

bool GroupMCScroll::isMoving() const {
    return std::abs(loopMovementY) > 5 || std::abs(movementY) > 5 || std::abs(loopMovementX) > 5 ||
           std::abs(movementX) > 5;
}

void GroupMCScroll::scrollStart() {
    if (scrollEventActiveFlg) return;
    subscribeTarget();
    scrollEventActiveFlg = true;
}

void GroupMCScroll::scrollStop() {
    if (!scrollEventActiveFlg) return;
    unsubscribeTarget();
    scrollEventActiveFlg = false;
}

// Only records the goal; play_loop() moves MIN_Y and MAX_Y and starts the glide once no finger is
// down and no other glide runs.
void GroupMCScroll::jump(std::int32_t page) {
    const auto last = static_cast<std::int32_t>(AREA_Y.size()) - 1;
    if (page < 0 || page > last) {
        // A page past the tables goes to the nearest end rather than nowhere.
        Log::logError("GroupMCScroll", "jump() @ no page " + std::to_string(page));
        page = std::clamp(page, 0, last);
    }
    jumpMapNo = page;
    jumpFlgX = jumpFlgY = true;
    containerX_kioku = AREA_X[static_cast<std::size_t>(page)];
    containerY_kioku = AREA_Y[static_cast<std::size_t>(page)];
}

// 710 is half the page distance, so neighbouring windows meet at one value, which goes to the
// lower page number: y -710 gives page 1, y -711 page 2.
std::int32_t GroupMCScroll::getMapNo() const {
    if (!TargetContainer) return 0;
    const double y = TargetContainer->y();
    for (std::size_t i = 0; i < AREA_Y.size(); ++i) {
        if (AREA_Y[i] - 710 <= y && y <= AREA_Y[i] + 710) return static_cast<std::int32_t>(i);
    }
    return 0;
}

void GroupMCScroll::_tapDown(const rt::Event* e) {
    if (mouseDownFlg == 1 || !TargetContainer) return;
    zeroFlg = 0;
    movementY = movementX = 0;
    loopMovementY = loopMovementX = 0;
    click_Y = def_click_Y = e ? e->stagePos.y : 0;
    click_X = def_click_X = e ? e->stagePos.x : 0;
    containerX_kioku = TargetContainer->x();
    containerY_kioku = TargetContainer->y();
    // mapMoveY is still true when this press stops a page change half way; play_loop() reads the
    // copy after the release.
    resumeChange_ = mapMoveY;
    mouseDownFlg = 1;
}

// More than 5 whole pixels of vertical travel turn a press (1) into a drag (3), so a tap leaves
// the building still. A finger moved up 80 pixels pulls it up by 10.
void GroupMCScroll::_move(const rt::Event& e) {
    if (!TargetContainer || mouseDownFlg == 2) return;
    const rt::Vec2 p = e.stagePos;
    if (mouseDownFlg == 1) {
        const std::int32_t d = rt::toInt32(def_click_Y - p.y);
        if (!(std::abs(static_cast<std::int64_t>(d)) > AREA_CHANGE_STROKE)) return;
        mouseDownFlg = 3;
    }
    if (mouseDownFlg != 3 && mouseDownFlg != 4) return;
    movementY = click_Y - p.y;
    movementX = click_X - p.x;
    if (std::abs(movementY) >= std::abs(movementX)) movementX = 0;
    else movementY = 0;
    const double y = TargetContainer->y() - movementY / 8;
    TargetContainer->setY(std::clamp(y, containerY_kioku - kReach, containerY_kioku + kReach));
    click_Y = def_click_Y = p.y;
    if (zeroFlg == 0) loopMovementY = -movementY;
}

// Undoes the smaller of the two displacements, a tie counting as vertical; a vertical pull stays
// for play_loop() to judge.
void GroupMCScroll::release() {
    mouseDownFlg = 0;
    if (!TargetContainer) return;
    const double dy = std::abs(TargetContainer->y() - containerY_kioku);
    const double dx = std::abs(TargetContainer->x() - containerX_kioku);
    if (dy >= dx) {
        TargetContainer->setX(containerX_kioku);
        loopMovementX = 0;
    } else {
        TargetContainer->setY(containerY_kioku);
        loopMovementY = 0;
    }
}

void GroupMCScroll::_noTouch(const rt::Event*) { release(); }

void GroupMCScroll::_mouseLeave(const rt::Event&) { release(); }

void GroupMCScroll::play_loop() {
    const std::int32_t n = openFloors();
    if (!startFlg || !TargetContainer) return;
    rt::Container& c = *TargetContainer;
    const double y = c.y();
    if (mouseDownFlg == 0 && zeroFlg == 0) {
        const double lastPage = AREA_Y[static_cast<std::size_t>(std::clamp(n, 0, FLOOR_MAX))];
        // The flag outlives its own glide: the first idle frame that finds MIN_Y already on the
        // target clears it.
        if (jumpFlgY) {
            const double t = AREA_Y[static_cast<std::size_t>(jumpMapNo)];
            if (MIN_Y > t) {
                MIN_Y = MAX_Y = t;
                loopMovementY = (t - y) / 4;
                zeroFlg = 2;
                mapMoveY = true;
            } else if (MIN_Y < t) {
                MIN_Y = MAX_Y = t;
                loopMovementY = (t - y) / 4;
                zeroFlg = 1;
                mapMoveY = true;
            } else {
                jumpFlgY = false;
            }
        } else if (resumeChange_ && y != MIN_Y) {
            // Pressed during a page change: the new page stays the goal. Judged like a fresh
            // drag, the building left far behind its new rest would turn back instead.
            loopMovementY = (MIN_Y - y) / 4;
            zeroFlg = y < MIN_Y ? 1 : 2;
        } else if (y < MIN_Y) {
            // Released at y -10 on page 1 with page 2 open: -10 is below -5, so the goal becomes
            // -1420 and the speed (-1420 + 10) / 4 = -352.5.
            if (MIN_Y > lastPage && y < MIN_Y - AREA_CHANGE_STROKE) {
                MIN_Y -= kPitch;
                MAX_Y = MIN_Y;
                loopMovementY = (MAX_Y - y) / 4;
                zeroFlg = 2;
                mapMoveY = true;
            } else {
                loopMovementY = (MIN_Y - y) / 4;
                zeroFlg = 1;
            }
        } else if (y > MAX_Y) {
            // Page 1 is the top for drags; page 0 is reached through jump() alone.
            if (MAX_Y < 0 && y > MAX_Y + AREA_CHANGE_STROKE) {
                MAX_Y += kPitch;
                MIN_Y = MAX_Y;
                loopMovementY = (MIN_Y - y) / 4;
                zeroFlg = 1;
                mapMoveY = true;
            } else {
                loopMovementY = (MAX_Y - y) / 4;
                zeroFlg = 2;
            }
        }
        resumeChange_ = false;
    }
    if (mouseDownFlg == 0 && loopMovementY != 0) {
        // A quarter of the distance, cut by 8 per cent each frame, covers 98 per cent in five
        // frames; the sixth passes the goal and is set back exactly onto it.
        loopMovementY *= 0.92;
        if (-0.2 < loopMovementY && loopMovementY < 0.2) {
            loopMovementY = 0;
            zeroFlg = 0;
            mapMoveY = false;
        }
        c.setY(c.y() + loopMovementY);
        if (zeroFlg == 2 && c.y() <= MAX_Y) {
            c.setY(MAX_Y);
            loopMovementY = 0;
            zeroFlg = 0;
            mapMoveY = false;
        } else if (zeroFlg == 1 && c.y() >= MIN_Y) {
            c.setY(MIN_Y);
            loopMovementY = 0;
            zeroFlg = 0;
            mapMoveY = false;
        }
    }
}

} // namespace game
