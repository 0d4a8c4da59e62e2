/*
 * Turns a container into a button that changes scale while pressed, then runs a callback and plays
 * a sound on release. regist lays an invisible hit area over the container, hooks its down, up and
 * out events to the click manager and keeps an Entry with the resting scale, callback and sound.
 * Events find their Entry again through the event's target. A press is either accepted, and undone
 * by the next up or out, or marked cancelled, and then that up or out is swallowed. Entries hold
 * their buttons weakly, so registering does not keep a button alive.
 */
#include "game/shell/ButtonManager.h"

#include <algorithm>
#include <utility>

#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/util/McUtil.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Timeline.h"

namespace game {

namespace {

// Measured from the last accepted press, or from registration if there was none yet.
constexpr double kRepeatGuardMs = 100;

double nowMs() { return rt::Runtime::current().clock().nowMs(); }

constexpr const char* kHitAreaPicture = "hitAreaDummyBmp";

// The library's invisible filler, shared through the picture cache when the root has one; a
// library without it still gives working buttons from one transparent pixel.
std::shared_ptr<rt::Picture> hitAreaPicture() {
    std::shared_ptr<rt::Picture> picture;
    if (const Main* m = Main::getInstance(); m && m->bitmapDataMaster) {
        picture = m->bitmapDataMaster->getGameBmp(kHitAreaPicture);
    } else if (const rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        if (const auto* library = runtime->findService<rt::SymbolSource>()) picture = library->createPicture(kHitAreaPicture);
    }
    // A picture with a zero side is refused because makeHitArea divides by both sides.
    if (picture && picture->width() > 0 && picture->height() > 0) return picture;
    return rt::Picture::create(1, 1, true, 0x00FFFFFF);
}

// An invisible picture still hits over its whole rectangle, so the filler stretched over the
// button makes its whole rectangle tappable.
std::shared_ptr<rt::Clip> makeHitArea(double x, double y, double w, double h) {
    auto area = rt::make<rt::Clip>();
    area->setName("hitArea");
    const auto filler = hitAreaPicture();
    auto picture = std::make_shared<rt::PictureNode>(filler, true);
    picture->setPosition(x, y);
    // A filler 50 wide over a button 200 wide gets a scale of 4.
    picture->setScaleX(w / filler->width());
    picture->setScaleY(h / filler->height());
    area->addChild(picture);
    return area;
}

} // namespace

// Both functions look the root up on each call instead of capturing it, so a host can be made
// before the root's managers exist and copes when they are absent.
ButtonManager::Host ButtonManager::rootHost() {
    return Host{[]() -> MyClickManager* {
                    const Main* m = Main::getInstance();
                    return m ? m->myClickManager.get() : nullptr;
                },
                [](const std::string& name) {
                    const Main* m = Main::getInstance();
                    if (m && m->soundMaster) m->soundMaster->playSE(name);
                }};
}

ButtonManager::ButtonManager(Host h) : host(std::move(h)) {}

void ButtonManager::addEventListenerDownUp(const ButtonPtr& targetMC, Callback cb, double changeScale, std::int32_t key) {
    regist(targetMC, std::move(cb), changeScale, key, Anchor::Centre);
}
void ButtonManager::addEventListenerDownStandard(const ButtonPtr& targetMC, Callback cb, double changeScale,
                                                 std::int32_t key) {
    regist(targetMC, std::move(cb), changeScale, key, Anchor::Bottom);
}
void ButtonManager::addEventListenerUpStandard(const ButtonPtr& targetMC, Callback cb, double changeScale,
                                               std::int32_t key) {
    regist(targetMC, std::move(cb), changeScale, key, Anchor::Top);
}
void ButtonManager::addEventListenerRightStandard(const ButtonPtr& targetMC, Callback cb, double changeScale,
                                                  std::int32_t key) {
    regist(targetMC, std::move(cb), changeScale, key, Anchor::Right);
}
void ButtonManager::addEventListenerLeftStandard(const ButtonPtr& targetMC, Callback cb, double changeScale,
                                                 std::int32_t key) {
    regist(targetMC, std::move(cb), changeScale, key, Anchor::Left);
}

// The anchor says where the button's origin lies in its rectangle, and so where the hit area goes.
// The scale the button has at this moment becomes its resting scale, so it should be registered at
// rest.
void ButtonManager::regist(const ButtonPtr& targetMC, Callback cb, double changeScale, std::int32_t key,
                           Anchor anchor) {
    if (!targetMC) return;
    // Measured before the hit area is added, so that the new child cannot affect the size.
    const double w = targetMC->width();
    const double h = targetMC->height();
    // For a 200 by 80 button, Centre covers x -100 to 100 and y -40 to 40; Bottom moves y to -80
    // to 0, and Right moves x to -200 to 0.
    double x = -w / 2, y = -h / 2;
    switch (anchor) {
    case Anchor::Centre: break;
    case Anchor::Bottom: y = -h; break;
    case Anchor::Top: y = 0; break;
    case Anchor::Right: x = -w; break;
    case Anchor::Left: x = 0; break;
    }
    auto hitArea = makeHitArea(x, y, w, h);
    McUtil::disableTap(hitArea);
    targetMC->addChild(hitArea);
    // Every tap inside the rectangle then targets the button itself.
    McUtil::enableTap(targetMC, false);
    targetMC->setChildrenInputEnabled(false);

    if (MyClickManager* clicks = host.clickManager ? host.clickManager() : nullptr) {
        // Handlers hold the manager weakly, so they neither keep it alive nor call it after its
        // end. This needs the manager to be owned by a shared_ptr; otherwise the weak pointer is
        // empty and the handlers do nothing.
        const std::weak_ptr<ButtonManager> weak = weak_from_this();
        auto handler = [weak](void (ButtonManager::*fn)(rt::Event&)) {
            return [weak, fn](rt::Event& e) {
                if (const auto self = weak.lock()) ((*self).*fn)(e);
            };
        };
        clicks->addEventListenerDownUp(targetMC, handler(&ButtonManager::onDown), handler(&ButtonManager::onUp));
        clicks->addEventListenerOut(targetMC, handler(&ButtonManager::onOut));
        if (key != NO_KEY) clicks->setKey(targetMC, key);
    }

    // A button that is already known keeps its Entry, with the settings below overwritten. Dead
    // entries are swept only when a new one is added.
    auto entry = find(targetMC.get());
    if (!entry) {
        pruneDead();
        entry = std::make_shared<Entry>();
        entry->button = targetMC;
        entries.push_back(entry);
    }
    entry->hitArea = hitArea;
    entry->callback = std::move(cb);
    entry->changeScale = changeScale;
    entry->stdScaleX = targetMC->scaleX();
    entry->stdScaleY = targetMC->scaleY();
    // Starts the repeat guard at once: a button registered at 1000 ms ignores a press at 1060 and
    // accepts one at 1100. This keeps a button that appears under a tapping finger from firing.
    entry->lastDownTime = nowMs();
    entry->cancel = false;
    entry->se = standardSe;
}

std::shared_ptr<ButtonManager::Entry> ButtonManager::find(const rt::Node* button) const {
    if (!button) return nullptr;
    for (const auto& e : entries) {
        const auto b = e->button.lock();
        if (b && b.get() == button) return e;
    }
    return nullptr;
}

void ButtonManager::pruneDead() {
    std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->button.expired(); });
}

