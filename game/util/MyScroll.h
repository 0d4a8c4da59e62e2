#pragma once
// Vertical drag scrolling of a tall content container inside its mask: the content follows the
// finger once it moved more than 10 whole pixels, glides on with 8 % less speed per frame after
// release, springs back when pulled past either end, hides rows far outside the view and can
// drive a scroll thumb.
//
// The scroller has no clock: its owner calls play_loop() once per frame tick and _remove()
// when done. Pointer subscriptions hold the scroller weakly, so a scroller that is dropped
// without _remove() only leaves listeners that do nothing; _remove() takes them off.
//
// Make it with create(): the subscriptions need the shared owner.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Event.h"

namespace game {

class DepthManager;
class DummySprite;

class MyScroll : public std::enable_shared_from_this<MyScroll> {
protected:
    struct Key {
        explicit Key() = default;
    };

public:
    // Subscribes the container, its scene and the stage, then measures (checkMySize).
    static std::shared_ptr<MyScroll> create(std::shared_ptr<rt::Container> target);

    MyScroll(Key, std::shared_ptr<rt::Container> target);
    virtual ~MyScroll();
    MyScroll(const MyScroll&) = delete;
    MyScroll& operator=(const MyScroll&) = delete;

    // True while the glide or the last drag step is above 5 pixels.
    virtual bool isMoving() const;
    // One frame: glide, spring, culling, thumb. Nothing while not started.
    virtual void play_loop();
    // Re-measures the hit rectangle and the limits; call after the content changed.
    virtual void checkMySize();

    void _start() { startFlg = true; }
    void _stop() { startFlg = false; }

    // (y - MIN_Y) / DISTANCE clamped to 0..1: 1 shows the top, 0 the end. With no scroll range
    // the content is wholly in view, so its top is shown: 1.
    double getNowPercent() const;
    // Places the content at that fraction of its range (not clamped) and moves the thumb. With
    // no range it goes back to MIN_Y, where it rests; the thumb stays.
    void OrderDepth(double fraction);
    void movementReset();

    // Attaches a thumb on its track; the buttons are wired only when both are given.
    void toUseDepthMeter(std::shared_ptr<rt::Container> bar, std::shared_ptr<rt::Container> area,
                         std::shared_ptr<rt::Container> upBtn = nullptr, std::shared_ptr<rt::Container> downBtn = nullptr);
    void toEjectDepthMeter();
    const std::shared_ptr<DepthManager>& depthManager() const { return depthManager_; }

    // Lets further objects (an overlay above the list) drag the list like the container does.
    void addRegistHandler(std::shared_ptr<rt::Node> handler);

    // Pointer handlers; a null event stands for a call made by code.
    virtual void _tapDown(const rt::Event* e);
    virtual void _move(const rt::Event& e);
    virtual void _noTouch(const rt::Event* e);
    virtual void _mouseLeave(const rt::Event& e);

    // Ends the scroller: removes the hit rectangle and the thumb and every subscription.
    virtual void _remove();

    bool startFlg = false;
    double MIN_HIT_SIZE = 0;
    bool isMinimum = false;
    // Stage position and app time (ms) of the last press.
    double mX = 0, mY = 0, down = 0, downT = 0;

    // Read-only views of the motion state.
    double minY() const { return MIN_Y; }
    double maxY() const { return MAX_Y; }
    double distance() const { return DISTANCE; }
    double viewAreaMinY() const { return VIEW_AREA_MIN_Y; }
    double viewAreaMaxY() const { return VIEW_AREA_MAX_Y; }
    double movement() const { return movementY; }
    double loopMovement() const { return loopMovementY; }
    int zeroState() const { return zeroFlg; }
    int pointerState() const { return mouseDownFlg; }
    const std::shared_ptr<rt::Container>& target() const { return TargetContainer; }
    std::shared_ptr<rt::Node> scene() const { return scene_.lock(); }

protected:
    // Second step of creation, once the shared owner exists (virtual calls work here).
    void init();
    virtual void _visibleCheck();
    // The container's own four pointer subscriptions (the pager switches them).
    void subscribeTarget();
    void unsubscribeTarget();
    bool targetSubscribed() const { return !targetIds_.empty(); }
    // Draws the hit rectangle over the content (step 1 of measuring); the content's box in its
    // own space.
    rt::Rect drawHitArea();
    void syncThumb(double fraction);

    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

    std::shared_ptr<rt::Container> TargetContainer;
    std::shared_ptr<DummySprite> tgHitArea;
    double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
    double VIEW_AREA_MIN_Y = kUnset, VIEW_AREA_MAX_Y = kUnset;
    int mouseDownFlg = 0;
    double click_Y = 0, def_click_Y = 0;
    double movementY = 0, loopMovementY = 0;
    int zeroFlg = 0;
    double TargetMementoY = 0;

private:
    struct Subscription {
        std::weak_ptr<rt::Node> node;
        std::vector<std::uint64_t> ids;
    };
    std::vector<std::uint64_t> subscribePointer(rt::Node& node);
    static void unsubscribe(Subscription& s);

    std::vector<std::uint64_t> targetIds_;
    std::vector<std::weak_ptr<rt::Node>> containsMcs; // the container's child clips, for culling
    std::vector<Subscription> handlers;
    Subscription sceneSub_, stageSub_;
    std::weak_ptr<rt::Node> scene_;
    std::shared_ptr<DepthManager> depthManager_;
};

} // namespace game
