#pragma once
// The defeat pop-up of the hunt: give up (back to the enemy list) or retry the same fight for
// a rewarded video. It books nothing itself. One video is awaited at a time: only its first
// reply counts, only "finished" pays, and a reply that comes when none is awaited (after giving
// up, after the pop-up closed or was released) is dropped.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"
#include "game/shell/RewardedVideoAsk.h"

namespace game {

class BattleResultLose : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "BattleResultLose";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::string_view REWARD_EVENT = "BattleRetry";

    BattleResultLose();

    void popOpen();
    void openEnd() override;
    void play_loop() override;
    void popClose();
    void remove() override;
    // The reply to the retry video.
    void rewardedAdFinishedCallback(std::string_view result);

    std::int32_t notifyParentGiveUp() const { return giveUp_; }
    void setNotifyParentGiveUp(std::int32_t v) { giveUp_ = v; }
    std::int32_t notifyParentReward() const { return reward_; }
    void setNotifyParentReward(std::int32_t v) { reward_ = v; }
    std::int32_t notifyParentAdFailure() const { return adFailure_; }
    void setNotifyParentAdFailure(std::int32_t v) { adFailure_ = v; }

    std::shared_ptr<rt::Clip> rewardButton;
    std::shared_ptr<rt::Clip> giveUpButton;

    bool awaitingVideo() const { return video_.awaiting(); }

private:
    static constexpr std::int32_t BUTTON_GIVE_UP = 1;
    static constexpr std::int32_t BUTTON_REWARD = 2;

    void setRewardButton(bool on);

    std::int32_t giveUp_ = 0, reward_ = 0, adFailure_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    RewardedVideoAsk video_{CLASS_NAME, REWARD_EVENT, [this] { reward_ = 1; }, [this](bool failed) {
                                setRewardButton(true);
                                if (failed) adFailure_ = 1;
                            }};
};

} // namespace game
