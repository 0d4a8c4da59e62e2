#pragma once
// Placeholder of the day preparation until its screen lands: it plans the day from the
// ingredient stock (DayPlanner), or takes the plan a harness handed in, shows the expected
// revenue, and reports start and close.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/business/DayPlanSource.h"
#include "game/data/Pro.h"
#include "game/standin/StandInPop.h"

namespace game {

class ConfirmWorkPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "ConfirmWorkPop";
    static constexpr std::int32_t BUTTON_START = 1;
    static constexpr std::int32_t SLOT_MAX = 5;

    ConfirmWorkPop();

    // Opens and, once per opening, plans the day and takes the snapshot of cooked counts.
    void popOpen() override;
    // Closes; the day's two revenues start again from 0.
    void popClose() override;
    // Fills Pro::cookingNum and Pro::expectedRevenue.
    void calcCookingList(bool flag = false);
    // The plan and expected revenue without display or snapshot.
    void DebugConfirmWork();

    // A fixed plan for the next plannings (tests and tools); none plans from the stock.
    void usePlan(std::optional<std::vector<Pro::CookingNumEntry>> plan) { givenPlan_ = std::move(plan); }

    std::int32_t notifyParentClose = 0;
    std::int32_t notifyParentStart = 0;
    std::int32_t notifyParentCookingNo = 0;
    std::int32_t notifyParentAdFailure = 0;

protected:
    void onButton(std::int32_t code) override;

private:
    void planFromStock(Pro& pro);
    void calcRevenue();
    void showRevenue();

    bool setflg_ = false;
    DayPlanSource planSource_;
    std::optional<std::vector<Pro::CookingNumEntry>> givenPlan_;
};

} // namespace game
