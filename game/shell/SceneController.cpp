/*
 * Changes scenes behind a closed curtain. A request method moves the current and waiting scenes
 * between slots and calls startChange(), which begins closing the curtain and hooks changeDriver()
 * to the ticker. Tick by tick the driver waits for the curtain, swaps the scenes on the root once,
 * waits for the frame-rate gate, gives an interstitial its turn, then opens the curtain and starts
 * the target. showInterNow() borrows the same curtain and interstitial steps without a scene
 * change; it gives way to a running change, and a new change takes the curtain from it.
 */
#include "game/shell/SceneController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/ads/AdManager.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/DataIkouPop.h"
#include "game/shell/Loading.h"
#include "game/shell/Log.h"
#include "runtime/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr std::string_view kName = "SceneController";

double now() { return rt::Runtime::current().clock().nowMs(); }
rt::Ticker& ticker() { return rt::Runtime::current().ticker(); }

} // namespace

SceneController::SceneController(std::shared_ptr<Host> main, std::shared_ptr<AdManager> adManager,
                                 InterAdCheckCallback interAdCheckCallback)
    : main(std::move(main)), adManager(std::move(adManager)), interAdCheckCallback(std::move(interAdCheckCallback)) {
    // The parameters were moved from in the initialiser list, so the checks must read the members.
    if (!this->main) throw std::invalid_argument("SceneController: no root object");
    if (!this->adManager) throw std::invalid_argument("SceneController: no ad facade");
    loading = rt::make<Loading>();
    loading->changeToLoading();
    blackObiDisplay();
}

SceneController::~SceneController() {
    // At shutdown the runtime may be gone before the controller, so unhook(), which needs a
    // current one, is not used here.
    if (auto* runtime = rt::Runtime::currentOrNull()) {
        if (changeListener_ != 0) runtime->ticker().removeTickListener(changeListener_);
        if (interNowListener_ != 0) runtime->ticker().removeTickListener(interNowListener_);
    }
}

// --- registry -----------------------------------------------------------------------------------

void SceneController::registScence(const SceneClass& sceneClass, SceneFactory factory) {
    if (!factory) throw std::invalid_argument("registScence: no factory for " + sceneClass.name());
    // Lookups take the first match, so registering a class twice leaves the first factory in use.
    sceneArr.push_back({sceneClass, std::move(factory)});
}

// --- requests -----------------------------------------------------------------------------------

void SceneController::toScene(const SceneClass& sceneClass) {
    trace("toScene() @ " + sceneClass.name());
    parkBeforeScene();
    changeDiv = CHANGE_DIV_REPLACE;
    returnPastFirst_ = false;
    // The slot is empty while an earlier request still waits for its swap. From A, toScene(B) and
    // then toScene(C) before the swap: the first call moves A to beforeScene, the second parks A
    // as an orphan, B is never created, and beforeClass stays A.
    if (targetScene) {
        beforeScene = targetScene;
        beforeClass = targetClass;
        removeOnce(beforeScene);
    }
    // Waiting scenes are told of their removal now but keep their slots until swap() deletes them.
    // A second request before the swap may come through here again, which is why removeOnce() is
    // used.
    if (taikiScene) removeOnce(taikiScene);
    if (taikiScene2) removeOnce(taikiScene2);
    targetClass = sceneClass;
    targetScene = {};
    startChange();
}

void SceneController::addScene(const SceneClass& sceneClass) {
    trace("addScene() @ " + sceneClass.name());
    // Checked before any slot changes, so a refused third level leaves the current state as it
    // was.
    if (taikiScene2) throw std::logic_error("★ERROR:addSceneは二回まで！！！");
    parkBeforeScene();
    changeDiv = CHANGE_DIV_PUSH;
    returnPastFirst_ = false;
    // The older waiting scene has to move up before the current one takes its slot. With A shown,
    // adding B and then C ends with A in taikiScene2, B in taikiScene and C as the target.
    if (taikiScene) taikiScene2 = std::exchange(taikiScene, {});
    if (targetScene) {
        taikiScene = std::exchange(targetScene, {});
        // The scene learns that it is waiting at once, though its node stays on the root until the
        // swap.
        taikiScene.scene->_taiki();
    }
    beforeClass = targetClass;
    targetClass = sceneClass;
    startChange();
}

