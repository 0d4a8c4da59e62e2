#pragma once
// The scroll thumb of a MyScroll: a thumb that slides on its track (registration point at its
// vertical centre), dragged through the track, and optional up and down buttons that move the
// list by 5 % of its range.
//
// Drags and taps come through the click manager of the root object; without a root the thumb
// keeps a click manager of its own, so a list works the same in a tool or a test.
#include <memory>

#include "runtime/display/Container.h"
#include "runtime/display/Event.h"

namespace game {

class MyClickManager;
class MyScroll;

class DepthManager : public std::enable_shared_from_this<DepthManager> {
    struct Key {
        explicit Key() = default;
    };

public:
    // Measures the track in its parent's space and the thumb's range; switches the thumb's
    // input off so presses reach the track beneath it; registers the track's drag.
    static std::shared_ptr<DepthManager> create(std::weak_ptr<MyScroll> monitor, std::shared_ptr<rt::Container> bar,
                                                std::shared_ptr<rt::Container> area);
    DepthManager(Key, std::weak_ptr<MyScroll> monitor, std::shared_ptr<rt::Container> bar,
                 std::shared_ptr<rt::Container> area);

    void addUpDownBtn(std::shared_ptr<rt::Container> upBtn, std::shared_ptr<rt::Container> downBtn);
    void _scrollUp(const rt::Event& e);
    void _scrollDown(const rt::Event& e);
    void _barMove(const rt::Event& e);
    // Moves the thumb to a fraction of its range (1 top, 0 bottom); a repeat of the last
    // fraction does nothing. A fraction that is not finite (a list with no range) leaves the
    // thumb where it is.
    void synchroDepth(double fraction);
    void checkLimit();
    void _remove();

    double minY() const { return MIN_Y; }
    double maxY() const { return MAX_Y; }
    double distance() const { return DISTANCE; }
    double memento() const { return memento_; }

private:
    void init();
    void scrollBy(double step);

    std::shared_ptr<rt::Container> myBar;
    std::shared_ptr<rt::Container> depthEventArea;
    std::weak_ptr<MyScroll> myMonitor;
    std::shared_ptr<rt::Container> myUEbtn, mySHITAbtn;
    std::shared_ptr<MyClickManager> clicks_;
    double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
    double bar_pos_hosei = 0;
    double memento_ = 0;
};

} // namespace game
