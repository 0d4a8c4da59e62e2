#pragma once
// Pays the money earned while the app was away, as soon as it opens, and offers the same amount
// again for a rewarded video ("HouchiBonus"); the player leaves through a confirmation of what
// was received.
//
// Opening stamps the interruption clock before its save, so a kill after the payment does not
// find the same absence again. One video is awaited at a time: OK takes no taps meanwhile, only
// the first "finished" of a request pays, and a reply nobody awaits is dropped.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/facility/FacilityParts.h"
#include "game/shell/BasePop.h"
#include "game/shell/RewardedVideoAsk.h"

namespace game {

class HouchiBonusPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "HouchiBonusPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::string_view REWARD_EVENT = "HouchiBonus";
    static constexpr std::int32_t BUTTON_NORMAL = 1;
    static constexpr std::int32_t BUTTON_BONUS = 2;
    static constexpr std::int32_t BUTTON_OK = 3;
    static constexpr std::int32_t BUTTON_CANCEL = 4;

    HouchiBonusPop();

    // Ignored while shown.
    void popOpen();
    void houchiBonusUpdate();
    void play_loop() override;
    void popClose();
    void remove() override;
    void rewardedAdFinishedCallback(std::string_view result);

    // The save model's amount rounded up, and twice that.
    std::int32_t houchiMoney = 0;
    std::int32_t rewardMoney = 0;
    std::int32_t notifyParentClose = 0;
    std::int32_t notifyParentAdFailure = 0;

    bool awaitingVideo() const { return video_.awaiting(); }

    std::shared_ptr<rt::Clip> getNormal, getBonus, bonusPop, okButton, cancelButton, kakuninPopAnim, baiUI,
        kakuninClose;
    // The amount on the first panel, on the offer (and doubled), on the confirmation.
    facility_parts::CoinTexts firstTexts, offerTexts, offerDoubledTexts, confirmationTexts;

private:
    void kakuninPopInit();
    void setOkUsable(bool on);
    void videoPaid();
    // Adds the amount to the saved money and stores the day group.
    void pay();

    bool _notifyParentNormal = false;
    bool _notifyParentBonus = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    RewardedVideoAsk video_{CLASS_NAME, REWARD_EVENT, [this] { videoPaid(); }, [this](bool failed) {
                                setOkUsable(true);
                                if (failed) notifyParentAdFailure = 1;
                            }};
};

} // namespace game
