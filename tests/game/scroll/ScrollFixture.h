#pragma once
// A list on the stage: a holder with a 640 x 400 view mask at stage y 100 and a content clip
// of ten 100-pixel rows, stepped once per tick like a list tab steps its scroller.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/util/MyScroll.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "support/RuntimeFixture.h"

namespace game::test {

inline std::shared_ptr<rt::Container> box(double x, double y, double w, double h) {
    auto n = rt::make<rt::Container>();
    n->setPosition(x, y);
    n->graphics().beginFill(0x808080);
    n->graphics().drawRect(0, 0, w, h);
    n->graphics().endFill();
    return n;
}

inline std::shared_ptr<rt::Clip> row(double y, double h = 100) {
    auto r = rt::make<rt::Clip>();
    r->setY(y);
    r->graphics().beginFill(0x3060C0);
    r->graphics().drawRect(0, 0, 600, h - 4);
    r->graphics().endFill();
    // Full height through a transparent strip, so that row height is the pitch.
    r->graphics().beginFill(0xFFFFFF, 0);
    r->graphics().drawRect(0, h - 4, 600, 4);
    r->graphics().endFill();
    return r;
}

class ScrollFixture : public rt::test::RuntimeFixture {
protected:
    static constexpr double kViewTop = 100, kViewHeight = 400;

    ScrollFixture() {
        holder = rt::make<rt::Container>();
        stage().addChild(holder);
        list = rt::make<rt::Clip>();
        list->setY(kViewTop);
        for (int i = 0; i < 10; ++i) {
            rows.push_back(row(i * 100.0));
            list->addChild(rows.back());
        }
        holder->addChild(list);
        mask = box(0, kViewTop, 640, kViewHeight);
        holder->addChild(mask);
        list->setMask(mask);
    }

    // Makes the scroller, starts it and steps it on every tick.
    std::shared_ptr<MyScroll> makeScroll() {
        auto s = MyScroll::create(list);
        s->_start();
        const std::weak_ptr<MyScroll> weak = s;
        rt().ticker().addTickListener(s, [weak] {
            if (const auto locked = weak.lock()) locked->play_loop();
        });
        return s;
    }

    // A press, moves through the given ys at x 320, then a release at the last point.
    void drag(double fromY, const std::vector<double>& ys, bool release = true) {
        input.pointerMove({320, fromY});
        input.pointerDown({320, fromY});
        for (const double y : ys) input.pointerMove({320, y});
        if (release) input.pointerUp({320, ys.empty() ? fromY : ys.back()});
    }

    rt::InputDispatcher input{stage()};
    std::shared_ptr<rt::Container> holder;
    std::shared_ptr<rt::Clip> list;
    std::shared_ptr<rt::Container> mask;
    std::vector<std::shared_ptr<rt::Clip>> rows;
};

} // namespace game::test
