/*
 * Gives each video request a number and passes its result to one of two callbacks only while that
 * number is the awaited one.
 */
#include "game/shell/RewardedVideoAsk.h"

#include <utility>

#include "game/ads/AdManager.h"
#include "game/ads/VideoAdResult.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"

namespace game {

RewardedVideoAsk::RewardedVideoAsk(std::string_view owner, std::string_view eventName, std::function<void()> paid,
                                   std::function<void(bool failed)> refused)
    : owner_(owner), eventName_(eventName), paid_(std::move(paid)), refused_(std::move(refused)) {}

void RewardedVideoAsk::request() {
    // If request 2 starts while 1 is still open, a late answer for 1 finds awaiting_ at 2 and is
    // dropped.
    const std::uint64_t request = ++requests_;
    awaiting_ = request;
    Main* m = Main::getInstance();
    if (!m || !m->adManager) {
        answer(request, VideoAdResult::FAILED);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    m->adManager->playRewardedAd(eventName_, [this, alive, request](std::string_view result) {
        // The token is tested before this is touched, since the callback may outlive the object.
        if (!alive.expired()) answer(request, result);
    });
}

void RewardedVideoAsk::answerAwaited(std::string_view result) { answer(awaiting_, result); }

void RewardedVideoAsk::answer(std::uint64_t request, std::string_view result) {
    // After stopWaiting(), answerAwaited() passes 0, which equals awaiting_, so 0 needs its own
    // test.
    if (request == 0 || request != awaiting_) {
        Log::logInfo(owner_, "rewardedAdFinishedCallback() @ \"" + std::string(result) + "\" dropped: no video awaited");
        return;
    }
    // Cleared before the callbacks run, so either may call request() again without its new number
    // being wiped.
    awaiting_ = 0;
    if (result == VideoAdResult::FINISHED) {
        paid_();
        return;
    }
    if (result != VideoAdResult::CANCELED && result != VideoAdResult::FAILED && result != VideoAdResult::TIMEOUT)
        Log::logError(owner_, "rewardedAdFinishedCallback() @ unknown video result \"" + std::string(result) +
                                  "\": taken as failed");
    refused_(result != VideoAdResult::CANCELED);
}

} // namespace game
