/*
 * Moves one guest along a seat's route as a state machine that play_Loop steps once per frame.
 * Init and setExitInit start the way in and the way out; both call movePointSet, which picks the
 * next route point or ends the walk. moveTypeSet then derives the direction from the current
 * position, and charaAnimManager draws the matching picture. Arrival is signalled by goalFlg, and
 * a finished walk out by _Active falling to 0.
 */
#include "game/floor/GuestMoveMC.h"

#include <utility>

#include "game/data/Pro.h"
#include "game/floor/FloorPictures.h"
#include "game/util/Random.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

GuestMoveMC::GuestMoveMC(std::shared_ptr<RouteBook> routes, std::shared_ptr<FloorPictures> pictures)
    : routes_(routes ? std::move(routes) : std::make_shared<RouteBook>()),
      pictures_(pictures ? std::move(pictures) : std::make_shared<FloorPictures>()),
      moveImage_(std::make_shared<rt::PictureNode>(nullptr, true)) {
    addChild(moveImage_);
    setAlpha(0);
    // A guest on the way is never a tap target (the same switch as Tutility::toEnabled).
    setInputEnabled(false);
    setChildrenInputEnabled(false);
    setPosition(PARKED, PARKED);
}

void GuestMoveMC::Init(std::string_view name, std::int32_t selectSeat, std::int32_t _floorNo, std::int32_t cookingNo,
                       std::int32_t bonusFalse) {
    floorNo = _floorNo;
    kind_ = RouteBook::kindOf(floorNo);
    pointPosX = 0;
    pointPosY = 0;
    pointNumber_ = 0;
    moveType_ = MOVE_END;
    moveTypeOld_ = MOVE_END;
    count = 0;
    _Active = 1;
    exitFlg = 0;
    goalFlg = 0;
    chairNo = selectSeat;
    // A second copy of the seat, because setExitInit clears chairNo while the way back still needs
    // the route.
    routeSeat_ = selectSeat;
    setVisible(true);
    setAlpha(0);
    charaImage = name;
    type_ = FloorPictures::typeIndex(name);
    pictures_->prepareType(type_);
    foodNo = cookingNo;
    setPosition(RouteBook::pointX(kind_, 0), RouteBook::pointY(kind_, 0));

    const std::int32_t roll = Random::range(1, 100);
    // At a bonusPercentage of 20, rolls 1 to 20 win. The roll is made even when the bonus is
    // forbidden, so the number of random draws stays the same.
    bonusFlg = roll <= Pro::bonusPercentage ? 1 : 0;
    if (bonusFalse != 0) bonusFlg = 0;

    // A re-armed walker must not show the last guest while its first leg draws nothing.
    moveImage_->setPicture(nullptr);
    movePointSet();
    charaAnimManager();
    // Must follow movePointSet, which sets the walking state. The first leg's target is kept and
    // is walked once the fade is done.
    stat_ = STAT_FADE_IN;
}

void GuestMoveMC::movePointSet() {
    // The way in counts up and the way out counts down. After arrival the number stands on the
    // arrival cell, so the first step back targets the point where the guest already is.
    pointNumber_ += exitFlg != 0 ? -1 : 1;
    if (pointNumber_ < 0) {
        stat_ = STAT_FADE_OUT;
        return;
    }
    const std::int32_t point = routes_->cell(kind_, routeSeat_, pointNumber_);
    if (point == RouteBook::ARRIVAL) {
        stat_ = GOAL_SEAT;
        return;
    }
    pointPosX = RouteBook::pointX(kind_, point);
    pointPosY = RouteBook::pointY(kind_, point);
    moveTypeSet();
    stat_ = POINT_MOVE_CHARACTER;
}

void GuestMoveMC::moveTypeSet() {
    const std::int32_t before = moveTypeOld_;
    const std::int32_t previous = moveType_;
    moveTypeOld_ = previous;
    // A leg of no length keeps the previous direction; the step then overshoots and is set back
    // within the same frame.
    std::int32_t next = previous;
    if (x() != pointPosX) next = pointPosX < x() ? MOVE_LEFT : MOVE_RIGHT;
    if (y() != pointPosY) next = pointPosY < y() ? MOVE_UP : MOVE_DOWN;
    // Through a run of upward legs the facing stays that of the last leg that was not upward.
    if (next == MOVE_UP && previous == MOVE_UP) moveTypeOld_ = before;
    moveType_ = next;
    count = 0;
}