std::size_t ButtonManager::buttonCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->button.expired(); }));
}

void ButtonManager::changeSoundEfect(const ButtonPtr& targetMC, std::optional<std::string> seStr) {
    // No value goes back to the standard sound; an unknown button is ignored.
    if (const auto e = find(targetMC.get())) e->se = seStr ? std::move(*seStr) : standardSe;
}

std::optional<std::string> ButtonManager::soundOf(const ButtonPtr& targetMC) const {
    if (const auto e = find(targetMC.get())) return e->se;
    return std::nullopt;
}

// Makes another node shrink in place of the button. Call it after registering, since it needs the
// Entry, and while that node is at rest, because its current scale replaces the button's as the
// one to restore.
void ButtonManager::setOtherReduction(const ButtonPtr& targetMC, const std::shared_ptr<rt::Node>& reductionMC) {
    if (!targetMC || !reductionMC) return;
    const auto e = find(targetMC.get());
    if (!e) return;
    e->otherReduction = reductionMC;
    e->stdScaleX = reductionMC->scaleX();
    e->stdScaleY = reductionMC->scaleY();
}

double ButtonManager::getTimeSa(const ButtonPtr& targetMC) const {
    const auto e = find(targetMC.get());
    return e ? e->timeSa : 0;
}

void ButtonManager::removeEventListenerSingle(const ButtonPtr& targetMC) {
    if (!targetMC) return;
    // Drops the entry of this button and, in the same pass, those whose buttons have died.
    std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
        const auto b = e->button.lock();
        return !b || b == targetMC;
    });
    if (MyClickManager* clicks = host.clickManager ? host.clickManager() : nullptr) clicks->removeEventListenerAll(targetMC);
}

