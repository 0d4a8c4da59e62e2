/*
 * Plans a working day when the popup opens and turns the result into dish rows, an expected
 * revenue and the slot plan that Pro carries. The order matters: the plan fills Pro::cookingNum,
 * the revenue is summed from it, and the start and video buttons are lit or dimmed by that
 * revenue. Button handlers only store a code in buttonFlg; play_loop picks it up and turns it into
 * owner flags, tutorial steps or a video request. Callbacks that may outlive the popup hold a weak
 * alive_ token and test it before touching members.
 */
#include "game/business/ConfirmWorkPop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/VideoAdResult.h"
#include "game/business/CookingListMC.h"
#include "game/business/DayPlanner.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/Random.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {

ConfirmWorkPop::ConfirmWorkPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    // Both frame hooks depend on the clip reaching the closing frame; a shorter clip is logged and
    // gets neither.
    if (frameCount() >= CLOSE_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(CLOSE_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("ConfirmWorkPop() @ the clip has no frame " + std::to_string(CLOSE_END_FRAME));
    }
    haikeiMC = child<rt::Container>("mc_haikei");
    dialogMC = child<rt::Container>("mc_dialog");
    if (!dialogMC) {
        logError("ConfirmWorkPop() @ no mc_dialog");
        return;
    }
    expectedRevenue_ = inDialog("mc_expectedRevenue");
    if (expectedRevenue_) {
        for (const char* name : {"text_gold", "text_silver", "text_bronze"}) {
            if (auto t = expectedRevenue_->child<rt::TextField>(name)) {
                t->setText("0");
                t->setInputEnabled(false);
            }
        }
        adButton_ = expectedRevenue_->child<rt::Clip>("mc_koukokuButton");
    }
    cookingList_ = inDialog("mc_cookingList");
    if (cookingList_) {
        // Slots count from 1, so element 0 stays null. A row the clip does not have is null as
        // well, which is why later uses test the pointer.
        for (std::int32_t k = 1; k <= SLOT_MAX; ++k)
            cookingData_[static_cast<std::size_t>(k)] =
                cookingList_->child<CookingListMC>("mc_cookingData_" + std::to_string(k));
        neko_ = cookingList_->child<rt::Clip>("mc_neko");
        harigami_ = cookingList_->child<rt::Clip>("mc_harigami");
    }
    startButton_ = inDialog("mc_startButton");
    workskipPop_ = inDialog("mc_workskipPop");
    tutorial_1 = inDialog("mc_tutorial_1");
    tutorial_3_ = inDialog("mc_tutorial_3");
    tutorialFade_ = inDialog("mc_tutorial_fade");

    button(startButton_, BUTTON_START);
    if (tutorial_1) button(tutorial_1->child<rt::Container>("mc_tutorial_nextButton"), BUTTON_TUTORIAL_NEXT);
    button(adButton_, BUTTON_AD);
    if (workskipPop_) {
        button(workskipPop_->child<rt::Container>("mc_ok"), BUTTON_AD_OK);
        button(workskipPop_->child<rt::Container>("mc_close"), BUTTON_AD_CANCEL);
    }
    if (auto close = inDialog("mc_closeButton")) {
        addCloseButton(close, closeHandler(), PRESS_SCALE);
        if (main && main->buttonManager) main->buttonManager->changeSoundEfect(close, "SE_SLIDE_CLOSE");
    }
    // The casts give the braced list one element type, without which the loop would not compile.
    // Null entries are harmless because show() passes over them.
    for (const auto& node : {std::static_pointer_cast<rt::Node>(expectedRevenue_), std::static_pointer_cast<rt::Node>(tutorial_1),
                             std::static_pointer_cast<rt::Node>(tutorial_3_), std::static_pointer_cast<rt::Node>(tutorialFade_),
                             std::static_pointer_cast<rt::Node>(harigami_), std::static_pointer_cast<rt::Node>(workskipPop_)})
        show(node, false);
}

