#pragma once
// Moves, turns, resizes and fades display objects one step per frame tick. Four channels
// (position, size, rotation, alpha) let up to four tweens run at once; the manager decides each
// step's update, the ends, where an end leaves the object and when the one end callback runs.
// The owner makes one manager per group of objects, starts tweens, calls play_loop once per
// frame tick, polls isMove and calls remove when done. Targets are watched, never owned: a
// target that is destroyed ends its tween silently.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/util/AnimHelper.h"
#include "game/util/AnimHost.h"
#include "runtime/display/Node.h"

namespace game {

class AnimHelperManager {
public:
    using Callback = std::function<void()>;
    using NodePtr = std::shared_ptr<rt::Node>;

    static constexpr std::int32_t ANIM_NONE = 0;
    static constexpr std::int32_t ANIM_MOVE_EASING = 1;
    static constexpr std::int32_t ANIM_MOVE_RIDGE_EASING = 2;
    static constexpr std::int32_t ANIM_MOVE_GRAVITY = 3;
    static constexpr std::int32_t ANIM_MOVE_RIDGE_BOUNCE = 4;
    static constexpr std::int32_t ANIM_MOVE_GRADUALLY = 5;
    static constexpr std::int32_t ANIM_EASING_CONSECUTIVE = 6;
    static constexpr std::int32_t ANIM_ROTATION_NORMAL = 100;
    static constexpr std::int32_t ANIM_SCALING_EASING = 200;
    static constexpr std::int32_t ANIM_SCALING_GRAVITY = 201;
    static constexpr std::int32_t ANIM_SCALING_GRADUALLY = 202;
    static constexpr std::int32_t ANIM_ALPHA_NORMAL = 300;

    // Columns of a point of the multi-point tween.
    static constexpr std::size_t CONSECUTIVE_X = 0;
    static constexpr std::size_t CONSECUTIVE_Y = 1;
    static constexpr std::size_t CONSECUTIVE_SIZE_W = 2;
    static constexpr std::size_t CONSECUTIVE_SIZE_H = 3;
    static constexpr std::size_t CONSECUTIVE_ALPHA = 4;
    static constexpr std::size_t CONSECUTIVE_ACCEL = 5; // easing toward this point
    static constexpr std::size_t CONSECUTIVE_DELAY = 6; // seconds of pause before that leg
    static constexpr std::size_t CONSECUTIVE_COLUMNS = 7;
    static constexpr std::size_t CONSECUTIVE_MAX = 100; // room for CONSECUTIVE_MAX + 1 points

    explicit AnimHelperManager(AnimHost host = {});
    ~AnimHelperManager();
    AnimHelperManager(const AnimHelperManager&) = delete;
    AnimHelperManager& operator=(const AnimHelperManager&) = delete;

    // --- setups: each reads the target's current value as the start and replaces whatever
    // its channel was doing, without a callback. A null target throws std::invalid_argument;
    // any setup after remove throws std::logic_error.
    void setMoveEasing(const NodePtr& target, double endX, double endY, double acceleration = 0.8);
    void setMoveRidgeEasing(const NodePtr& target, double endX, double endY, double acceleration = 0.8);
    // Start equal to end: nothing moves, and the stored end callback is dropped.
    void setMoveGravity(const NodePtr& target, double endX, double endY, const std::string& seStrTag = "",
                        double speed = 5);
    void setMoveRidgeGravityY(const NodePtr& target, double endY, double speedX, double speedY = -50,
                              const std::string& seStrTag = "");
    void setMoveGradually(const NodePtr& target, double endX, double endY, double moveFrame = 24);
    // Points of up to seven numbers in the column order above (missing values count as 0; a
    // missing or 0 acceleration takes 0.8 on the first point, the previous one's later). The
    // target jumps to point 0 and eases through the others. Fewer than 2 or more than
    // CONSECUTIVE_MAX + 1 points throw std::invalid_argument, touching nothing.
    void setMoveEasingConsecutive(const NodePtr& target, const std::vector<std::vector<double>>& points);
    void setRotationGradually(const NodePtr& target, double rotationPlus, double moveSeconds = 0.5);
    void setScalingEasing(const NodePtr& target, double endW, double endH, double acceleration = 0.8);
    void setScalingGravity(const NodePtr& target, double endW, double endH, const std::string& seStrTag = "",
                           double speed = 5);
    void setScalingGradually(const NodePtr& target, double endW, double endH, double moveFrame = 24);
    void setAlphaEasing(const NodePtr& target, double endAlpha, double acceleration = 0.8);