void GuestMoveMC::play_Loop(std::int32_t _magnification) {
    magnification = _magnification;
    switch (stat_) {
    case STAT_FADE_IN:
        if (alpha() < 1) {
            // About 20 frames at speed 1; the frame after full alpha is reached starts the walk.
            setAlpha(alpha() + 0.05 * magnification);
        } else {
            setAlpha(1);
            stat_ = POINT_MOVE_CHARACTER;
        }
        break;
    case STAT_FADE_OUT:
        if (alpha() > 0) setAlpha(alpha() - 0.05 * magnification);
        else stat_ = EXIT_END;
        break;
    case POINT_MOVE_CHARACTER: {
        bool reached = false;
        switch (moveType_) {
        case MOVE_LEFT:
            setX(x() - speed_X * magnification);
            reached = x() <= pointPosX;
            // A step can pass the point, so the position is set exactly on it: from 104 towards
            // 100 at speed 1, 98 becomes 100. Without this, errors would add up and the next leg's
            // direction could be wrong.
            if (reached) setX(pointPosX);
            break;
        case MOVE_RIGHT:
            setX(x() + speed_X * magnification);
            reached = x() >= pointPosX;
            if (reached) setX(pointPosX);
            break;
        case MOVE_UP:
            setY(y() - speed_Y * magnification);
            reached = y() <= pointPosY;
            if (reached) setY(pointPosY);
            break;
        case MOVE_DOWN:
            setY(y() + speed_Y * magnification);
            reached = y() >= pointPosY;
            if (reached) setY(pointPosY);
            break;
        default:
            // A leg without a direction has no length: it ends at once, as any leg of no length.
            reached = true;
            break;
        }
        // The next leg is chosen in the same frame, so the picture drawn below already faces the
        // new way.
        if (reached) movePointSet();
        charaAnimManager();
        break;
    }
    case GOAL_SEAT:
        setVisible(false);
        // Stays set until the floor clears it or the walker is sent out or armed again.
        goalFlg = 1;
        stat_ = STAT_STAND;
        break;
    case EXIT_END:
        stat_ = STAT_STAND;
        setPosition(PARKED, PARKED);
        // Only now is the walker idle and free for another guest.
        _Active = 0;
        break;
    default:
        break;
    }
}

void GuestMoveMC::setExitInit() {
    // Must be set before movePointSet, which reads it to choose the direction along the route.
    exitFlg = 1;
    goalFlg = 0;
    _Active = 1;
    movePointSet();
    chairNo = 0;
    charaAnimManager();
    setVisible(true);
}

void GuestMoveMC::showPicture(int pose, bool mirrored) {
    const auto& picture = pictures_->guest(type_, pose);
    moveImage_->setPicture(picture);
    const double w = picture ? picture->width() : 0;
    const double h = picture ? picture->height() : 0;
    moveImage_->setScaleX(mirrored ? -1 : 1);
    // Places the bottom centre of the picture on the walker's position. A mirrored picture extends
    // to the left of its origin, so at width 40 it starts at +20 and reaches -20.
    moveImage_->setPosition(mirrored ? w / 2 : -w / 2, -h);
}

void GuestMoveMC::charaAnimManager() {
    if (moveType_ == MOVE_END) {
        count = 0;
        return;
    }
    // One cycle shows poses 1, 2, 1, 3. At speed 1 the count grows by 2, so each lasts three
    // frames and the cycle twelve; at speed 3 each lasts one.
    const int frame = count <= 5 ? 0 : count <= 11 ? 1 : count <= 17 ? 0 : 2;
    switch (moveType_) {
    case MOVE_DOWN:
        showPicture(FloorPictures::WALK_DOWN_1 + frame, false);
        break;
    case MOVE_LEFT:
        showPicture(FloorPictures::WALK_BESIDE_1 + frame, false);
        break;
    case MOVE_RIGHT:
        showPicture(FloorPictures::WALK_BESIDE_1 + frame, true);
        break;
    case MOVE_UP:
        if (moveTypeOld_ == MOVE_LEFT || moveTypeOld_ == MOVE_DOWN) {
            showPicture(FloorPictures::WALK_UP_1 + frame, false);
        } else if (moveTypeOld_ == MOVE_RIGHT) {
            showPicture(FloorPictures::WALK_UP_1 + frame, true);
        } else {
            return; // no facing to walk up with: nothing drawn
        }
        break;
    default:
        return;
    }
    count += animSpeed * magnification;
    if (count >= 24) count = 0;
}

} // namespace game