void SceneController::toTaikiFukki() {
    // While a requested scene has not been created yet there is nothing to leave, and the request
    // is dropped without a log entry.
    if (!targetScene) return;
    if (!taikiScene) {
        Log::logError(kName, "toTaikiFukki() @ no waiting scene to return to; request ignored");
        return;
    }
    trace("toTaikiFukki() @ " + taikiScene.sceneClass->name());
    parkBeforeScene();
    changeDiv = CHANGE_DIV_RETURN;
    returnPastFirst_ = false;
    // The order of the exchanges matters, as each one empties the slot that the next one fills.
    // With A and B waiting under C, C goes to beforeScene, B becomes the target and A moves down
    // to taikiScene.
    beforeScene = std::exchange(targetScene, {});
    beforeClass = targetClass;
    removeOnce(beforeScene);
    targetScene = std::exchange(taikiScene, {});
    targetClass = targetScene.sceneClass;
    taikiScene = std::exchange(taikiScene2, {});
    startChange();
}

void SceneController::toTaikiAndTaikiFukki() {
    if (!targetScene) return;
    if (!taikiScene || !taikiScene2) {
        Log::logError(kName, "toTaikiAndTaikiFukki() @ fewer than two waiting scenes; request ignored");
        return;
    }
    trace("toTaikiAndTaikiFukki() @ " + taikiScene2.sceneClass->name());
    parkBeforeScene();
    changeDiv = CHANGE_DIV_RETURN;
    // Tells swap() to delete the skipped scene too, which stays in taikiScene until then.
    returnPastFirst_ = true;
    beforeScene = std::exchange(targetScene, {});
    beforeClass = targetClass;
    removeOnce(beforeScene);
    removeOnce(taikiScene);
    targetScene = std::exchange(taikiScene2, {});
    targetClass = targetScene.sceneClass;
    startChange();
}

// A scene left by a request whose swap has not come yet would be lost when a new request names
// another scene left; it waits for the next swap instead.
void SceneController::parkBeforeScene() {
    if (beforeScene) orphanScenes_.push_back(std::exchange(beforeScene, {}));
}

// --- queries ------------------------------------------------------------------------------------

std::optional<SceneClass> SceneController::getStartClass() const {
    // During a change is_start is false, so callers get no class until the new scene has been
    // started.
    if (!is_start || !targetScene) return std::nullopt;
    return targetClass;
}

std::shared_ptr<IFScene> SceneController::getStartScene() const {
    return is_start ? targetScene.scene : nullptr;
}

std::optional<SceneClass> SceneController::getBeforeClass() const {
    // A waiting scene takes precedence, as it is the one a return would lead to; beforeClass
    // answers only when none waits.
    if (taikiScene) return taikiScene.sceneClass;
    return beforeClass;
}

std::optional<SceneClass> SceneController::getTaikiClass() const {
    return taikiScene ? taikiScene.sceneClass : std::nullopt;
}
std::shared_ptr<IFScene> SceneController::getTaikiScene() const { return taikiScene.scene; }
std::optional<SceneClass> SceneController::getTaikiAndTaikiClass() const {
    return taikiScene2 ? taikiScene2.sceneClass : std::nullopt;
}
std::shared_ptr<IFScene> SceneController::getTaikiAndTaikiScene() const { return taikiScene2.scene; }

std::shared_ptr<IFScene> SceneController::getParentScene(const rt::Node& displayObject) const {
    if (!targetClass) return nullptr;
    const bool registered = std::any_of(sceneArr.begin(), sceneArr.end(),
                                        [&](const Registered& r) { return r.sceneClass == *targetClass; });
    if (!registered) return nullptr;
    for (rt::Container* p = displayObject.parent(); p != nullptr; p = p->parent()) {
        // The match is on the exact type, so a subclass of the target class is passed over. The
        // walk begins at the parent, so a scene handed in does not find itself.
        if (targetClass->isClassOf(*p)) return std::dynamic_pointer_cast<IFScene>(p->self());
    }
    return nullptr;
}

