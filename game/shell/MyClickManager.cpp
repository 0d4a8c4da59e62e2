/*
 * Keeps a list of registrations and routes each call to the one that matches the given node by
 * identity. The adding methods and the key setters create a missing registration through
 * findOrAdd(), while the other setters and the queries only look one up, and do nothing or give an
 * empty answer without it. Entries hold their objects weakly, so dead ones stay in the list until
 * the next addition or subtree removal clears them out.
 */
#include "game/shell/MyClickManager.h"

#include <algorithm>
#include <utility>

#include "game/shell/IFScene.h"
#include "game/shell/Main.h"
#include "runtime/display/Container.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace game {

namespace {
// The root and the scenes are never tinted.
bool neverTinted(const rt::Node& obj) {
    // With no Main instance the first test compares with null and is false, which leaves the scene
    // test to decide.
    return &obj == static_cast<const rt::Node*>(Main::getInstance()) || dynamic_cast<const IFScene*>(&obj);
}
} // namespace

std::shared_ptr<MyClick> MyClickManager::find(const rt::Node* obj) const {
    if (!obj) return nullptr;
    for (const auto& c : myClickArr) {
        // isObject() needs a living object, so a new node that reuses the address of a dead one
        // does not pick up the old registration.
        if (c->isObject(obj)) return c;
    }
    return nullptr;
}

void MyClickManager::pruneDead() {
    std::erase_if(myClickArr, [](const std::shared_ptr<MyClick>& c) { return !c->object(); });
}

std::shared_ptr<MyClick> MyClickManager::findOrAdd(const NodePtr& obj) {
    if (auto c = find(obj.get())) return c;
    // Pruning happens only when a registration is about to be added, so lookups leave the list
    // untouched.
    pruneDead();
    auto c = std::make_shared<MyClick>(obj, neverTinted(*obj));
    myClickArr.push_back(c);
    return c;
}

void MyClickManager::addEventListener(const NodePtr& obj, Callback callback) {
    if (!obj) return;
    auto c = findOrAdd(obj);
    c->setDownUp(nullptr, std::move(callback), false);
    // The lightness is copied from commonDownMeido, so changing that later does not reach this
    // registration. It is set even when setDownUp() refused the callback.
    c->meido = commonDownMeido;
}

void MyClickManager::addEventListener2(const NodePtr& obj, Callback callback) {
    if (!obj) return;
    auto c = findOrAdd(obj);
    // Frames switch only if this callback was accepted; an object that already had a down or up
    // callback keeps its look.
    if (c->setDownUp(nullptr, std::move(callback), false)) c->useFrameSwitching();
    c->meido = commonDownMeido;
}

void MyClickManager::addEventListenerDown(const NodePtr& obj, Callback callback) {
    if (!obj) return;
    auto c = findOrAdd(obj);
    c->setDownUp(std::move(callback), nullptr, true);
    c->meido = commonDownMeido;
}

void MyClickManager::addEventListenerDownUp(const NodePtr& obj, Callback down, Callback up) {
    if (!obj) return;
    auto c = findOrAdd(obj);
    c->setDownUp(std::move(down), std::move(up), true);
    c->meido = commonDownMeido;
}

void MyClickManager::addEventListenerUP(const NodePtr& obj, Callback callback) {
    if (obj) findOrAdd(obj)->setUpOnly(std::move(callback));
}

void MyClickManager::addEventListenerMove(const NodePtr& obj, Callback callback) {
    if (obj) findOrAdd(obj)->setMove(std::move(callback));
}

void MyClickManager::addEventListenerOut(const NodePtr& obj, Callback callback) {
    if (obj) findOrAdd(obj)->setOut(std::move(callback));
}

void MyClickManager::addEventListenerOver(const NodePtr& obj, Callback callback) {
    if (obj) findOrAdd(obj)->setOver(std::move(callback));
}

void MyClickManager::setKey(const NodePtr& obj, std::int32_t key) {
    // A key may be set before any callback: the new registration has no hooks yet, and the adding
    // methods find it again.
    if (obj) findOrAdd(obj)->key = key;
}

