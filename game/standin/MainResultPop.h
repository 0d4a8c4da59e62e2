#pragma once
// Placeholder of the day's result until its screen lands. Opening books the day (DayBooking:
// money, yesterday's revenue, cumulative revenue, the day count, the new rank) and saves it,
// then draws the reward offer; the reward button plays the rewarded video and pays on a watched
// one; the next button reports the end.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class MainResultPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "MainResultPop";
    static constexpr std::int32_t BUTTON_NEXT = 1;
    static constexpr std::int32_t BUTTON_REWARD = 2;

    MainResultPop();

    // A second call while shown books nothing.
    void popOpen() override;
    void popClose() override;
    // Books and saves the day and draws the offer without display; a quintuple offer pays.
    void DebugResultDataSave();
    // The video's answer; pays only "finished", once per opening.
    void rewardedAdFinishedCallback(std::string_view result);

    std::int32_t notifyParentTutorial = 0;
    std::int32_t headerFlg = 0;
    std::int32_t notifyParentNext = 0;
    std::int32_t notifyParentAdFailure = 0;

    std::int32_t bonusNum = 0;
    std::int32_t newRanking = 0;
    std::int32_t oldRank = 0;
    std::int32_t diffRevenue = 0;
    std::int32_t bonusRevenue = 0;

    bool isRewardRequestOut() const { return requestOut_; }

protected:
    void onButton(std::int32_t code) override;

private:
    void book();
    void drawOffer();
    void playReward();
    void showOfferButton(bool lit);

    std::int32_t dayTotal_ = 0;
    bool requestOut_ = false;
    bool paid_ = false;
    // Held weakly by the video's answer, which may come after the pop-up is gone.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

} // namespace game