// --- suspend and resume -------------------------------------------------------------------------

void SceneController::_chudan() {
    // An earlier mark is kept, because changeDriver() may have noted the same suspension already.
    if (!suspendedSince_) suspendedSince_ = now();
    chudanOpen_ = true;
    if (!is_start || !targetScene) return;
    // Remembered so that _active() resumes only the scene that was told of the suspension; one
    // that became the target in the meantime gets no _active() call.
    chudanScene = targetScene.scene;
    try {
        targetScene.scene->_chudan();
    } catch (...) {
        // A scene's failure to note its suspend must not stop the suspend.
    }
}

void SceneController::_active() {
    chudanOpen_ = false;
    // Done before the early returns, so the suspended time is counted even when a change is in
    // progress and no scene is resumed.
    endSuspension();
    if (!is_start || !targetScene) return;
    if (chudanScene.lock() != targetScene.scene) return;
    try {
        targetScene.scene->_active();
    } catch (...) {
    }
}

void SceneController::endSuspension() {
    if (!suspendedSince_) return;
    // The sum is subtracted in gateTest(), so that time spent suspended does not use up the limit
    // behind the curtain.
    suspendedMs_ += now() - *suspendedSince_;
    suspendedSince_.reset();
}

// --- the change ---------------------------------------------------------------------------------

void SceneController::startChange() {
    // Allows this change one attempt at an interstitial; triedInterstitialHolds() sets it again.
    cm_disp_checkFlg = false;
    currentInterEventTag = "SceneChange";
    is_start = false;
    // The very first change has no scene before it and is not counted.
    if (beforeClass) adManager->addSceneChangeCnt();
    showInterFlg_ = false;
    // The callback is asked first and ad readiness only after it agrees. Both class names are
    // already set by the request method; the first one is empty when no scene came before.
    if (interAdCheckCallback && interAdCheckCallback(beforeClass ? beforeClass->name() : "", targetClass->name())) {
        showInterFlg_ = readyInterstitial();
    }
    adManager->closeAllAdsAndJisha();

    fpsCheckTime = now();
    fpsCnt = 0;
    // A one-time value above 0 wins over the default, and 0 means unset. Both values are copied
    // here, so later calls to the setters do not disturb a change under way.
    use_fps_ok_per_ = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
    use_fps_ok_sec_ = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
    swapped_ = false;
    closedAt_.reset();
    suspendedMs_ = 0;
    // If a suspension is still open its start is kept; otherwise a leftover mark would charge old
    // time to this change.
    if (!chudanOpen_) suspendedSince_.reset();
    inter_hairu_flg = INTER_HAIRU_NONE;
    inter_hairu_cnt = 0;

    // This change owns the curtain now.
    unhook(interNowListener_);
    // A request that interrupts a change reuses its listener; a second one would run the driver
    // twice a tick and double the frame count.
    if (changeListener_ == 0) changeListener_ = hook([this] { changeDriver(); });
    fps_ok_flg = 0;

    if (showInterFlg_) {
        loading->changeToPreInter();
    } else {
        loading->changeToLoading();
    }
    main->root().addChild(loading);
    loading->startFadeOut();
    main->no_play_del_all();
    blackObiDisplay();
}

bool SceneController::readyInterstitial() const {
    if (adManager->isSinsaMode() || adManager->isNoAdMode()) return false;
    // An ad already on screen rules out another one. After that, either kind being ready is
    // enough, and showInterstitial() chooses between them.
    if (adManager->isShownInterAdMC()) return false;
    return adManager->isReadyInterstitial() || adManager->isReadyInterAdRectan();
}

