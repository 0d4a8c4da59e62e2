/*
 * Does the arithmetic of one tween: start and end pairs are loaded, a preparation call derives a
 * distance, fall direction or per-frame step from them, and each update call moves the numbers one
 * frame on. Preparation reads the loaded pairs, so it has to come after them. The easing and fall
 * updates change only these numbers and leave writing to the target to the caller, while
 * rotationCountUp() turns the target itself. The target is held weakly and locked for each access,
 * so it may die in the middle of a tween.
 */
#include "game/util/AnimHelper.h"

#include <cmath>
#include <utility>

#include "runtime/system/Numbers.h"

namespace game {

AnimHelper::AnimHelper(AnimHost host) : host(std::move(host)) {}

void AnimHelper::setTarget(const std::shared_ptr<rt::Node>& target) { targetMC = target; }
void AnimHelper::resetTarget() { targetMC.reset(); }

void AnimHelper::setTargetPos(double x, double y) {
    if (const auto t = targetMC.lock()) t->setPosition(x, y);
}

void AnimHelper::setTargetFootnotePos(double dx, double dy) {
    if (const auto t = targetMC.lock()) t->setPosition(t->x() + dx, t->y() + dy);
}

void AnimHelper::setTargetSize(double w, double h) {
    if (const auto t = targetMC.lock()) {
        t->setWidth(w);
        t->setHeight(h);
    }
}

void AnimHelper::setTargetFootnoteSize(double dw, double dh) {
    if (const auto t = targetMC.lock()) {
        t->setWidth(t->width() + dw);
        t->setHeight(t->height() + dh);
    }
}

void AnimHelper::setTargetRotation(double degrees) {
    if (const auto t = targetMC.lock()) t->setRotation(degrees);
}

void AnimHelper::setTargetAlpha(double alpha) {
    if (const auto t = targetMC.lock()) t->setAlpha(alpha);
}

double AnimHelper::targetPosX() const {
    const auto t = targetMC.lock();
    return t ? t->x() : 0;
}

double AnimHelper::targetPosY() const {
    const auto t = targetMC.lock();
    return t ? t->y() : 0;
}

double AnimHelper::targetSizeW() const {
    const auto t = targetMC.lock();
    return t ? t->width() : 0;
}

double AnimHelper::targetSizeH() const {
    const auto t = targetMC.lock();
    return t ? t->height() : 0;
}

double AnimHelper::targetAlpha() const {
    const auto t = targetMC.lock();
    return t ? t->alpha() : 0;
}

// At 30 fps, 0.5 seconds and 90 degrees give 15 frames of 6 degrees each. The step is kept in the
// first speed value, where rotationCountUp() reads it.
void AnimHelper::setRotationSpeed(double seconds, double degrees) {
    moveFrameMax = rt::toInt32(seconds * host.frameRate());
    // A total of 0 or below ends on the first step at the end angle; no step is needed.
    _moveSpeed.first = moveFrameMax > 0 ? degrees / moveFrameMax : 0;
    moveFrameCnt = 0;
}

void AnimHelper::calculationDistance() {
    const double dx = _endValue.first - _startValue.first;
    const double dy = _endValue.second - _startValue.second;
    moveDis = moveDisMax = std::sqrt(dx * dx + dy * dy);
}

// Screen y grows downwards, so a smaller end value means up and a larger one down. For sizes the
// same codes mean shrinking and growing.
void AnimHelper::calculationGravityDirection() {
    _currentValue = _startValue;
    _groundValue = _endValue;
    gravityMuki.first = _endValue.first < _startValue.first    ? ANIM_DIRECTION_LEFT
                        : _endValue.first > _startValue.first  ? ANIM_DIRECTION_RIGHT
                                                               : 0;
    gravityMuki.second = _endValue.second < _startValue.second   ? ANIM_DIRECTION_UP
                         : _endValue.second > _startValue.second ? ANIM_DIRECTION_DOWN
                                                                 : 0;
}

void AnimHelper::calculationMoveFrame() {
    if (moveFrameMax > 0) {
        _moveSpeed = {(_endValue.first - _startValue.first) / moveFrameMax,
                      (_endValue.second - _startValue.second) / moveFrameMax};
    } else {
        _moveSpeed = {0, 0};
    }
}

// With a share of 0.8, a distance of 100 goes to 80, then 64, so the steps get smaller towards the
// end.
void AnimHelper::shrinkDistance() {
    // Only a share below 1 ever brings the distance down; 0, 1 or more, below 0 or NaN end on
    // this step.
    if (moveAcceleration > 0 && moveAcceleration < 1) {
        moveDis *= moveAcceleration;
    } else {
        moveDis = 0;
    }
}

// Places the current value on a quadratic curve from start through the control point to end, where
// p is the share of the distance still left. With 0.8 the first step has p = 0.8 and weights 0.64,
// 0.32 and 0.04.
void AnimHelper::easeStep(Pair control) {
    // Start equals end here, and dividing by a full distance of 0 would give NaN.
    if (moveDisMax == 0) {
        _oldValue = _currentValue = _endValue;
        return;
    }
    shrinkDistance();
    const double p = moveDis / moveDisMax;
    _oldValue = _currentValue;
    relayValue = control;
    const double a = p * p, b = 2 * p * (1 - p), c = (1 - p) * (1 - p);
    _currentValue = {a * _startValue.first + b * control.first + c * _endValue.first,
                     a * _startValue.second + b * control.second + c * _endValue.second};
}

// With the midpoint as control the curve becomes a straight line, p * start + (1 - p) * end: from
// 0 to 100 at 0.8 the values are 20, 36, 48.8.
void AnimHelper::updateDirectEasing() {
    easeStep({(_startValue.first + _endValue.first) / 2, (_startValue.second + _endValue.second) / 2});
}

// From (0, 100) to (200, 300) the control point is (100, 300); from (0, 300) to (200, 100) it is
// (100, 0). Equal second values take the upward branch.
void AnimHelper::updateRidgeEasing() {
    const double cx = (_startValue.first + _endValue.first) / 2;
    const double cy = (_startValue.second + _endValue.second) / 2;
    // The arc's height is the midpoint's own first value, as the game has always drawn it.
    easeStep(_startValue.second < _endValue.second ? Pair{cx, cy + cx} : Pair{cx, cy - 2 * cx});
}

// Same curve as easeStep(), but on the first value alone; the second one and the old value stay
// untouched while the tween runs.
void AnimHelper::updateDirectEasingAlpha() {
    if (moveDisMax == 0) {
        _oldValue = _currentValue = _endValue;
        return;
    }
    shrinkDistance();
    const double p = moveDis / moveDisMax;
    const double control = (_startValue.first + _endValue.first) / 2;
    relayValue.first = control;
    _currentValue.first = p * p * _startValue.first + 2 * p * (1 - p) * control + (1 - p) * (1 - p) * _endValue.first;
}

// A speed of 10 becomes -4. The count is raised before the sound is named, so the first bounce
// plays the tag with "_1".
void AnimHelper::bounce(double& value, double ground, double& speed, std::int32_t& count) {
    value = ground;
    speed = -(speed * bounceValue);
    ++count;
    host.playSound(_seStrTag + "_" + std::to_string(count));
}

// Speed is measured towards the ground whatever the direction, so a negative speed means moving
// away after a bounce. From rest it grows to 2.5, then 4.975. The test for a positive speed keeps
// a value that is already rebounding from being counted as a second bounce.
void AnimHelper::updateMoveFall() {
    _moveSpeed.first = _moveSpeed.first * airResistanceValue + gravityValue;
    _moveSpeed.second = _moveSpeed.second * airResistanceValue + gravityValue;

    if (gravityMuki.first == ANIM_DIRECTION_LEFT) {
        _currentValue.first -= _moveSpeed.first;
        if (_currentValue.first < _groundValue.first && _moveSpeed.first > 0)
            bounce(_currentValue.first, _groundValue.first, _moveSpeed.first, bounceNum.first);
    } else if (gravityMuki.first == ANIM_DIRECTION_RIGHT) {
        _currentValue.first += _moveSpeed.first;
        if (_currentValue.first > _groundValue.first && _moveSpeed.first > 0)
            bounce(_currentValue.first, _groundValue.first, _moveSpeed.first, bounceNum.first);
    }

    if (gravityMuki.second == ANIM_DIRECTION_UP) {
        _currentValue.second -= _moveSpeed.second;
        if (_currentValue.second < _groundValue.second && _moveSpeed.second > 0)
            bounce(_currentValue.second, _groundValue.second, _moveSpeed.second, bounceNum.second);
    } else if (gravityMuki.second == ANIM_DIRECTION_DOWN) {
        _currentValue.second += _moveSpeed.second;
        if (_currentValue.second > _groundValue.second && _moveSpeed.second > 0)
            bounce(_currentValue.second, _groundValue.second, _moveSpeed.second, bounceNum.second);
    }
}

// Here the old value is the simulated y, and a negative speed rises. The first speed value is left
// alone, so sideways motion neither slows nor speeds up.
void AnimHelper::updateMoveRidghBounce() {
    _moveSpeed.second = _moveSpeed.second * airResistanceValue + gravityValue;
    _oldValue.second += _moveSpeed.second;
    if (_oldValue.second > _groundValue.second && _moveSpeed.second > 0) {
        _oldValue.second = _groundValue.second;
        _moveSpeed.second = -(_moveSpeed.second * bounceValue);
        ++bounceNum.second;
    }
}

void AnimHelper::rotationCountUp() {
    ++moveFrameCnt;
    if (const auto t = targetMC.lock()) t->setRotation(t->rotation() + _moveSpeed.first);
}

bool AnimHelper::isMoveEasing() const {
    // Also over for a NaN distance, so a bad acceleration cannot run forever unseen.
    return std::trunc(moveDis) > 0;
}

// Alpha moves over a small range, so whole units would be too coarse. From 0 to 1 at 0.8, about
// 0.0115 is left after 20 steps and 0.0092 after 21, which ends it.
bool AnimHelper::isMoveEasingAlpha() const { return std::trunc(moveDis * 100) / 100 > 0; }

// A value that does not fall never leaves its start and would match at once, so its direction of 0
// takes it out of the test.
bool AnimHelper::isMostRecentSamePosition(double x, double y) const {
    return (gravityMuki.first != 0 && x == _currentValue.first) ||
           (gravityMuki.second != 0 && y == _currentValue.second);
}

// A value with direction 0 never bounces, so a fall along one value ends through
// isMostRecentSamePosition() instead.
bool AnimHelper::isBounceMax() const { return bounceNum.first >= BOUNCE_MAX && bounceNum.second >= BOUNCE_MAX; }

// Compares the target with the simulated y, so it has to be asked after the update and before the
// new y is written.
bool AnimHelper::isMoveRidghBounce() const {
    return !(targetPosY() == _oldValue.second || bounceNum.second >= BOUNCE_MAX);
}

bool AnimHelper::isSamePosition() const {
    return _startValue.first == _endValue.first && _startValue.second == _endValue.second;
}

void AnimHelper::remove() {
    targetMC.reset();
    _animActiveFlg = 0;
}

} // namespace game
