#pragma once
// One object's registration in the click manager: its pointer hooks, its press lightness, its
// keys and up to five callbacks. The object is held weakly: a registration never keeps a
// display object alive, and does nothing once the object is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/display/Event.h"
#include "runtime/loop/Ticker.h"

namespace rt {
class Node;
}

namespace game {

class MyClick : public std::enable_shared_from_this<MyClick> {
public:
    using Callback = std::function<void(rt::Event&)>;

    MyClick(const std::shared_ptr<rt::Node>& obj, bool neverTint);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    std::shared_ptr<rt::Node> object() const { return obj.lock(); }
    bool isObject(const rt::Node* node) const;

    // Each setter leaves an existing callback alone (the first one wins); false when ignored.
    bool setDownUp(Callback down, Callback up, bool callDown);
    bool setUpOnly(Callback up);
    bool setMove(Callback move);
    bool setOut(Callback out);
    bool setOver(Callback over);
    void useFrameSwitching();

    // Drops callbacks, pointer hooks and the move poll; keys and lightness stay.
    void unhook();
    void stopMovePoll();
    // Released without any callback; false when it was not held.
    bool downCancel();
    // The press lightness or, released, the released lightness.
    void applyMeido(double lightness);
    void setDefaultMeido(double lightness);

    std::int32_t key = 0;
    std::int32_t key_sub = 0;
    double meido = 0;
    double defMeido = 0;
    bool clickFlg = true;
    int pressed = 0;
    bool meido_change_ng = false;

private:
    void hook(rt::EventType type, std::uint64_t& id);
    void onDown(rt::Event& e);
    void onUp(rt::Event& e);
    void onOut(rt::Event& e);
    void onOver(rt::Event& e);
    void movePoll();
    // Runs the callback with a copy of the event on a one-shot 1 ms timer, outside the input
    // event, and only while the object lives.
    void defer(const Callback& callback, const rt::Event& e);
    void showFrame(int frame);

    std::weak_ptr<rt::Node> obj;
    Callback downCb, upCb, moveCb, outCb, overCb;
    bool upOnly = false;
    int downCallbackSwitch = 0;
    int frameSwitching = 0;
    std::optional<rt::Event> pressEvent; // owns no node: its target is kept weakly beside it
    std::weak_ptr<rt::Node> pressTarget;
    std::int32_t pressX = 0, pressY = 0;
    std::optional<rt::ListenerId> poll;
    std::uint64_t downHook = 0, upHook = 0, outHook = 0, overHook = 0;
};

} // namespace game
