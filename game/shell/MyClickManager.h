#pragma once
// Turns raw pointer events on display objects into the game's tap callbacks: one registration
// per object (found by identity), press darkening, integer keys shared by many buttons, drag
// polling while held. Callbacks never run inside the input event: each is handed over from a
// one-shot 1 ms timer, with a copy of its event.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/shell/MyClick.h"

namespace rt {
class Node;
}

namespace game {

class MyClickManager {
public:
    using Callback = MyClick::Callback;
    using NodePtr = std::shared_ptr<rt::Node>;

    explicit MyClickManager(double commonDownMeido = 0) : commonDownMeido(commonDownMeido) {}

    // Click: the release of a press that began and ended on the object.
    void addEventListener(const NodePtr& obj, Callback callback);
    // Click that also shows frame 2 while pressed and frame 1 otherwise.
    void addEventListener2(const NodePtr& obj, Callback callback);
    void addEventListenerDown(const NodePtr& obj, Callback callback);
    void addEventListenerDownUp(const NodePtr& obj, Callback down, Callback up);
    // Every release over the object, pressed there or not; no darkening.
    void addEventListenerUP(const NodePtr& obj, Callback callback);
    // Every frame while held and the pointer is away from the press point; never tinted.
    void addEventListenerMove(const NodePtr& obj, Callback callback);
    // The pointer left the object while it was held.
    void addEventListenerOut(const NodePtr& obj, Callback callback);
    void addEventListenerOver(const NodePtr& obj, Callback callback);

    void setKey(const NodePtr& obj, std::int32_t key);
    void setKeySUB(const NodePtr& obj, std::int32_t key);
    // The key of the registration of the event's target; 0 without one.
    std::int32_t getKey(const rt::Event& e) const;
    std::int32_t getKeySUB(const rt::Event& e) const;

    void setDownMeido(const NodePtr& obj, double meido);
    void setDefaultMeido(const NodePtr& obj, double meido);
    void setClickFlg(const NodePtr& obj, bool flag);
    std::optional<bool> getClickFlg(const NodePtr& obj) const;

    void removeEventListener(const NodePtr& obj);
    // Unhooks the target's own registration (kept, with its keys) and removes every
    // registration of an object inside the target's subtree.
    void removeEventListenerAll(const NodePtr& target);
    void moveTimerStopAll();

    bool downCancel(const NodePtr& obj);
    bool is_down(const NodePtr& obj) const;
    std::shared_ptr<rt::Node> searchUpErrorMC() const;
    bool hitCheck(const NodePtr& obj) const;
    void searchDownMC() {}

    std::size_t registrationCount() const { return myClickArr.size(); }

    double commonDownMeido;

private:
    std::shared_ptr<MyClick> find(const rt::Node* obj) const;
    std::shared_ptr<MyClick> findOrAdd(const NodePtr& obj);
    void pruneDead();

    std::vector<std::shared_ptr<MyClick>> myClickArr;
};

} // namespace game
