/*
 * Follows the press state of one display object and turns its pointer events into callbacks. The
 * setters store callbacks and hook just the events they need; the listeners reach the handlers
 * through a weak reference. A press sets pressed, changes lightness or frame and may start a move
 * poll on the ticker. Release, leaving or downCancel() clears pressed, and unless the registration
 * is up-only, a release that finds pressed at 0 calls nothing. Down, up, out and over callbacks go
 * through defer(), while the move callback runs straight from the tick.
 */
#include "game/shell/MyClick.h"

#include <cmath>
#include <utility>

#include "game/util/Lightness.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {
std::int32_t pixel(double v) { return rt::toInt32(v); }
} // namespace

MyClick::MyClick(const std::shared_ptr<rt::Node>& object, bool neverTint) : meido_change_ng(neverTint), obj(object) {}

MyClick::~MyClick() { unhook(); }

bool MyClick::isObject(const rt::Node* node) const {
    const auto o = obj.lock();
    return o && o.get() == node;
}

void MyClick::hook(rt::EventType type, std::uint64_t& id) {
    // A nonzero id means the event is hooked already, so setDownUp() followed by setMove() shares
    // one PointerDown listener. weak_from_this() below needs this object to be owned by a
    // shared_ptr; without one the listener would do nothing.
    if (id != 0) return;
    const auto o = obj.lock();
    if (!o) return;
    std::weak_ptr<MyClick> weak = weak_from_this();
    id = o->addListener(type, [weak, type](rt::Event& e) {
        const auto self = weak.lock();
        if (!self) return;
        switch (type) {
        case rt::EventType::PointerDown: self->onDown(e); break;
        case rt::EventType::PointerUp: self->onUp(e); break;
        case rt::EventType::PointerOut: self->onOut(e); break;
        case rt::EventType::PointerOver: self->onOver(e); break;
        default: break;
        }
    });
}

bool MyClick::setDownUp(Callback down, Callback up, bool callDown) {
    if (downCb || upCb) return false;
    downCb = std::move(down);
    upCb = std::move(up);
    // Without callDown a down callback is stored but not called; the press still darkens and arms
    // the release.
    if (callDown) downCallbackSwitch = 1;
    hook(rt::EventType::PointerDown, downHook);
    hook(rt::EventType::PointerUp, upHook);
    hook(rt::EventType::PointerOut, outHook);
    return true;
}

bool MyClick::setUpOnly(Callback up) {
    if (upCb) return false;
    upCb = std::move(up);
    upOnly = true;
    hook(rt::EventType::PointerUp, upHook);
    return true;
}

bool MyClick::setMove(Callback move) {
    if (moveCb) return false;
    moveCb = std::move(move);
    // A drag registration stops changing lightness, for its other callbacks too; unhook() does not
    // reset this.
    meido_change_ng = true;
    hook(rt::EventType::PointerDown, downHook);
    hook(rt::EventType::PointerUp, upHook);
    hook(rt::EventType::PointerOut, outHook);
    return true;
}

bool MyClick::setOut(Callback out) {
    if (outCb) return false;
    outCb = std::move(out);
    hook(rt::EventType::PointerOut, outHook);
    return true;
}

bool MyClick::setOver(Callback over) {
    if (overCb) return false;
    overCb = std::move(over);
    hook(rt::EventType::PointerOver, overHook);
    return true;
}

void MyClick::useFrameSwitching() {
    frameSwitching = 1;
    showFrame(1);
}

void MyClick::unhook() {
    stopMovePoll();
    if (const auto o = obj.lock()) {
        for (auto* id : {&downHook, &upHook, &outHook, &overHook}) {
            if (*id != 0) o->removeListener(*id);
        }
    }
    downHook = upHook = outHook = overHook = 0;
    downCb = upCb = moveCb = outCb = overCb = nullptr;
    upOnly = false;
    downCallbackSwitch = 0;
    frameSwitching = 0;
    pressEvent.reset();
}

void MyClick::stopMovePoll() {
    if (!poll) return;
    // The runtime may already be gone when the destructor gets here, hence currentOrNull().
    if (auto* runtime = rt::Runtime::currentOrNull()) runtime->ticker().removeTickListener(*poll);
    poll.reset();
}

