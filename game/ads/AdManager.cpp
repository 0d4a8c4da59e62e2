/*
 * Keeps the rewarded-video request and the view counters shared by the concrete ad facades.
 * playRewardedAd stores the request, hands the facade's player an answer function and lets
 * answerRewarded pass at most one result to the caller. A counted "finished" moves the reward
 * time, raises the stored count and queues an analytics event before the callback runs. The counts
 * live in the root's store, so without a root they read as 0 and changes to them are dropped.
 */
#include "game/ads/AdManager.h"

#include <string>
#include <utility>

#include "game/data/BaseSharedObject.h"
#include "game/services/MyAnalytics.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "runtime/Runtime.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

double nowMs() {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->clock().nowMs() : 0;
}

bool isKnownResult(std::string_view result) {
    return result == VideoAdResult::FINISHED || result == VideoAdResult::CANCELED ||
           result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT;
}

void queueAnalytics(const std::string& eventName) {
    Main* main = Main::getInstance();
    if (main && main->mainShori && main->mainShori->analytics) main->mainShori->analytics->sendEvent(eventName);
}

} // namespace

// Lives as long as the facade; answers keep only a weak reference, so a reply that comes after
// the facade is gone runs nothing.
struct AdManager::RewardedState {
    // The facade owns the state, so it is alive whenever the state is.
    AdManager* owner = nullptr;
    // Moved only by a counted "finished"; it starts at construction time, so the seconds since the
    // last reward are defined before the first video.
    double lastRewardMs = 0;
    std::shared_ptr<RewardedRequest> waiting;
    // One-shot flag, cleared by the next accepted answer whatever its result.
    bool uncountedNext = false;
};

struct AdManager::RewardedRequest {
    std::string eventName;
    VideoFinishedCallback callback;
    bool answered = false;
};

AdManager::AdManager() : rewarded_(std::make_shared<RewardedState>()) {
    rewarded_->owner = this;
    rewarded_->lastRewardMs = nowMs();
}

int AdManager::getLastRewardVideoSec() const { return rt::toInt32((nowMs() - rewarded_->lastRewardMs) / 1000); }

void AdManager::skipCountingNextAnswer() { rewarded_->uncountedNext = true; }

bool AdManager::isRewardedAdWaiting() const { return rewarded_->waiting != nullptr; }

void AdManager::playRewardedAd(std::string_view eventName, VideoFinishedCallback videoFinishedCallback) {
    Log::logInfo("AdManager", "playRewardedAd() @ リワード再生開始。Event:" + std::string(eventName));
    // Only one video plays at a time: the caller still waiting would otherwise never hear back.
    if (auto earlier = rewarded_->waiting) answerRewarded(rewarded_, earlier, VideoAdResult::CANCELED);
    auto request = std::make_shared<RewardedRequest>();
    request->eventName = std::string(eventName);
    request->callback = std::move(videoFinishedCallback);
    // After this method returns, this is the only strong reference to the request. Clearing it
    // therefore also makes the player's weak reference expire.
    rewarded_->waiting = request;
    // Both captures are weak because the player may keep the function for any length of time; it
    // must not prolong the life of the state or of an answered request.
    startRewardedAd(eventName, [state = std::weak_ptr<RewardedState>(rewarded_),
                                weakRequest = std::weak_ptr<RewardedRequest>(request)](std::string_view result) {
        answerRewarded(state, weakRequest, result);
    });
}

void AdManager::answerRewarded(const std::weak_ptr<RewardedState>& weakState,
                               const std::weak_ptr<RewardedRequest>& weakRequest, std::string_view result) {
    const auto state = weakState.lock();
    const auto request = weakRequest.lock();
    // The answered flag covers a second answer that arrives while the first is still being handled
    // and the request is still held by a local reference.
    if (!state || !request || request->answered) return;
    request->answered = true;
    // Cleared before the callback, so a new request made there does not find this one waiting and
    // cancel it.
    if (state->waiting == request) state->waiting.reset();
    std::string answer(result);
    if (!isKnownResult(answer)) {
        Log::logWarning("AdManager", "finishedRewardedAdCallback() @ unknown result \"" + answer +
                                         "\": answered as \"failed\"");
        answer = std::string(VideoAdResult::FAILED);
    }
    Log::logInfo("AdManager", "finishedRewardedAdCallback() @ リワード終了。Result: " + answer);
    // The exchange reads and clears the flag in one step, so one skip affects one answer.
    const bool counted = !std::exchange(state->uncountedNext, false);
    if (answer == VideoAdResult::FINISHED && counted) {
        state->lastRewardMs = nowMs();
        state->owner->countView(KEY_RV_COUNT);
        if (!request->eventName.empty()) queueAnalytics("RV-" + request->eventName);
    }
    // The caller may ask for another video from its callback.
    auto callback = std::exchange(request->callback, nullptr);
    // Runs after the bookkeeping, so the caller sees the new count. The function was moved out of
    // the request first and cannot be called from it again.
    if (callback) callback(answer);
}

// Looked up at each use rather than kept, since the facade can exist before the root does.
BaseSharedObject* AdManager::viewStore() const {
    Main* main = Main::getInstance();
    return main ? main->so.get() : nullptr;
}

std::int32_t AdManager::getInterstitialViewsCount() const {
    const BaseSharedObject* so = viewStore();
    return so ? so->get(KEY_IS_COUNT).toInt() : 0;
}

std::int32_t AdManager::getRewardedAdViewsCount() const {
    const BaseSharedObject* so = viewStore();
    return so ? so->get(KEY_RV_COUNT).toInt() : 0;
}

void AdManager::resetInterstitialViewsCount() {
    if (BaseSharedObject* so = viewStore()) so->set(KEY_IS_COUNT, Value(0));
}

void AdManager::resetRewardedAdViewsCount() {
    if (BaseSharedObject* so = viewStore()) so->set(KEY_RV_COUNT, Value(0));
}

void AdManager::countView(std::string_view key) {
    if (BaseSharedObject* so = viewStore()) so->set(key, Value(so->get(key).toInt() + 1));
}

} // namespace game