    [[deprecated("use setMoveEasing")]] void moveSet(const NodePtr& target, double endX, double endY,
                                                     double acceleration = 0.8);
    [[deprecated("use setMoveGravity")]] void moveSetGravity(const NodePtr& target, double endX, double endY,
                                                             const std::string& seStrTag = "", double speed = 5);
    [[deprecated("use setMoveGradually")]] void moveSetGradually(const NodePtr& target, double endX, double endY,
                                                                 double moveFrame = 1);
    [[deprecated("use setRotationGradually")]] void rotationGraduallySet(const NodePtr& target, double rotationPlus,
                                                                        double moveSeconds = 0.5);

    // --- running ------------------------------------------------------------------------
    // One frame step. The end callback runs here, once, when the first running tween ends.
    void play_loop();
    // The next integer part of (fps x seconds) steps move nothing; replaces a pending pause.
    // Set while idle, it waits for the next setup without counting.
    void setDelaySeconds(double delaySeconds);
    void setEndCallBack(Callback callback);
    // Every running tween jumps to its end; the end callback is dropped, a pause is kept.
    void moveAllStop();
    // moveAllStop, then the manager lets go of everything. Not used afterwards.
    void remove();

    void setTraceName(const std::string& name);
    void setTraceOutPutFlg(bool flag);

    // --- state --------------------------------------------------------------------------
    std::int32_t moveAnimFlg() const { return _moveAnimFlg; }
    std::int32_t rotationAnimFlg() const { return _rotationAnimFlg; }
    std::int32_t scalingAnimFlg() const { return _scalingAnimFlg; }
    std::int32_t alphaAnimFlg() const { return _alphaAnimFlg; }
    bool isMove() const;
    double oldPosX() const { return posAnimHelper.oldValueX(); }
    double oldPointY() const { return posAnimHelper.oldValueY(); }
    std::int32_t easingConsecutivesCnt() const { return _easingConsecutivesCnt; }
    std::int32_t easingConsecutivesTimes() const { return _easingConsecutivesTimes; }
    std::int32_t getDelayTime() const { return delayTime; }
    const std::string& seStrTag() const { return _seStrTag; }
    const std::string& traceName() const { return _traceName; }
    bool traceOutPutFlg() const { return _traceOutPutFlg; }

    const AnimHelper& positionChannel() const { return posAnimHelper; }
    const AnimHelper& sizeChannel() const { return sizeAnimHelper; }
    const AnimHelper& rotationChannel() const { return rotationAnimHelper; }
    const AnimHelper& alphaChannel() const { return alphaAnimHelper; }

private:
    using Row = std::array<double, CONSECUTIVE_COLUMNS>;

    void checkUsable(const char* operation, const NodePtr& target) const;
    void loadEasing(AnimHelper& channel, const NodePtr& target, double startX, double startY, double endX,
                    double endY, double acceleration);
    // Loads a gravity fall; false when start equals end and the channel stopped at once.
    bool loadGravity(AnimHelper& channel, std::int32_t& kind, const NodePtr& target, double startX, double startY,
                     double endX, double endY, const std::string& seStrTag, double speed);
    void loadGradually(AnimHelper& channel, const NodePtr& target, double startX, double startY, double endX,
                       double endY, double moveFrame);
    void loadConsecutiveLeg(const NodePtr& target, std::size_t index);
    static void release(AnimHelper& channel);

    // Step routines; each returns false once the manager must not be touched again.
    bool stepMove();
    bool stepRotation();
    bool stepScaling();
    bool stepAlpha();
    bool stepEased(AnimHelper& channel, std::int32_t& kind, bool size, bool ridge);
    bool stepGravity(AnimHelper& channel, std::int32_t& kind, bool size);
    bool stepGradually(AnimHelper& channel, std::int32_t& kind, bool size);
    bool stepRidgeBounce();
    bool stepConsecutive();
    // Runs and clears the end callback; false when the callback destroyed or removed the manager.
    bool finish();

    AnimHost host;
    AnimHelper posAnimHelper;
    AnimHelper sizeAnimHelper;
    AnimHelper rotationAnimHelper;
    AnimHelper alphaAnimHelper;
    std::int32_t _moveAnimFlg = ANIM_NONE;
    std::int32_t _rotationAnimFlg = ANIM_NONE;
    std::int32_t _scalingAnimFlg = ANIM_NONE;
    std::int32_t _alphaAnimFlg = ANIM_NONE;
    std::int32_t delayTime = 0;
    Callback endFunction;
    std::string _seStrTag;
    std::string _traceName;
    bool _traceOutPutFlg = true;
    std::vector<Row> easingConsecutives; // made by the first multi-point setup, then reused
    std::int32_t _easingConsecutivesCnt = 0;
    std::int32_t _easingConsecutivesTimes = 0;
    bool removed_ = false;
    // Copied by a step so it can tell when an end callback destroyed the manager.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