// A missing piece is logged and returned as null so that construction can go on; whoever uses the
// result has to accept null.
std::shared_ptr<rt::Clip> ConfirmWorkPop::inDialog(std::string_view name) const {
    auto found = dialogMC ? dialogMC->child<rt::Clip>(name) : nullptr;
    if (!found) logError("ConfirmWorkPop() @ no " + std::string(name));
    return found;
}

void ConfirmWorkPop::show(const std::shared_ptr<rt::Node>& node, bool on) {
    if (node) node->setVisible(on);
}

// The press does no work itself. It leaves its code for play_loop, so of two presses before the
// next pass the later one wins.
void ConfirmWorkPop::button(const std::shared_ptr<rt::Container>& target, std::int32_t code) {
    if (!target || !main || !main->buttonManager) return;
    // The handler captures a raw this, so it needs the token: once the popup is destroyed the weak
    // pointer has expired and a late event does nothing.
    std::weak_ptr<bool> alive = alive_;
    main->buttonManager->addEventListenerDownUp(target, [this, alive, code](rt::Event&) {
        if (!alive.expired()) buttonFlg = code;
    }, PRESS_SCALE);
}

void ConfirmWorkPop::setLit(const std::shared_ptr<rt::Node>& target, bool lit) {
    if (!target) return;
    meidoChange(target, lit ? 0 : -0.5);
    Tutility::toEnabled(target, lit);
}

// setflg_ lets the planning run once per opening; a repeated call stops here until popClose lowers
// it. calcRevenue reads the plan calcCookingList has left in Pro, and afterPlanning reads the
// revenue, so the three calls cannot change places.
void ConfirmWorkPop::popOpen() {
    openCommon();
    if (setflg_) return;
    setflg_ = true;
    calcCookingList();
    calcRevenue();
    afterPlanning();
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    for (std::int32_t dish = 1; dish <= Pro::COOKING_MAX; ++dish)
        m->pro->cookingCountDatasOld[static_cast<std::size_t>(dish)] = m->saveDataManager->GetcookingCnt(dish);
}

// Raising tutorialflg is what starts the tutorial branch of play_loop, so it is decided when the
// opening has finished, from the save's flag at that moment.
void ConfirmWorkPop::openEnd() {
    BasePop::openEnd();
    Main* m = Main::getInstance();
    tutorialflg = m && m->saveDataManager && m->saveDataManager->MainTutorialFlg() != 0 ? 1 : 0;
}

// Lowering setflg_ makes the next popOpen plan again. Pro::cookingNum and expectedRevenue are not
// reset here, so the plan remains readable after closing.
void ConfirmWorkPop::popClose() {
    closeCommon();
    setflg_ = false;
    if (Main* m = Main::getInstance(); m && m->pro) {
        m->pro->revenue = 0;
        m->pro->tapGuestRevenue = 0;
    }
}

void ConfirmWorkPop::resetStock() { inventoryDatas_ = resetInventoryDatas_; }

void ConfirmWorkPop::calcCookingList(bool) {
    Main* m = Main::getInstance();
    if (!m || !m->pro) return;
    Pro& pro = *m->pro;
    if (m->saveDataManager) m->saveDataManager->addToPlayData();
    // The old plan and all five rows are emptied first, because a new plan may use fewer slots and
    // last time's dishes would otherwise remain in the rest.
    pro.cookingNum.clear();
    for (std::int32_t k = 1; k <= SLOT_MAX; ++k)
        if (const auto& row = cookingData_[static_cast<std::size_t>(k)]) row->SetFoodData(k, 0, 0);
    // A given plan takes precedence even when its list is empty; the rows then stay clear and the
    // revenue comes to 0.
    if (givenPlan_) placeGiven(pro);
    else planFromStock(pro);
    pro.guestMax = DayPlanner::GUEST_MAX;
}