void ButtonManager::removeEventListenerAll() {
    // The list is emptied before the click manager is called, so it is already clear when the
    // registrations go, and also when there is no click manager.
    auto old = std::move(entries);
    entries.clear();
    MyClickManager* clicks = host.clickManager ? host.clickManager() : nullptr;
    if (!clicks) return;
    for (const auto& e : old) {
        if (auto b = e->button.lock()) clicks->removeEventListenerAll(b);
    }
}

// Undoes onDown: either the other node alone, or the button together with its hit area, whose
// inverse scale must go back to 1 at the same time.
void ButtonManager::restoreScale(Entry& entry) const {
    if (const auto other = entry.otherReduction.lock()) {
        other->setScaleX(entry.stdScaleX);
        other->setScaleY(entry.stdScaleY);
        return;
    }
    if (const auto area = entry.hitArea.lock()) area->setScale(1);
    if (const auto b = entry.button.lock()) {
        b->setScaleX(entry.stdScaleX);
        b->setScaleY(entry.stdScaleY);
    }
}

void ButtonManager::onDown(rt::Event& e) {
    const auto entry = find(e.target.get());
    if (!entry) return;
    const double now = nowMs();
    if (now - entry->lastDownTime < kRepeatGuardMs) {
        // lastDownTime is left alone, so rejected taps do not extend the guard: after a press at 0
        // ms, one at 60 is dropped and one at 120 is accepted.
        entry->cancel = true;
        return;
    }
    if (const auto other = entry->otherReduction.lock()) {
        other->setScaleX(entry->stdScaleX * entry->changeScale);
        other->setScaleY(entry->stdScaleY * entry->changeScale);
    } else {
        // The hit area grows by the inverse, so the tappable rectangle keeps its size on screen.
        if (const auto area = entry->hitArea.lock(); area && entry->changeScale != 0) area->setScale(1 / entry->changeScale);
        if (const auto b = entry->button.lock()) {
            b->setScaleX(entry->stdScaleX * entry->changeScale);
            b->setScaleY(entry->stdScaleY * entry->changeScale);
        }
    }
    entry->downTime = now;
    entry->lastDownTime = now;
    entry->timeSa = 0;
}

void ButtonManager::onUp(rt::Event& e) {
    const auto entry = find(e.target.get());
    if (!entry) return;
    // This release belongs to a rejected press, which changed no scale, so there is nothing to
    // restore. Clearing the flag lets the next press work.
    if (entry->cancel) {
        entry->cancel = false;
        return;
    }
    // Restored before the callback, so the callback sees the button at its resting scale.
    restoreScale(*entry);
    // Set before the callback, which can therefore ask getTimeSa how many milliseconds the press
    // lasted.
    entry->timeSa = nowMs() - entry->downTime;
    // The callback may re-register or drop the button: keep what runs and sounds after it.
    const Callback cb = entry->callback;
    const std::string se = entry->se;
    if (cb) cb(e);
    if (host.playSE) host.playSE(se);
}

void ButtonManager::onOut(rt::Event& e) {
    const auto entry = find(e.target.get());
    if (!entry) return;
    if (entry->cancel) {
        entry->cancel = false;
        return;
    }
    // Leaving the button ends the press look without callback or sound, and timeSa keeps the 0
    // that onDown gave it.
    restoreScale(*entry);
}

} // namespace game
