/*
 * Plays out ad lifecycles under test control by keeping a little state between a request and its
 * ending. An interstitial request is refused or marks itself running and tells the game;
 * finishVideo() or closeInterAdMC() later ends it. Rewarded requests take a scripted reply,
 * answered at once or counted down by onTick().
 */
#include "support/FakeAdManager.h"

#include <string>
#include <utility>

#include "game/shell/Log.h"
#include "runtime/Runtime.h"

namespace game {

void FakeAdManager::playInterstitial(std::string_view eventName, VideoFinishedCallback videoFinishedCallback,
                                     std::string_view interAdType) {
    record("playInterstitial(" + std::string(eventName) + "," + std::string(interAdType) + ")");
    if (!readyInterstitial || playing_) {
        if (videoFinishedCallback) videoFinishedCallback(VideoAdResult::FAILED);
        return;
    }
    // State is set before the callbacks run, so they already see the video as playing.
    playing_ = true;
    lastInterIsVideo_ = true;
    lastInterKind_ = std::string(interAdType);
    videoCallback_ = std::move(videoFinishedCallback);
    if (interAdStartCallback_) interAdStartCallback_(true, lastInterKind_);
    if (onVideoStart) onVideoStart();
}

void FakeAdManager::finishVideo(std::string_view result) {
    if (!playing_) return;
    playing_ = false;
    // A callback that asks for another video is refused unless readyInterstitial has been set
    // again.
    readyInterstitial = false;
    if (onVideoEnd) onVideoEnd();
    // The game knows only four endings; anything else a test scripts counts as a failure.
    if (result != VideoAdResult::FINISHED && result != VideoAdResult::CANCELED && result != VideoAdResult::FAILED &&
        result != VideoAdResult::TIMEOUT) {
        Log::logWarning("AdManager", "finishVideo() @ unknown video result \"" + std::string(result) +
                                         "\": reported as \"failed\"");
        result = VideoAdResult::FAILED;
    }
    // Taken out before the call, so a callback that starts a new video can store its own without
    // losing it.
    auto callback = std::exchange(videoCallback_, nullptr);
    if (callback) callback(result);
}

bool FakeAdManager::showInterAdMC(std::string_view interAdType) {
    record("showInterAdMC(" + std::string(interAdType) + ")");
    if (sinsaMode || noAdMode || !readyInterAdRectan || shownInterAdMC_) return false;
    shownInterAdMC_ = true;
    lastInterIsVideo_ = false;
    lastInterKind_ = std::string(interAdType);
    if (interAdStartCallback_) interAdStartCallback_(false, lastInterKind_);
    return true;
}

void FakeAdManager::closeInterAdMC() {
    if (!shownInterAdMC_) return;
    shownInterAdMC_ = false;
    if (interAdEndCallback_) interAdEndCallback_(false, lastInterKind_);
    // Runs after the end callback, which therefore still sees the old scene count and time.
    resetInterAdCondition();
}

void FakeAdManager::startRewardedAd(std::string_view eventName, RewardedAnswer answer) {
    record("playRewardedAd(" + std::string(eventName) + ")");
    ++rewardedRequestCount_;
    lastAnswer_ = answer;
    if (rewardedReplies.empty()) return;
    // Removed from the queue before answering, because the answer may make a request that takes
    // the next reply.
    RewardedReply reply = std::move(rewardedReplies.front());
    rewardedReplies.pop_front();
    if (reply.afterTicks <= 0) {
        answer(reply.result);
        return;
    }
    delayed_.push_back({std::move(answer), std::move(reply.result), reply.afterTicks});
    if (!tickListening_) {
        tickListening_ = true;
        rt::Runtime::current().ticker().addTickListener(alive_, [this] { onTick(); });
    }
}

// A reply with afterTicks 2 drops to 1 on the first tick and is sent on the second.
void FakeAdManager::onTick() {
    std::vector<DelayedReply> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (--it->ticksLeft > 0) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = delayed_.erase(it);
    }
    // An answer may start the next request, which can add to the list.
    for (auto& reply : due) reply.answer(reply.result);
}

void FakeAdManager::replyRewarded(std::string_view result) {
    // Calls a copy, since the answer may start a request that overwrites lastAnswer_.
    if (auto answer = lastAnswer_) answer(result);
}

} // namespace game