// Slots follow the order of the entries, and entries after the fifth are dropped. A slot whose row
// is missing from the clip still goes into Pro.
void ConfirmWorkPop::placeGiven(Pro& pro) {
    std::int32_t slot = 1;
    for (const auto& entry : *givenPlan_) {
        if (slot > SLOT_MAX) break;
        if (const auto& row = cookingData_[static_cast<std::size_t>(slot)]) row->SetFoodData(slot, entry.ListNum, entry.Num);
        pro.cookingNum[slot++] = entry;
    }
}

// Main is used untested because calcCookingList has already checked it. Without tables or a save
// the plan stays empty, as the caller has just cleared it.
void ConfirmWorkPop::planFromStock(Pro& pro) {
    Main* m = Main::getInstance();
    if (!m->dataTable || !m->saveDataManager) return;
    const DayPlanner::Input input = planSource_.read(*m->dataTable, *m->saveDataManager);
    const DayPlanner::Plan plan = DayPlanner::plan(input);
    resetInventoryDatas_ = plan.stockLeft;
    resetStock();
    std::int32_t slot = 1;
    for (const auto& s : plan.slots) {
        if (const auto& row = cookingData_[static_cast<std::size_t>(slot)]) {
            row->SetFoodData(slot, s.dish, s.portions);
            if (s.storyIcon) row->setSubScenarioIcon();
        }
        // The price travels as the table's text; calcRevenue turns it back into a number with
        // parsePrice.
        pro.cookingNum[slot++] = Pro::CookingNumEntry{s.dish, s.portions, planSource_.priceText(s.dish)};
    }
}

void ConfirmWorkPop::calcRevenue() {
    Main* m = Main::getInstance();
    if (!m || !m->pro) return;
    Pro& pro = *m->pro;
    // The bonus is applied and cut to a whole number per portion, before multiplying. A price of
    // 125 with a bonus of 1.1 gives 137, and four portions give 548, not 550.
    std::int64_t sum = 0;
    for (const auto& [slot, entry] : pro.cookingNum) {
        const auto perPortion =
            static_cast<std::int64_t>(std::trunc(DayPlanSource::parsePrice(entry.Value) * pro.kansyaBonus));
        sum += perPortion * entry.Num;
    }
    // One factor covers the whole sum, so planning the same dishes again can show another figure:
    // 548 becomes 520 at 0.95 and 575 at 1.05. The clamp comes before the integer cast.
    const double factor = Random::rangeNumber(0.95, 1.05);
    const auto value = static_cast<std::int64_t>(
        std::clamp(std::trunc(static_cast<double>(sum) * factor), 0.0, static_cast<double>(Pro::MONEY_MAX)));
    // Stored before the panel is checked, since afterPlanning needs the value even when the clip
    // has no revenue panel.
    pro.expectedRevenue = value;
    if (!expectedRevenue_) return;
    // A gold is 1,000,000 and a silver 1,000, so 12,345,678 shows as 12, 345 and 678. The parts
    // are not padded: 5,000,007 shows as 5, 0 and 7.
    const std::int64_t parts[] = {value / 1000000, value % 1000000 / 1000, value % 1000};
    const char* names[] = {"text_gold", "text_silver", "text_bronze"};
    for (int i = 0; i < 3; ++i)
        if (auto t = expectedRevenue_->child<rt::TextField>(names[i])) t->setText(std::to_string(parts[i]));
}

// An expected revenue of 0, as from an empty plan, shows the notice and disables both the start
// and the video button.
void ConfirmWorkPop::afterPlanning() {
    Main* m = Main::getInstance();
    const bool open = m && m->pro && m->pro->expectedRevenue > 0;
    show(harigami_, !open);
    if (neko_) neko_->stopAt(open ? 1 : 2);
    setLit(startButton_, open);
    setLit(adButton_, open);
    if (adButton_) {
        if (open) adButton_->playFrom(1);
        else adButton_->stopAt(1);
    }
}