void SceneController::changeDriver() {
    // The flag can be seen here without _chudan() having been called, so the start of the pause is
    // noted here as well. Frames are not counted while it lasts.
    if (main->chudanFlg() == 1) {
        if (!suspendedSince_) suspendedSince_ = now();
        return;
    }
    // A suspension opened by _chudan() is ended by _active() alone, even if the flag has already
    // dropped.
    if (!chudanOpen_) endSuspension();
    // Counting starts with the request, so ticks spent closing the curtain also count towards the
    // gate.
    ++fpsCnt;
    if (!swapped_) {
        if (loading->isFadingOut()) return;
        // Normally frame 10; a curtain that got past it unseen still swaps once.
        swap();
    }

    // The gate is tested from the swap tick on; when it passes, the later stages begin on the next
    // tick.
    if (fps_ok_flg == 0) {
        gateTest();
        return;
    }
    // An ad on screen holds the change here with the curtain closed. Once it is gone the driver
    // goes on, and since the attempt is already used up it falls through to the end.
    if (adManager->isShownInterAdMC() || adManager->isPlayingInterstitial()) {
        loading->keepFadeOut();
        return;
    }
    if (showInterFlg_) {
        // Waits a short while before trying the ad. At 30 fps the limit is 30 / 2.5 = 12: one tick
        // starts the count, twelve ticks raise it to 12, and the tick after those tries the ad.
        if (inter_hairu_flg == INTER_HAIRU_NONE) {
            inter_hairu_flg = INTER_HAIRU_COUNTING;
            inter_hairu_cnt = 0;
            return;
        }
        if (inter_hairu_flg == INTER_HAIRU_COUNTING) {
            ++inter_hairu_cnt;
            if (inter_hairu_cnt >= main->fps() / 2.5) inter_hairu_flg = INTER_HAIRU_COUNTED;
            return;
        }
        if (triedInterstitialHolds()) return;
    }

    endInterstitialWait();
    // Must come before startScene(): a scene may request another change from _start(), and
    // startChange() then has to hook a listener of its own. Unhooking afterwards would remove that
    // new one.
    unhook(changeListener_);
    startScene();
}

// The gate passes once int(fps × window) × share ticks, counted from the request, came within one
// window; a count reached too late starts the count and the window again. So that a machine that
// never keeps up is not left behind a closed curtain, the gate also passes kGateLimitMs after the
// closed frame, suspended time not counted.
void SceneController::gateTest() {
    const double t = now();
    // At 30 fps, a 1 s window and a share of 0.8 the threshold is 30 × 0.8 = 24 ticks. If the 24th
    // tick comes 900 ms after the window began the gate passes; at 1500 ms the count returns to 0
    // and a new window begins.
    const double threshold = rt::toInt32(main->fps() * use_fps_ok_sec_) * use_fps_ok_per_;
    bool passed = false;
    if (fpsCnt >= threshold) {
        if (t - fpsCheckTime <= 1000 * use_fps_ok_sec_) {
            passed = true;
        } else {
            fpsCnt = 0;
            fpsCheckTime = t;
        }
    }
    // closedAt_ is empty until the swap, so the limit cannot apply before the curtain has closed.
    // A 2000 ms suspension moves the forced pass 2000 ms later.
    if (!passed && closedAt_ && t - *closedAt_ - suspendedMs_ >= kGateLimitMs) {
        passed = true;
        Log::logWarning(kName, "gateTest() @ the frame rate stayed low for " + rt::formatNumber(kGateLimitMs / 1000) +
                                   " s behind the curtain; going on");
    }
    if (passed) fps_ok_flg = 1;
}

