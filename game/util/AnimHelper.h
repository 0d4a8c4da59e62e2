#pragma once
// One tween channel: a watched target and the numbers of one tween on a pair of values (x and
// y, width and height, alpha in the first value, or a rotation), with the motion rules the
// tween manager applies once per frame step. It has no clock and decides no ends itself.
#include <cstdint>
#include <memory>
#include <string>

#include "game/util/AnimHost.h"
#include "runtime/display/Node.h"

namespace game {

class AnimHelper {
public:
    static constexpr double gravityValue = 2.5;        // added to a fall speed every step
    static constexpr double airResistanceValue = 0.99; // applied to a fall speed before gravity
    static constexpr double bounceValue = 0.4;         // share of the speed kept, reversed, at a bounce
    static constexpr std::int32_t BOUNCE_MAX = 4;

    // Fall directions: second value up/down, first value left/right; 0 does not fall.
    static constexpr std::int32_t ANIM_DIRECTION_UP = 1;
    static constexpr std::int32_t ANIM_DIRECTION_DOWN = 2;
    static constexpr std::int32_t ANIM_DIRECTION_LEFT = 3;
    static constexpr std::int32_t ANIM_DIRECTION_RIGHT = 4;

    explicit AnimHelper(AnimHost host = {});
    AnimHelper(const AnimHelper&) = delete;
    AnimHelper& operator=(const AnimHelper&) = delete;

    // --- target (watched, never owned) --------------------------------------------------
    void setTarget(const std::shared_ptr<rt::Node>& target);
    void resetTarget();
    bool isTargetMC() const { return !targetMC.expired(); }
    std::shared_ptr<rt::Node> getTargetMC() const { return targetMC.lock(); }
    // Writes do nothing and reads give 0 without a live target.
    void setTargetPos(double x, double y);
    void setTargetFootnotePos(double dx, double dy);
    void setTargetSize(double w, double h);
    void setTargetFootnoteSize(double dw, double dh);
    void setTargetRotation(double degrees);
    void setTargetAlpha(double alpha);
    double targetPosX() const;
    double targetPosY() const;
    double targetSizeW() const;
    double targetSizeH() const;
    double targetAlpha() const;

    // --- loading ------------------------------------------------------------------------
    void setStartValue(double x, double y) { _startValue = {x, y}; }
    void setEndValue(double x, double y) { _endValue = {x, y}; }
    void setAcceleration(double a = 0.8) { moveAcceleration = a; }
    void setStartAlpha(double alpha) { _startValue.first = alpha; }
    void setEndAlpha(double alpha) { _endValue.first = alpha; }
    void setFallSpeed(double x, double y) { _moveSpeed = {x, y}; }
    void setGroundValue(double x, double y) { _groundValue = {x, y}; }
    void setMoveFrameMax(std::int32_t n) { moveFrameMax = n; }
    void resetMoveFrameCnt() { moveFrameCnt = 0; }
    void setEndRotation(double degrees) { _endRotation = degrees; }
    // Frame total = integer part of seconds x fps, step = degrees / total, counter 0.
    void setRotationSpeed(double seconds, double degrees);
    void setBounceNum(std::int32_t x, std::int32_t y) { bounceNum = {x, y}; }
    void setOldValue(double x, double y) { _oldValue = {x, y}; }
    void setCurrentValue(double x, double y) { _currentValue = {x, y}; }
    void setSeStrTag(std::string tag) { _seStrTag = std::move(tag); }
    const std::string& seStrTag() const { return _seStrTag; }
    void setTraceName(std::string name) { _traceName = std::move(name); }
    const std::string& traceName() const { return _traceName; }
    void logDisp() { traceOutPutFlg = true; }
    void logHide() { traceOutPutFlg = false; }
    bool isTraceOutPut() const { return traceOutPutFlg; }

    // --- activity -----------------------------------------------------------------------
    void animStart() { _animActiveFlg = 1; }
    void animStop() { _animActiveFlg = 0; }
    std::int32_t animActiveFlg() const { return _animActiveFlg; }
    bool isActive() const { return _animActiveFlg > 0; }

    // --- preparation --------------------------------------------------------------------
    // Remaining and full distance = straight-line distance from start to end.
    void calculationDistance();
    // Current = start, ground = end, and a fall direction per value (0 where start = end).
    void calculationGravityDirection();
    // Per-frame step = (end - start) / frame total; 0 when the total is 0 or below.
    void calculationMoveFrame();

    // --- updates ------------------------------------------------------------------------
    void updateDirectEasing();
    void updateRidgeEasing();
    void updateDirectEasingAlpha();
    void updateMoveFall();
    void updateMoveRidghBounce();
    void graduallyCountUp() { ++moveFrameCnt; }
    void rotationCountUp();

    // --- tests --------------------------------------------------------------------------
    bool isMoveEasing() const;      // remaining distance still 1 or more
    bool isMoveEasingAlpha() const; // remaining distance still 0.01 or more
    bool isMostRecentSamePosition(double x, double y) const;
    bool isBounceMax() const;
    bool isMoveRidghBounce() const; // the throw goes on
    bool isSamePosition() const;
    bool isMoveFrameOver() const { return moveFrameCnt >= moveFrameMax; }

    // --- values -------------------------------------------------------------------------
    double startValueX() const { return _startValue.first; }
    double startValueY() const { return _startValue.second; }
    double endValueX() const { return _endValue.first; }
    double endValueY() const { return _endValue.second; }
    double moveSpeedX() const { return _moveSpeed.first; }
    double moveSpeedY() const { return _moveSpeed.second; }
    double oldValueX() const { return _oldValue.first; }
    double oldValueY() const { return _oldValue.second; }
    double currentValueX() const { return _currentValue.first; }
    double currentValueY() const { return _currentValue.second; }
    double endRotation() const { return _endRotation; }
    double moveDistance() const { return moveDis; }
    std::int32_t bounceNumX() const { return bounceNum.first; }
    std::int32_t bounceNumY() const { return bounceNum.second; }
    std::int32_t gravityMukiX() const { return gravityMuki.first; }
    std::int32_t gravityMukiY() const { return gravityMuki.second; }
    std::int32_t moveFrameCount() const { return moveFrameCnt; }
    std::int32_t moveFrameTotal() const { return moveFrameMax; }

    // End of life: releases the target and stops; the channel is not used afterwards.
    void remove();

private:
    using Pair = std::pair<double, double>;
    // The remaining distance of one easing step.
    void shrinkDistance();
    // Shared tail of the easing updates once the control point is placed.
    void easeStep(Pair control);
    // A bounce on one value: back to the ground, speed reversed and damped, counted, sounded.
    void bounce(double& value, double ground, double& speed, std::int32_t& count);

    AnimHost host;
    std::weak_ptr<rt::Node> targetMC;
    std::int32_t _animActiveFlg = 0;
    double moveAcceleration = 0.8;
    double moveDis = 0;
    double moveDisMax = 0;
    std::string _seStrTag;
    std::int32_t moveFrameCnt = 0;
    std::int32_t moveFrameMax = 0;
    double _endRotation = 0;
    bool traceOutPutFlg = true;
    std::string _traceName;
    Pair _startValue{0, 0};
    Pair _endValue{0, 0};
    Pair relayValue{0, 0};
    Pair _moveSpeed{0, 0};
    Pair _oldValue{0, 0};
    Pair _currentValue{0, 0};
    std::pair<std::int32_t, std::int32_t> bounceNum{0, 0};
    std::pair<std::int32_t, std::int32_t> gravityMuki{0, 0};
    Pair _groundValue{0, 0};
};

} // namespace game