void ConfirmWorkPop::play_loop() {
    Main* m = Main::getInstance();
    const bool mainTutorial = m && m->saveDataManager && m->saveDataManager->MainTutorialFlg() != 0;
    if (tutorialflg == 1) {
        const double fps = m ? m->fps : 24;
        // At 24 fps the limit is 2.4, so three passes are spent disabled before the tutorial
        // appears. The early return also leaves any stored button code waiting.
        if (tutorialDelay_ < fps * 0.1) {
            Tutility::toEnabled(self(), false);
            ++tutorialDelay_;
            return;
        }
        Tutility::toEnabled(self(), true);
        show(tutorialFade_, true);
        show(tutorial_1, true);
    }

    // One report is passed on per pass, because the owner has a single field for it; a second
    // row's report waits for the next pass. Zeroing the row's value keeps it from being reported
    // twice.
    for (std::int32_t k = 1; k <= SLOT_MAX; ++k) {
        const auto& row = cookingData_[static_cast<std::size_t>(k)];
        if (row && row->notifyParentRecipe() != 0) {
            notifyParentCookingNo = row->notifyParentRecipe();
            row->setNotifyParentRecipe(0);
            break;
        }
    }

    // The code is taken and cleared before it is handled, so one press acts once.
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    switch (flg) {
    case BUTTON_CLOSE:
        notifyParentClose = BUTTON_CLOSE;
        resetStock();
        break;
    case BUTTON_START:
        notifyParentStart = 1;
        if (mainTutorial) {
            show(tutorial_1, false);
            show(tutorial_3_, false);
            show(tutorialFade_, false);
        }
        break;
    case BUTTON_AD:
        show(workskipPop_, true);
        break;
    case BUTTON_TUTORIAL_NEXT:
        tutorialflg = 0;
        show(tutorial_1, false);
        if (mainTutorial) {
            show(tutorialFade_, true);
            show(tutorial_3_, true);
            // The last child is drawn on top, which lifts the start button above the fade just
            // shown.
            if (startButton_ && dialogMC) dialogMC->setChildIndex(startButton_.get(), dialogMC->numChildren() - 1);
        }
        break;
    case BUTTON_AD_OK:
        // adRequestOut_ allows one video request at a time. It is lowered when the answer arrives;
        // closing the question with the cancel button does not lower it.
        if (m && m->adManager && !adRequestOut_) {
            adRequestOut_ = true;
            std::weak_ptr<bool> alive = alive_;
            m->adManager->playRewardedAd(AD_EVENT, [this, alive](std::string_view result) {
                if (!alive.expired()) rewardedAdFinishedCallback(result);
            });
        }
        break;
    case BUTTON_AD_CANCEL:
        show(workskipPop_, false);
        break;
    default:
        break;
    }
}

void ConfirmWorkPop::rewardedAdFinishedCallback(std::string_view result) {
    // Lowered before any early return, so the video can be asked for again after a failure or a
    // cancel.
    adRequestOut_ = false;
    if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
        notifyParentAdFailure = 1;
        return;
    }
    // Only a watched video grants the bonus; a cancel, or a text no facade sends, changes nothing.
    if (result != VideoAdResult::FINISHED) return;
    // The button stays dimmed after a grant until afterPlanning runs again on a later opening.
    setLit(adButton_, false);
    if (adButton_) adButton_->stopAt(1);
    show(workskipPop_, false);
    if (Main* m = Main::getInstance(); m && m->pro) m->pro->bonusRewardFlg = 1;
}

// setflg_ is left alone, so a following popOpen still plans for itself, and the buttons are not
// relit.
void ConfirmWorkPop::DebugConfirmWork() {
    calcCookingList();
    calcRevenue();
    if (Main* m = Main::getInstance(); m && m->pro && m->pro->expectedRevenue > 0 && m->saveDataManager)
        m->saveDataManager->addToPlayData();
}

} // namespace game
