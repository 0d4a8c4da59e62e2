/*
 * Runs tweens on display nodes through four channels, for position, size, rotation and alpha, all
 * stepped by play_loop(). A setup reads the target's present state into a channel and records the
 * tween's kind; the step for that kind updates the numbers, writes them to the target and, when
 * done, sets the end value, releases the channel and calls finish(). The channels share one delay
 * and one end callback, so the first tween to finish uses the callback up. That callback may start
 * tweens, remove the manager or destroy it, which is why each step reports whether to go on.
 */
#include "game/util/AnimHelperManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/system/Numbers.h"

namespace game {

// In the initialiser list "host" names the parameter, so the channels are built from it and do not
// depend on the member being set first.
AnimHelperManager::AnimHelperManager(AnimHost host)
    : host(host), posAnimHelper(host), sizeAnimHelper(host), rotationAnimHelper(host), alphaAnimHelper(host) {}

// finish() keeps its own reference to this flag, so it can still read it when a callback has
// destroyed the manager.
AnimHelperManager::~AnimHelperManager() { *alive_ = false; }

// Has to run before a setup touches anything: the setups read the target's position, size or alpha
// straight away, and a throw here leaves running tweens as they were.
void AnimHelperManager::checkUsable(const char* operation, const NodePtr& target) const {
    if (removed_) throw std::logic_error(std::string(operation) + " @ remove() の後には使えない");
    if (!target) throw std::invalid_argument(std::string(operation) + " @ 対象の表示オブジェクトがない");
}

// Leaves the kind alone, so the caller has to set that to ANIM_NONE as well; otherwise isMove()
// goes on reporting a tween.
void AnimHelperManager::release(AnimHelper& channel) {
    channel.resetTarget();
    channel.animStop();
}

// --- setups ----------------------------------------------------------------------------

void AnimHelperManager::loadEasing(AnimHelper& channel, const NodePtr& target, double startX, double startY,
                                   double endX, double endY, double acceleration) {
    channel.setTarget(target);
    channel.setStartValue(startX, startY);
    channel.setEndValue(endX, endY);
    channel.setCurrentValue(startX, startY);
    // Needs both start and end in place, since it measures between them.
    channel.calculationDistance();
    channel.setAcceleration(acceleration);
    channel.setTraceName(target->name());
    channel.animStart();
}

// Setting up a channel that is already running replaces its tween from where the target stands
// now. A stored end callback is kept and runs when the next tween finishes.
void AnimHelperManager::setMoveEasing(const NodePtr& target, double endX, double endY, double acceleration) {
    checkUsable("setMoveEasing()", target);
    loadEasing(posAnimHelper, target, target->x(), target->y(), endX, endY, acceleration);
    _moveAnimFlg = ANIM_MOVE_EASING;
}

// Loads the same numbers as setMoveEasing(); only the kind differs, and it makes stepMove() choose
// the curved update.
void AnimHelperManager::setMoveRidgeEasing(const NodePtr& target, double endX, double endY, double acceleration) {
    checkUsable("setMoveRidgeEasing()", target);
    loadEasing(posAnimHelper, target, target->x(), target->y(), endX, endY, acceleration);
    _moveAnimFlg = ANIM_MOVE_RIDGE_EASING;
}

void AnimHelperManager::setScalingEasing(const NodePtr& target, double endW, double endH, double acceleration) {
    checkUsable("setScalingEasing()", target);
    loadEasing(sizeAnimHelper, target, target->width(), target->height(), endW, endH, acceleration);
    _scalingAnimFlg = ANIM_SCALING_EASING;
}

void AnimHelperManager::setAlphaEasing(const NodePtr& target, double endAlpha, double acceleration) {
    checkUsable("setAlphaEasing()", target);
    alphaAnimHelper.setTarget(target);
    alphaAnimHelper.setStartAlpha(target->alpha());
    alphaAnimHelper.setEndAlpha(endAlpha);
    // Alpha uses the first value of each pair; the second stays 0, so the distance is simply the
    // difference in alpha.
    alphaAnimHelper.setCurrentValue(target->alpha(), 0);
    alphaAnimHelper.calculationDistance();
    alphaAnimHelper.setAcceleration(acceleration);
    alphaAnimHelper.setTraceName(target->name());
    alphaAnimHelper.animStart();
    _alphaAnimFlg = ANIM_ALPHA_NORMAL;
}

bool AnimHelperManager::loadGravity(AnimHelper& channel, std::int32_t& kind, const NodePtr& target, double startX,
                                    double startY, double endX, double endY, const std::string& seStrTag,
                                    double speed) {
    _seStrTag = seStrTag;
    channel.setStartValue(startX, startY);
    channel.setEndValue(endX, endY);
    // With no difference there is no fall direction, and neither end test in stepGravity() could
    // ever become true. The tween is therefore not started, and the stored callback is dropped
    // without being run.
    if (channel.isSamePosition()) {
        release(channel);
        kind = ANIM_NONE;
        endFunction = nullptr;
        return false;
    }
    channel.setTarget(target);
    channel.calculationGravityDirection();
    // One speed serves both values, as it counts towards the ground in whichever direction
    // calculationGravityDirection() found. The direction has to be worked out from start and end,
    // not from the sign of the speed.
    channel.setFallSpeed(speed, speed);
    channel.setBounceNum(0, 0);
    channel.setSeStrTag(seStrTag);
    channel.setTraceName(target->name());
    channel.animStart();
    return true;
}

void AnimHelperManager::setMoveGravity(const NodePtr& target, double endX, double endY, const std::string& seStrTag,
                                       double speed) {
    // The kind is set only when loadGravity() accepts the tween; on refusal it has already been
    // put to ANIM_NONE there.
    checkUsable("setMoveGravity()", target);
    if (loadGravity(posAnimHelper, _moveAnimFlg, target, target->x(), target->y(), endX, endY, seStrTag, speed))
        _moveAnimFlg = ANIM_MOVE_GRAVITY;
}

// Width and height fall towards their end values like a position: going from 100 to 50 is a fall
// to the left or upwards, from 50 to 100 one to the right or downwards.
void AnimHelperManager::setScalingGravity(const NodePtr& target, double endW, double endH,
                                          const std::string& seStrTag, double speed) {
    checkUsable("setScalingGravity()", target);
    if (loadGravity(sizeAnimHelper, _scalingAnimFlg, target, target->width(), target->height(), endW, endH, seStrTag,
                    speed))
        _scalingAnimFlg = ANIM_SCALING_GRAVITY;
}

void AnimHelperManager::setMoveRidgeGravityY(const NodePtr& target, double endY, double speedX, double speedY,
                                             const std::string& seStrTag) {
    checkUsable("setMoveRidgeGravityY()", target);
    _seStrTag = seStrTag;
    AnimHelper& ch = posAnimHelper;
    ch.setStartValue(target->x(), target->y());
    // The throw has no end x. Repeating the start x makes isSamePosition() depend on y alone.
    ch.setEndValue(target->x(), endY);
    if (ch.isSamePosition()) {
        release(ch);
        _moveAnimFlg = ANIM_NONE;
        endFunction = nullptr;
        return;
    }
    ch.setTarget(target);
    ch.setOldValue(target->x(), target->y()); // the simulated point
    ch.setGroundValue(target->x(), endY);
    // speedX is added to x unchanged on each step, while speedY changes with gravity; a negative
    // speedY throws the target upwards first.
    ch.setFallSpeed(speedX, speedY);
    ch.setBounceNum(0, 0);
    ch.setSeStrTag(seStrTag);
    ch.setTraceName(target->name());
    ch.animStart();
    _moveAnimFlg = ANIM_MOVE_RIDGE_BOUNCE;
}

void AnimHelperManager::loadGradually(AnimHelper& channel, const NodePtr& target, double startX, double startY,
                                      double endX, double endY, double moveFrame) {
    channel.setTarget(target);
    channel.setStartValue(startX, startY);
    channel.setEndValue(endX, endY);
    channel.resetMoveFrameCnt();
    channel.setMoveFrameMax(rt::toInt32(moveFrame));
    // Divides by the frame total, so the total has to be set first. From 0 to 100 in 10 frames
    // gives 10 per step; a total of 0 or below gives a step of 0 and ends at the end value on the
    // first step.
    channel.calculationMoveFrame();
    channel.setTraceName(target->name());
    channel.animStart();
}

void AnimHelperManager::setMoveGradually(const NodePtr& target, double endX, double endY, double moveFrame) {
    checkUsable("setMoveGradually()", target);
    loadGradually(posAnimHelper, target, target->x(), target->y(), endX, endY, moveFrame);
    _moveAnimFlg = ANIM_MOVE_GRADUALLY;
}

void AnimHelperManager::setScalingGradually(const NodePtr& target, double endW, double endH, double moveFrame) {
    checkUsable("setScalingGradually()", target);
    loadGradually(sizeAnimHelper, target, target->width(), target->height(), endW, endH, moveFrame);
    _scalingAnimFlg = ANIM_SCALING_GRADUALLY;
}

// A target at 10 degrees with 90 more in 0.5 seconds at 30 fps takes 15 steps of 6 and ends at
// 100. The frame rate is read here once, so a later change does not alter a tween already set up.
void AnimHelperManager::setRotationGradually(const NodePtr& target, double rotationPlus, double moveSeconds) {
    checkUsable("setRotationGradually()", target);
    AnimHelper& ch = rotationAnimHelper;
    ch.setTarget(target);
    ch.setEndRotation(target->rotation() + rotationPlus);
    ch.setRotationSpeed(moveSeconds, rotationPlus);
    ch.setTraceName(target->name());
    ch.animStart();
    _rotationAnimFlg = ANIM_ROTATION_NORMAL;
}

// Each point is a row of position, size, alpha, acceleration and delay, picked by the CONSECUTIVE_
// column numbers. The first row is where the target is put at once, and every later row is the
// goal of one leg. Both count checks come before any change, so a rejected list leaves target and
// table untouched.
void AnimHelperManager::setMoveEasingConsecutive(const NodePtr& target,
                                                 const std::vector<std::vector<double>>& points) {
    checkUsable("setMoveEasingConsecutive()", target);
    if (points.size() > CONSECUTIVE_MAX + 1)
        throw std::invalid_argument("setMoveEasingConsecutive() @ 点が多すぎる (" + std::to_string(points.size()) +
                                    " > " + std::to_string(CONSECUTIVE_MAX + 1) + ")");
    if (points.size() < 2) throw std::invalid_argument("setMoveEasingConsecutive() @ 点は 2 つ以上必要");

    // The table gets its full size once and is reused. A shorter list leaves older rows behind it,
    // which _easingConsecutivesTimes keeps from being read.
    if (easingConsecutives.empty()) easingConsecutives.resize(CONSECUTIVE_MAX + 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        Row& row = easingConsecutives[i];
        // Columns missing from a short row count as 0, so a row that holds only x and y asks for
        // size 0 and alpha 0. Columns beyond the known ones are ignored.
        row.fill(0);
        for (std::size_t c = 0; c < CONSECUTIVE_COLUMNS && c < points[i].size(); ++c) row[c] = points[i][c];
        // An acceleration of 0 means "as in the row before", or 0.8 for the first row: 0.5, 0, 0
        // becomes 0.5 in all three.
        if (row[CONSECUTIVE_ACCEL] == 0) row[CONSECUTIVE_ACCEL] = i == 0 ? 0.8 : easingConsecutives[i - 1][CONSECUTIVE_ACCEL];
    }
    _easingConsecutivesTimes = static_cast<std::int32_t>(points.size());

    const Row& first = easingConsecutives[0];
    // The first leg starts from the target's own state, so the first row has to be applied before
    // that leg is loaded.
    target->setPosition(first[CONSECUTIVE_X], first[CONSECUTIVE_Y]);
    target->setWidth(first[CONSECUTIVE_SIZE_W]);
    target->setHeight(first[CONSECUTIVE_SIZE_H]);
    target->setAlpha(first[CONSECUTIVE_ALPHA]);

    // Holds the index of the row being approached, not the number of legs done.
    _easingConsecutivesCnt = 1;
    loadConsecutiveLeg(target, 1);
    // Only the move kind is set. The size and alpha channels are active without a kind of their
    // own, and stepConsecutive() drives them.
    _moveAnimFlg = ANIM_EASING_CONSECUTIVE;
}

// The leg starts from where the target really is, not from the previous row. An inner point is not
// snapped to: a leg of 100 at 0.8 ends with about 0.92 left, and the next one sets out from there.
void AnimHelperManager::loadConsecutiveLeg(const NodePtr& target, std::size_t index) {
    const Row& p = easingConsecutives[index];
    const double accel = p[CONSECUTIVE_ACCEL];
    loadEasing(posAnimHelper, target, target->x(), target->y(), p[CONSECUTIVE_X], p[CONSECUTIVE_Y], accel);
    loadEasing(sizeAnimHelper, target, target->width(), target->height(), p[CONSECUTIVE_SIZE_W],
               p[CONSECUTIVE_SIZE_H], accel);
    alphaAnimHelper.setTarget(target);
    alphaAnimHelper.setStartAlpha(target->alpha());
    alphaAnimHelper.setEndAlpha(p[CONSECUTIVE_ALPHA]);
    alphaAnimHelper.setCurrentValue(target->alpha(), 0);
    alphaAnimHelper.calculationDistance();
    alphaAnimHelper.setAcceleration(accel);
    alphaAnimHelper.setTraceName(target->name());
    alphaAnimHelper.animStart();
    // The row's delay holds back the leg that leads to it.
    setDelaySeconds(p[CONSECUTIVE_DELAY]);
}

// This and the three methods below only pass their arguments on, so errors carry the name of the
// method they call.
void AnimHelperManager::moveSet(const NodePtr& target, double endX, double endY, double acceleration) {
    setMoveEasing(target, endX, endY, acceleration);
}

void AnimHelperManager::moveSetGravity(const NodePtr& target, double endX, double endY, const std::string& seStrTag,
                                       double speed) {
    setMoveGravity(target, endX, endY, seStrTag, speed);
}

void AnimHelperManager::moveSetGradually(const NodePtr& target, double endX, double endY, double moveFrame) {
    setMoveGradually(target, endX, endY, moveFrame);
}

void AnimHelperManager::rotationGraduallySet(const NodePtr& target, double rotationPlus, double moveSeconds) {
    setRotationGradually(target, rotationPlus, moveSeconds);
}

// --- running ---------------------------------------------------------------------------

bool AnimHelperManager::isMove() const {
    return _moveAnimFlg > 0 || _rotationAnimFlg > 0 || _scalingAnimFlg > 0 || _alphaAnimFlg > 0;
}

// Half a second at 30 fps is 15 calls of play_loop(). A new delay replaces the pending one instead
// of adding to it, and it holds back all channels, those already moving included.
void AnimHelperManager::setDelaySeconds(double delaySeconds) {
    const std::int32_t frames = rt::toInt32(host.frameRate() * delaySeconds);
    delayTime = frames > 0 ? frames : 0;
}

// There is a single slot for all channels: a later callback replaces the earlier one, and an empty
// one clears it.
void AnimHelperManager::setEndCallBack(Callback callback) { endFunction = std::move(callback); }

void AnimHelperManager::play_loop() {
    if (!isMove()) return; // a pending pause does not count down while nothing runs

    // A channel whose target is gone ends silently, and that is all this step does.
    struct Slot {
        AnimHelper& channel;
        std::int32_t& kind;
    };
    // Position comes first so that a multi-point tween that lost its target is caught there and
    // its size and alpha channels are let go with it.
    const Slot slots[] = {{posAnimHelper, _moveAnimFlg},
                          {rotationAnimHelper, _rotationAnimFlg},
                          {sizeAnimHelper, _scalingAnimFlg},
                          {alphaAnimHelper, _alphaAnimFlg}};
    for (const Slot& slot : slots) {
        if (!slot.channel.isActive() || slot.channel.isTargetMC()) continue;
        if (&slot.channel == &posAnimHelper && _moveAnimFlg == ANIM_EASING_CONSECUTIVE) {
            // The multi-point tween drives the size and alpha channels too.
            if (_scalingAnimFlg == ANIM_NONE) release(sizeAnimHelper);
            // A kind of its own means a separate alpha tween has taken the channel over, and that
            // one is left running.
            if (_alphaAnimFlg == ANIM_NONE) release(alphaAnimHelper);
            _easingConsecutivesCnt = _easingConsecutivesTimes = 0;
        }
        // The end callback is neither run nor cleared here. The lost-target check also comes
        // before the delay, so such a channel ends even during a pause.
        release(slot.channel);
        slot.kind = ANIM_NONE;
        return;
    }

    // A delay of 15 uses up 15 calls, and the motion starts on the 16th.
    if (delayTime > 0) {
        --delayTime;
        return;
    }

    // False means the callback has removed or destroyed the manager, so no member may be touched
    // after it. A callback from an earlier step can start a tween on a later channel, and that
    // tween takes its first step in this same call, as the delay has already been tested.
    if (!stepMove()) return;
    if (!stepRotation()) return;
    if (!stepScaling()) return;
    stepAlpha();
}

bool AnimHelperManager::finish() {
    if (!endFunction) return true;
    // Moved to a local first, so the callback can store another or call remove() without
    // destroying the function that is running.
    Callback callback = std::move(endFunction);
    endFunction = nullptr;
    const std::shared_ptr<bool> alive = alive_;
    callback();
    // Has to come before any member is read, since the manager may no longer exist; only the
    // locals are still valid.
    if (!*alive) return false;
    endFunction = nullptr; // one stored by the callback goes as well
    return !removed_;
}

bool AnimHelperManager::stepMove() {
    switch (_moveAnimFlg) {
    case ANIM_MOVE_EASING: return stepEased(posAnimHelper, _moveAnimFlg, false, false);
    case ANIM_MOVE_RIDGE_EASING: return stepEased(posAnimHelper, _moveAnimFlg, false, true);
    case ANIM_MOVE_GRAVITY: return stepGravity(posAnimHelper, _moveAnimFlg, false);
    case ANIM_MOVE_RIDGE_BOUNCE: return stepRidgeBounce();
    case ANIM_MOVE_GRADUALLY: return stepGradually(posAnimHelper, _moveAnimFlg, false);
    case ANIM_EASING_CONSECUTIVE: return stepConsecutive();
    default: return true;
    }
}

bool AnimHelperManager::stepRotation() {
    if (_rotationAnimFlg != ANIM_ROTATION_NORMAL) return true;
    AnimHelper& ch = rotationAnimHelper;
    ch.rotationCountUp();
    if (!ch.isMoveFrameOver()) return true;
    // The last step is overwritten with the stored end angle, which removes the rounding gathered
    // over the single steps.
    ch.setTargetRotation(ch.endRotation());
    release(ch);
    _rotationAnimFlg = ANIM_NONE;
    return finish();
}

bool AnimHelperManager::stepScaling() {
    switch (_scalingAnimFlg) {
    case ANIM_SCALING_EASING: return stepEased(sizeAnimHelper, _scalingAnimFlg, true, false);
    case ANIM_SCALING_GRAVITY: return stepGravity(sizeAnimHelper, _scalingAnimFlg, true);
    case ANIM_SCALING_GRADUALLY: return stepGradually(sizeAnimHelper, _scalingAnimFlg, true);
    default: return true;
    }
}

bool AnimHelperManager::stepAlpha() {
    if (_alphaAnimFlg != ANIM_ALPHA_NORMAL) return true;
    AnimHelper& ch = alphaAnimHelper;
    ch.updateDirectEasingAlpha();
    ch.setTargetAlpha(ch.currentValueX());
    if (ch.isMoveEasingAlpha()) return true;
    ch.setOldValue(ch.currentValueX(), ch.currentValueY());
    ch.setCurrentValue(ch.endValueX(), ch.endValueY());
    ch.setTargetAlpha(ch.endValueX());
    // The end value is written before this, because a released channel has no target to write to.
    // finish() comes last, as its callback may load this very channel again.
    release(ch);
    _alphaAnimFlg = ANIM_NONE;
    return finish();
}

namespace {

// Lets position and size share the same step code: "size" selects width and height instead of x
// and y.
void writeValue(AnimHelper& ch, bool size, double a, double b) {
    if (size) {
        ch.setTargetSize(a, b);
    } else {
        ch.setTargetPos(a, b);
    }
}

double readFirst(const AnimHelper& ch, bool size) { return size ? ch.targetSizeW() : ch.targetPosX(); }
double readSecond(const AnimHelper& ch, bool size) { return size ? ch.targetSizeH() : ch.targetPosY(); }

} // namespace

bool AnimHelperManager::stepEased(AnimHelper& ch, std::int32_t& kind, bool size, bool ridge) {
    if (ridge) {
        ch.updateRidgeEasing();
    } else {
        ch.updateDirectEasing();
    }
    writeValue(ch, size, ch.currentValueX(), ch.currentValueY());
    // Less than one whole unit is left when this fails, and the remainder is covered by setting
    // the end value directly.
    if (ch.isMoveEasing()) return true;
    ch.setOldValue(ch.currentValueX(), ch.currentValueY());
    ch.setCurrentValue(ch.endValueX(), ch.endValueY());
    writeValue(ch, size, ch.endValueX(), ch.endValueY());
    release(ch);
    kind = ANIM_NONE;
    // The position channel also carries the multi-point tween, so its counters are cleared with
    // it; a size tween leaves them alone.
    if (!size) _easingConsecutivesCnt = _easingConsecutivesTimes = 0;
    return finish();
}

bool AnimHelperManager::stepGravity(AnimHelper& ch, std::int32_t& kind, bool size) {
    // The order matters: the numbers move on first while the target still shows the previous step,
    // and comparing the two tells whether the fall has come to rest.
    ch.updateMoveFall();
    const double nowA = readFirst(ch, size);
    const double nowB = readSecond(ch, size);
    // Hitting the ground at speed 5 gives -2, and the next step makes that -2 * 0.99 + 2.5 = 0.52,
    // towards the ground again. The value is put back on the ground where the target already
    // stands, so the fall ends.
    if (ch.isMostRecentSamePosition(nowA, nowB) || ch.isBounceMax()) {
        ch.setBounceNum(0, 0);
        ch.setOldValue(nowA, nowB);
        writeValue(ch, size, ch.endValueX(), ch.endValueY());
        release(ch);
        kind = ANIM_NONE;
        return finish();
    }
    ch.setOldValue(nowA, nowB);
    writeValue(ch, size, ch.currentValueX(), ch.currentValueY());
    return true;
}

bool AnimHelperManager::stepRidgeBounce() {
    AnimHelper& ch = posAnimHelper;
    ch.updateMoveRidghBounce();
    if (!ch.isMoveRidghBounce()) {
        ch.setBounceNum(0, 0);
        // Only y goes to its end value; x stays wherever the throw has carried it.
        ch.setTargetPos(ch.targetPosX(), ch.endValueY());
        release(ch);
        _moveAnimFlg = ANIM_NONE;
        return finish();
    }
    host.playSound(_seStrTag + "_1");
    // y is set to the simulated point, then x is shifted by the sideways speed from its present
    // place.
    ch.setTargetPos(ch.targetPosX(), ch.oldValueY());
    ch.setTargetFootnotePos(ch.moveSpeedX(), 0);
    return true;
}

// Adds the step to what the target shows now, so a change made to the target from outside between
// steps is carried along until the last step sets the end value.
bool AnimHelperManager::stepGradually(AnimHelper& ch, std::int32_t& kind, bool size) {
    ch.graduallyCountUp();
    ch.setOldValue(readFirst(ch, size), readSecond(ch, size));
    if (size) {
        ch.setTargetFootnoteSize(ch.moveSpeedX(), ch.moveSpeedY());
    } else {
        ch.setTargetFootnotePos(ch.moveSpeedX(), ch.moveSpeedY());
    }
    if (!ch.isMoveFrameOver()) return true;
    ch.setOldValue(readFirst(ch, size), readSecond(ch, size));
    writeValue(ch, size, ch.endValueX(), ch.endValueY());
    release(ch);
    kind = ANIM_NONE;
    return finish();
}

bool AnimHelperManager::stepConsecutive() {
    AnimHelper& pos = posAnimHelper;
    AnimHelper& size = sizeAnimHelper;
    AnimHelper& alpha = alphaAnimHelper;
    pos.updateDirectEasing();
    pos.setTargetPos(pos.currentValueX(), pos.currentValueY());
    size.updateDirectEasing();
    size.setTargetSize(size.currentValueX(), size.currentValueY());
    alpha.updateDirectEasingAlpha();
    alpha.setTargetAlpha(alpha.currentValueX());
    // The leg lasts until the slowest of the three is done; a part that arrives early just keeps
    // closing in on its end value.
    if (pos.isMoveEasing() || size.isMoveEasing() || alpha.isMoveEasingAlpha()) return true;

    // With three points the count goes from 1 to 2 after the first leg, and 2 < 2 then fails, so
    // the second leg is the last. The new leg takes its first step in a later call, after its
    // delay.
    if (_easingConsecutivesCnt < _easingConsecutivesTimes - 1) {
        ++_easingConsecutivesCnt;
        if (const auto target = pos.getTargetMC())
            loadConsecutiveLeg(target, static_cast<std::size_t>(_easingConsecutivesCnt));
        return true;
    }

    for (AnimHelper* ch : {&pos, &size}) {
        ch->setOldValue(ch->currentValueX(), ch->currentValueY());
        ch->setCurrentValue(ch->endValueX(), ch->endValueY());
    }
    pos.setTargetPos(pos.endValueX(), pos.endValueY());
    size.setTargetSize(size.endValueX(), size.endValueY());
    alpha.setCurrentValue(alpha.endValueX(), alpha.endValueY());
    alpha.setTargetAlpha(alpha.endValueX());
    // All three channels are let go before finish(), so the callback finds them free for new
    // tweens.
    release(pos);
    release(size);
    release(alpha);
    _moveAnimFlg = ANIM_NONE;
    _easingConsecutivesCnt = _easingConsecutivesTimes = 0;
    return finish();
}

// Ends everything at once by jumping to the end values; the end callback is dropped without being
// run.
void AnimHelperManager::moveAllStop() {
    AnimHelper& pos = posAnimHelper;
    if (pos.isTargetMC()) {
        // A throw has no end x of its own, so only y is set. A multi-point tween takes the branch
        // below and jumps to the point of the leg under way, not to the last one.
        if (_moveAnimFlg == ANIM_MOVE_RIDGE_BOUNCE) {
            pos.setTargetPos(pos.targetPosX(), pos.endValueY());
        } else if (_moveAnimFlg != ANIM_NONE) {
            pos.setTargetPos(pos.endValueX(), pos.endValueY());
        }
    }
    if (rotationAnimHelper.isTargetMC() && _rotationAnimFlg == ANIM_ROTATION_NORMAL)
        rotationAnimHelper.setTargetRotation(rotationAnimHelper.endRotation());
    if (sizeAnimHelper.isTargetMC() && _scalingAnimFlg != ANIM_NONE)
        sizeAnimHelper.setTargetSize(sizeAnimHelper.endValueX(), sizeAnimHelper.endValueY());
    if (alphaAnimHelper.isTargetMC() && _alphaAnimFlg == ANIM_ALPHA_NORMAL)
        alphaAnimHelper.setTargetAlpha(alphaAnimHelper.endValueX());

    // Releasing comes after the writes above, which need the targets, and the kinds are cleared
    // last because those writes depend on them.
    release(posAnimHelper);
    release(rotationAnimHelper);
    release(sizeAnimHelper);
    release(alphaAnimHelper);
    _easingConsecutivesCnt = _easingConsecutivesTimes = 0;
    _moveAnimFlg = _rotationAnimFlg = _scalingAnimFlg = _alphaAnimFlg = ANIM_NONE;
    endFunction = nullptr;
}

// A second call does nothing. The targets are brought to their end values first, and from then on
// every setup throws. When called from an end callback, removed_ also makes finish() stop the rest
// of that play_loop() step.
void AnimHelperManager::remove() {
    if (removed_) return;
    moveAllStop();
    posAnimHelper.remove();
    sizeAnimHelper.remove();
    rotationAnimHelper.remove();
    alphaAnimHelper.remove();
    endFunction = nullptr;
    easingConsecutives.clear();
    easingConsecutives.shrink_to_fit();
    removed_ = true;
}

// Holds only until the next setup on a channel, which puts the target's name there again.
void AnimHelperManager::setTraceName(const std::string& name) {
    _traceName = name;
    for (AnimHelper* ch : {&posAnimHelper, &sizeAnimHelper, &rotationAnimHelper, &alphaAnimHelper})
        ch->setTraceName(name);
}

void AnimHelperManager::setTraceOutPutFlg(bool flag) {
    _traceOutPutFlg = flag;
    for (AnimHelper* ch : {&posAnimHelper, &sizeAnimHelper, &rotationAnimHelper, &alphaAnimHelper}) {
        if (flag) {
            ch->logDisp();
        } else {
            ch->logHide();
        }
    }
}

} // namespace game
