#pragma once
// The day preparation: on each opening it plans the day from the ingredient stock (DayPlanner),
// shows the five dish rows, works out the expected revenue and hands the plan to the floors
// through Pro. The owner polls its flags: start, close, a row's recipe, a failed video.
//
// The clip: `mc_haikei` and `mc_dialog`; inside the dialog `mc_expectedRevenue` (`text_gold`,
// `text_silver`, `text_bronze`, `mc_koukokuButton`), `mc_cookingList` (`mc_cookingData_1`..5,
// `mc_neko`, `mc_harigami`), `mc_startButton`, `mc_closeButton`, `mc_workskipPop` (`mc_ok`,
// `mc_close`), `mc_tutorial_1` (`mc_tutorial_nextButton`), `mc_tutorial_3`, `mc_tutorial_fade`.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/business/DayPlanSource.h"
#include "game/data/Pro.h"
#include "game/shell/BasePop.h"

namespace game {

class CookingListMC;

class ConfirmWorkPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "ConfirmWorkPop";
    static constexpr std::int32_t SLOT_MAX = 5;
    static constexpr double PRESS_SCALE = 0.9;
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int CLOSE_END_FRAME = 30;
    static constexpr std::string_view AD_EVENT = "AdditionalOrder_x2";

    static constexpr std::int32_t BUTTON_START = 1;
    static constexpr std::int32_t BUTTON_TUTORIAL_NEXT = 2;
    static constexpr std::int32_t BUTTON_AD = 3;
    static constexpr std::int32_t BUTTON_AD_OK = 11;
    static constexpr std::int32_t BUTTON_AD_CANCEL = 12;

    ConfirmWorkPop();

    // Opens and, once per opening, plans the day and takes the snapshot of cooked counts.
    void popOpen();
    void openEnd() override;
    // Closes; the day's two revenues start again from 0.
    void popClose();
    void play_loop() override;
    // Fills the rows, Pro::cookingNum and Pro::guestMax; the flag changes nothing.
    void calcCookingList(bool flag = false);
    // The plan and expected revenue without opening or snapshot.
    void DebugConfirmWork();
    void rewardedAdFinishedCallback(std::string_view result);

    // A fixed plan for the next plannings (tests and tools only); none plans from the stock.
    void usePlan(std::optional<std::vector<Pro::CookingNumEntry>> plan) { givenPlan_ = std::move(plan); }

    std::int32_t notifyParentStart = 0;
    std::int32_t notifyParentClose = 0;
    std::int32_t notifyParentCookingNo = 0;
    std::int32_t notifyParentAdFailure = 0;
    // Nothing raises it.
    std::int32_t notifyParentLetterCollection() const { return 0; }
    void setNotifyParentLetterCollection(std::int32_t) {}

    std::shared_ptr<rt::Clip> tutorial_1;

    std::int32_t tutorialMode() const { return tutorialflg; }
    const std::array<std::shared_ptr<CookingListMC>, SLOT_MAX + 1>& rows() const { return cookingData_; }

private:
    void calcRevenue();
    void afterPlanning();
    void planFromStock(Pro& pro);
    void placeGiven(Pro& pro);
    void setLit(const std::shared_ptr<rt::Node>& button, bool lit);
    void button(const std::shared_ptr<rt::Container>& target, std::int32_t code);
    std::shared_ptr<rt::Clip> inDialog(std::string_view name) const;
    void resetStock();
    void show(const std::shared_ptr<rt::Node>& node, bool on);

    std::shared_ptr<rt::Clip> expectedRevenue_;
    std::shared_ptr<rt::Clip> adButton_;
    std::shared_ptr<rt::Clip> cookingList_;
    std::shared_ptr<rt::Clip> neko_;
    std::shared_ptr<rt::Clip> harigami_;
    std::shared_ptr<rt::Clip> startButton_;
    std::shared_ptr<rt::Clip> workskipPop_;
    std::shared_ptr<rt::Clip> tutorial_3_;
    std::shared_ptr<rt::Clip> tutorialFade_;
    std::array<std::shared_ptr<CookingListMC>, SLOT_MAX + 1> cookingData_{};

    DayPlanner::Stock inventoryDatas_{};
    DayPlanner::Stock resetInventoryDatas_{};
    bool setflg_ = false;
    std::int32_t tutorialDelay_ = 0;
    bool adRequestOut_ = false;
    DayPlanSource planSource_;
    std::optional<std::vector<Pro::CookingNumEntry>> givenPlan_;
    // Held weakly by button handlers and the video's answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