void SceneController::swap() {
    // Set before the work below, so that the driver does not enter again even if one of the steps
    // throws.
    swapped_ = true;
    closedAt_ = now();
    rt::Container& root = main->root();

    // Parked scenes are deleted whatever kind of change this is, since no slot refers to them any
    // more.
    for (auto& orphan : orphanScenes_) deleteScene(orphan);
    orphanScenes_.clear();
    // A replacement deletes the scene left and those waiting. A push only takes the waiting nodes
    // off the root, and their slots keep the scenes alive for a return. A return deletes the scene
    // left and, when it skips one, the scene in taikiScene as well.
    switch (changeDiv) {
    case CHANGE_DIV_REPLACE:
        if (beforeScene) deleteScene(beforeScene);
        if (taikiScene) deleteScene(taikiScene);
        if (taikiScene2) deleteScene(taikiScene2);
        break;
    case CHANGE_DIV_PUSH:
        // Both: a push that interrupted a push leaves the older waiting scene on the root too.
        if (taikiScene) taikiScene.node->removeFromParent();
        if (taikiScene2) taikiScene2.node->removeFromParent();
        break;
    default:
        if (beforeScene) deleteScene(beforeScene);
        if (returnPastFirst_ && taikiScene) deleteScene(taikiScene);
        break;
    }

    // A return puts the kept scene back on the root with its state. The other kinds create their
    // scene only now, after the old ones have been deleted.
    if (changeDiv == CHANGE_DIV_RETURN) {
        if (targetScene) root.addChild(targetScene.node);
    } else {
        targetScene = createScene(*targetClass);
        root.addChild(targetScene.node);
    }
    blackObiDisplay();

    if (BaseSharedObject* so = main->so()) so->backupEXE();

    // The curtain, and then the bars, are added again after the new scene so that they lie in
    // front of it.
    root.addChild(loading);
    blackObiDisplay();
    loading->keepFadeOut();
    if (adManager->isShownInterAdMC()) adManager->keepTopInterAdMC();
    if (beforeClass && beforeClass == main->titleSceneClass()) main->optInCall();
    if (debug && debugMonitor_) root.addChild(debugMonitor_);
}

SceneController::Held SceneController::createScene(const SceneClass& sceneClass) {
    const auto it = std::find_if(sceneArr.begin(), sceneArr.end(),
                                 [&](const Registered& r) { return r.sceneClass == sceneClass; });
    if (it == sceneArr.end()) {
        // The change cannot complete: leave the curtain closed and stop driving it.
        loading->keepFadeOut();
        unhook(changeListener_);
        throw std::logic_error("★ERROR:" + sceneClass.printedName() + "はシーンコントローラーに登録されていません！！");
    }
    // The application start callback runs once, just before the first scene is made.
    if (firstLoadFlg == 0) {
        firstLoadFlg = 1;
        main->appStartCallback();
    }
    Held held;
    held.scene = it->factory();
    // A scene must be both an IFScene and a display node. The two pointers share ownership of the
    // one object, so either keeps it alive.
    held.node = std::dynamic_pointer_cast<rt::Node>(held.scene);
    if (!held.node) {
        // Without this the driver would go on ticking for a change that has no scene to start.
        unhook(changeListener_);
        throw std::logic_error("SceneController: the factory of " + sceneClass.name() + " made no display scene");
    }
    held.sceneClass = sceneClass;
    return held;
}

void SceneController::startScene() {
    if (BaseSharedObject* so = main->so(); so && (so->torikomiSaikidou || so->get("dataikou").toInt() == 1)) {
        DataIkouPop::show();
    } else {
        DataIkouPop::close();
    }
    // Set before the scene is called, so that getStartScene() already answers from inside _start()
    // or _fukki().
    is_start = true;
    if (targetScene) {
        trace("start @ " + targetClass->name());
        // A scene coming back from waiting is resumed with _fukki(); _start() is for one that has
        // just been created.
        if (changeDiv == CHANGE_DIV_RETURN) {
            targetScene.scene->_fukki();
        } else {
            targetScene.scene->_start();
        }
    }
    // Cleared after the scene call: one-time values set inside _start() or _fukki() serve only a
    // request made during that same call.
    onetime_fps_ok_per = 0;
    onetime_fps_ok_sec = 0;
}

void SceneController::openCurtain() {
    // Held weakly so that a running fade does not keep the ad manager alive.
    std::weak_ptr<AdManager> ads = adManager;
    loading->startFadeIn([ads] {
        if (auto a = ads.lock()) a->unHideAllAds();
    });
}

void SceneController::removeOnce(const Held& held) {
    removedScenes_.erase(std::remove_if(removedScenes_.begin(), removedScenes_.end(),
                                        [](const std::weak_ptr<IFScene>& w) { return w.expired(); }),
                         removedScenes_.end());
    for (const auto& w : removedScenes_) {
        if (w.lock() == held.scene) return;
    }
    // Recorded before _remove() is called, so a request made from inside it does not remove the
    // scene a second time.
    removedScenes_.push_back(held.scene);
    held.scene->_remove();
}