bool MyClick::downCancel() {
    if (pressed == 0) return false;
    pressed = 0;
    stopMovePoll();
    applyMeido(defMeido);
    if (frameSwitching == 1) showFrame(1);
    return true;
}

void MyClick::setDefaultMeido(double lightness) {
    defMeido = lightness;
    applyMeido(defMeido);
}

void MyClick::applyMeido(double l) {
    const auto o = obj.lock();
    if (!o || meido_change_ng) return;
    applyLightness(*o, l);
}

void MyClick::showFrame(int frame) {
    if (auto* clip = dynamic_cast<rt::Clip*>(obj.lock().get())) clip->stopAt(frame);
}

void MyClick::defer(const Callback& callback, const rt::Event& e) {
    if (!callback) return;
    const auto o = obj.lock();
    if (!o) return;
    // The waiting copy owns none of the nodes it names.
    auto event = std::make_shared<rt::Event>(e);
    const std::weak_ptr<rt::Node> target = e.target, related = e.relatedTarget, weakObj = o;
    event->target.reset();
    event->relatedTarget.reset();
    // The callback is captured by value, so a call already waiting still runs after unhook(); the
    // death of the object stops it.
    rt::Runtime::current().ticker().callLater(1, std::weak_ptr<const void>(o), [callback, event, target, related, weakObj] {
        const auto alive = weakObj.lock(); // keeps currentTarget valid during the call
        if (!alive) return;
        event->target = target.lock();
        event->relatedTarget = related.lock();
        event->currentTarget = alive.get();
        callback(*event);
        // Dropping the nodes again keeps the stored event from holding them after the call.
        event->target.reset();
        event->relatedTarget.reset();
    });
}

void MyClick::onDown(rt::Event& e) {
    if (!clickFlg) return;
    if (moveCb) {
        // A second press without a release reuses the running poll and just replaces the press
        // data below.
        if (!poll) {
            std::weak_ptr<MyClick> weak = weak_from_this();
            poll = rt::Runtime::current().ticker().addTickListener(weak, [weak] {
                if (const auto self = weak.lock()) self->movePoll();
            });
        }
        pressEvent = e;
        pressTarget = e.target;
        pressEvent->target.reset();
        pressEvent->relatedTarget.reset();
        pressX = pixel(e.stagePos.x);
        pressY = pixel(e.stagePos.y);
    }
    pressed = 1;
    applyMeido(meido);
    if (frameSwitching == 1) showFrame(2);
    if (downCallbackSwitch == 1) defer(downCb, e);
}

void MyClick::onUp(rt::Event& e) {
    if (upOnly) {
        defer(upCb, e);
        return;
    }
    stopMovePoll();
    if (pressed == 0) return;
    pressed = 0;
    applyMeido(defMeido);
    if (frameSwitching == 1) showFrame(1);
    // clickFlg is read again at release: switched off during the hold, it lets the look be
    // restored but suppresses the callback.
    if (upCb && clickFlg) defer(upCb, e);
}

void MyClick::onOut(rt::Event& e) {
    stopMovePoll();
    if (pressed == 0) return;
    pressed = 0;
    // An out callback therefore needs a down or up callback on the same registration; setOut()
    // alone does not even hook PointerDown.
    if (!downCb && !upCb) return;
    applyMeido(defMeido);
    if (outCb) defer(outCb, e);
}

void MyClick::onOver(rt::Event& e) {
    if (overCb) defer(overCb, e);
}

void MyClick::movePoll() {
    const auto o = obj.lock();
    if (!o || pressed == 0 || !moveCb || !pressEvent) return;
    const rt::Stage* stage = o->stage();
    if (!stage) return;
    const rt::Vec2 p = stage->pointer();
    // The comparison is with the press point, not the last position: once 5 pixels away, a resting
    // pointer still triggers the callback on each tick, and moving back to the press pixel
    // silences it.
    if (pixel(p.x) == pressX && pixel(p.y) == pressY) return;
    pressEvent->stagePos = p;
    // The callback may unhook this registration: keep what it runs with.
    const Callback cb = moveCb;
    // A fresh copy carries the strong node references for this call, so pressEvent stays free of
    // them.
    rt::Event event = *pressEvent;
    event.target = pressTarget.lock();
    event.currentTarget = o.get();
    cb(event);
}

} // namespace game