void MyClickManager::setKeySUB(const NodePtr& obj, std::int32_t key) {
    if (obj) findOrAdd(obj)->key_sub = key;
}

std::int32_t MyClickManager::getKey(const rt::Event& e) const {
    // Only the exact target is looked up: an event whose target is an unregistered child of the
    // registered object gives 0.
    const auto c = find(e.target.get());
    return c ? c->key : 0;
}

std::int32_t MyClickManager::getKeySUB(const rt::Event& e) const {
    const auto c = find(e.target.get());
    return c ? c->key_sub : 0;
}

void MyClickManager::setDownMeido(const NodePtr& obj, double meido) {
    // find() accepts null, so a null or unregistered object is ignored.
    if (const auto c = find(obj.get())) c->meido = meido;
}

void MyClickManager::setDefaultMeido(const NodePtr& obj, double meido) {
    if (const auto c = find(obj.get())) c->setDefaultMeido(meido);
}

void MyClickManager::setClickFlg(const NodePtr& obj, bool flag) {
    if (const auto c = find(obj.get())) c->clickFlg = flag;
}

std::optional<bool> MyClickManager::getClickFlg(const NodePtr& obj) const {
    if (const auto c = find(obj.get())) return c->clickFlg;
    return std::nullopt;
}

void MyClickManager::removeEventListener(const NodePtr& obj) {
    const auto it = std::find_if(myClickArr.begin(), myClickArr.end(),
                                 [&](const std::shared_ptr<MyClick>& c) { return c->isObject(obj.get()); });
    if (it == myClickArr.end()) return;
    (*it)->unhook();
    // unhook() has run first because another shared_ptr could keep the registration alive after
    // the erase.
    myClickArr.erase(it);
}

void MyClickManager::removeEventListenerAll(const NodePtr& target) {
    if (!target) return;
    if (const auto own = find(target.get())) own->unhook();
    std::vector<std::shared_ptr<MyClick>> keep;
    keep.reserve(myClickArr.size());
    for (auto& c : myClickArr) {
        const auto o = c->object();
        bool inside = false;
        // The target itself is left out because its entry is kept; the walk over the parents finds
        // descendants at any depth.
        if (o && o != target) {
            for (const rt::Node* p = o->parent(); p; p = p->parent()) {
                if (p == target.get()) {
                    inside = true;
                    break;
                }
            }
        }
        if (!o || inside) {
            c->unhook();
        } else {
            // Moved-out slots are null until the assignment after the loop, so myClickArr must not
            // be searched in between.
            keep.push_back(std::move(c));
        }
    }
    myClickArr = std::move(keep);
}

void MyClickManager::moveTimerStopAll() {
    for (const auto& c : myClickArr) c->stopMovePoll();
}

bool MyClickManager::downCancel(const NodePtr& obj) {
    const auto c = find(obj.get());
    return c && c->downCancel();
}

bool MyClickManager::is_down(const NodePtr& obj) const {
    const auto c = find(obj.get());
    if (!c || c->pressed == 0) return false;
    const rt::Stage* stage = obj->stage();
    // find() gave a registration, so obj is not null here. A held object that the pointer has slid
    // off, or that is off the stage, answers false.
    return stage && obj->hitTestPoint(stage->pointer(), true);
}

std::shared_ptr<rt::Node> MyClickManager::searchUpErrorMC() const {
    for (const auto& c : myClickArr) {
        const auto o = c->object();
        if (!o || c->pressed == 0) continue;
        const rt::Stage* stage = o->stage();
        // A held object that is off the stage or no longer under the pointer still counts as
        // pressed; the first such one is returned.
        if (!stage || !o->hitTestPoint(stage->pointer(), true)) return o;
    }
    return nullptr;
}

// Tells whether the object is registered; no position is tested.
bool MyClickManager::hitCheck(const NodePtr& obj) const { return find(obj.get()) != nullptr; }

} // namespace game