void SceneController::deleteScene(Held& held) {
    // The slot must be filled, as neither pointer is checked here. _delete() runs first, while the
    // node is still attached and its listeners are in place.
    held.scene->_delete();
    main->removeEventListenerAll(*held.node);
    held.node->removeFromParent();
    removedScenes_.erase(std::remove_if(removedScenes_.begin(), removedScenes_.end(),
                                        [&](const std::weak_ptr<IFScene>& w) {
                                            return w.expired() || w.lock() == held.scene;
                                        }),
                         removedScenes_.end());
    // The slot is passed by reference and emptied here, which releases its hold on the scene.
    held = {};
}

// --- immediate interstitial ---------------------------------------------------------------------

void SceneController::showInterNow(std::string_view eventName) {
    if (!readyInterstitial()) return;
    // A curtain in use is not taken over; the interstitial is skipped rather than postponed.
    if (changeListener_ != 0 || interNowListener_ != 0) {
        Log::logWarning(kName, "showInterNow() @ the curtain is in use; no interstitial");
        return;
    }
    cm_disp_checkFlg = false;
    currentInterEventTag = std::string(eventName);
    inter_hairu_flg = INTER_HAIRU_NONE;
    inter_hairu_cnt = 0;
    loading->changeToShowInterNow();
    main->root().addChild(loading);
    adManager->hideAllAds();
    loading->startFadeOut();
    interNowListener_ = hook([this] { interNowDriver(); });
}

void SceneController::interNowDriver() {
    if (main->chudanFlg() == 1) return;
    if (loading->isFadingOut()) return;
    if (loading->isFinishedFadeOut()) {
        // Added again on each such tick, so the curtain comes after anything put on the root
        // since.
        main->root().addChild(loading);
        loading->keepFadeOut();
    }
    if (adManager->isShownInterAdMC() || adManager->isPlayingInterstitial()) {
        loading->keepFadeOut();
        return;
    }
    if (inter_hairu_flg == INTER_HAIRU_NONE) {
        inter_hairu_flg = INTER_HAIRU_COUNTING;
        inter_hairu_cnt = 0;
    }
    if (inter_hairu_flg == INTER_HAIRU_COUNTING) {
        ++inter_hairu_cnt;
        // At 30 fps the limit is 30 / 1.2 = 25. Unlike in changeDriver(), the tick that starts the
        // count is itself counted, and the 25th goes straight on to try the ad.
        if (inter_hairu_cnt < main->fps() / 1.2) return;
        inter_hairu_flg = INTER_HAIRU_COUNTED;
    }
    if (triedInterstitialHolds()) return;
    endInterstitialWait();
    unhook(interNowListener_);
}

// Both drivers at stage 3: the interstitial is tried once; a shown one holds the curtain.
bool SceneController::triedInterstitialHolds() {
    if (inter_hairu_flg != INTER_HAIRU_COUNTED || cm_disp_checkFlg) return false;
    // Set before the attempt, so a failed one is not repeated. True is returned only on the tick
    // that brings up an ad; after that the driver holds for as long as the ad reports itself shown
    // or playing.
    cm_disp_checkFlg = true;
    if (!showInterstitial()) return false;
    loading->keepFadeOut();
    return true;
}

void SceneController::endInterstitialWait() {
    inter_hairu_flg = INTER_HAIRU_NONE;
    inter_hairu_cnt = 0;
    openCurtain();
}

bool SceneController::showInterstitial() {
    if (adManager->isReadyInterstitial()) {
        // The name is copied out because the tag is cleared before the call; an unset tag gives an
        // empty name.
        const std::string eventName = currentInterEventTag.value_or("");
        currentInterEventTag.reset();
        const std::weak_ptr<SceneController> self = weak_from_this();
        // A controller not owned by a shared_ptr has an empty weak pointer from the start. Without
        // this flag the callback would take it for a dead one and drop each result.
        const bool owned = !self.expired();
        adManager->playInterstitial(
            eventName,
            [self, owned, this](std::string_view result) {
                if (owned && self.expired()) return;
                interstitialFinishedCallback(result);
            },
            InterAdType::SCENE_CHANGE);
        // Means that playback was requested, not that it succeeded; a failure is dealt with in
        // interstitialFinishedCallback().
        return true;
    }
    if (adManager->isReadyInterAdRectan()) {
        adManager->showInterAdMC(InterAdType::SCENE_CHANGE);
        return true;
    }
    return false;
}

void SceneController::interstitialFinishedCallback(std::string_view result) {
    if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
        // A failed playback falls back to the other kind of ad if that is ready. The end callback
        // is called here only when there is no such fallback to show.
        if (adManager->isReadyInterAdRectan()) {
            adManager->showInterAdMC(InterAdType::SCENE_CHANGE);
        } else {
            adManager->callInterAdEndCallback();
        }
        return;
    }
    adManager->callInterAdEndCallback();
    // Reached for any result but failure and timeout, so those two leave the interstitial
    // condition as it is.
    adManager->resetInterAdCondition();
}

// --- gate settings ------------------------------------------------------------------------------

void SceneController::set_fps_ok_per(double per) { def_fps_ok_per = per / 100; }
void SceneController::set_fps_ok_sec(double sec) { def_fps_ok_sec = sec; }
// A value of 0 or less counts as unset, and startChange() then uses the default.
void SceneController::onetime_set_fps_ok_per(double per) { onetime_fps_ok_per = per / 100; }
void SceneController::onetime_set_fps_ok_sec(double sec) { onetime_fps_ok_sec = sec; }

// --- black bars ---------------------------------------------------------------------------------

void SceneController::blackObiDisplay() {
    if (!main->kuroobiFlg()) return;
    rt::Container& root = main->root();
    if (blackMCAddFlg == 0) {
        const std::uint32_t colour = blackTest == 1 ? 0xFFCCFF00u : 0xFF000000u;
        // The bars close off what lies outside a content height of 1120. For a display height of
        // 1136, half is 8: the top bar spans -157 to -7 and the bottom one starts at 1127, so each
        // reaches one unit inside the edges at -8 and 1128.
        const int half = (main->displayHeight() - 1120) / 2;
        auto bar = [&](double y) {
            auto node = std::make_shared<rt::PictureNode>(rt::Picture::create(50, 50, false, colour));
            node->setScaleX(640.0 / 50);
            node->setScaleY(150.0 / 50);
            node->setPosition(0, y);
            return node;
        };
        blackTopMC = bar(-half - 150 + 1);
        blackBottomMC = bar(1120 + half - 1);
        blackMCAddFlg = 1;
    }
    // The bars are made once but added on each call, which puts them after whatever has joined the
    // root since.
    root.addChild(blackTopMC);
    root.addChild(blackBottomMC);
}

void SceneController::set_debug_on(double x, double y) {
    // The monitor overlay of the phone build has no desktop counterpart: an empty, named layer
    // keeps its place on top.
    debug = true;
    // A repeated call only moves the existing layer; swap() adds it last so that it stays above
    // the new scene.
    if (!debugMonitor_) {
        debugMonitor_ = std::make_shared<rt::Container>();
        debugMonitor_->setName("fpsMonitor");
    }
    debugMonitor_->setPosition(x, y);
    main->root().addChild(debugMonitor_);
}

// --- helpers ------------------------------------------------------------------------------------

rt::ListenerId SceneController::hook(std::function<void()> fn) {
    auto owner = weak_from_this();
    // Without a shared_ptr owner, as during construction, the listener has no lifetime guard, and
    // the destructor has to remove it.
    if (owner.expired()) return ticker().addTickListener(std::move(fn));
    return ticker().addTickListener(std::weak_ptr<const void>(owner), std::move(fn));
}

void SceneController::unhook(rt::ListenerId& id) {
    if (id == 0) return;
    ticker().removeTickListener(id);
    // Zero stands for not hooked: startChange() and showInterNow() read it to tell whether a
    // driver is running.
    id = 0;
}

void SceneController::trace(std::string_view text) const {
    if (USE_TRACE_FLG) Log::logInfo(kName, text);
}

} // namespace game
