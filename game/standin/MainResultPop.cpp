/*
 * Books a finished day into the save data, draws a bonus offer and pays the extra money after a
 * completed rewarded video. popOpen runs book before drawOffer, because the offer is computed from
 * the dayTotal_ that book sets. The reward button leads through playReward to the ad callback,
 * where requestOut_ and paid_ keep requests and payments from doubling. popClose clears the day's
 * revenue counters, so they must be booked before it.
 */
#include "game/standin/MainResultPop.h"

#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/VideoAdResult.h"
#include "game/business/DayBooking.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/util/Random.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game {

MainResultPop::MainResultPop() : StandInPop(CLASS_NAME) {
    addButton("mc_nextButton", BUTTON_NEXT);
    if (part("mc_rewardButton")) addButton("mc_rewardButton", BUTTON_REWARD);
    showOfferButton(false);
}

void MainResultPop::popOpen() {
    // Without this guard a second call would book the same day again.
    if (isDisp()) return;
    openCommon();
    paid_ = false;
    diffRevenue = 0;
    bonusRevenue = 0;
    book();
    drawOffer();
    Main* m = Main::getInstance();
    const bool offered = m && m->pro && m->pro->revenueBonus > 0;
    if (auto button = part("mc_rewardButton")) button->setVisible(offered);
    // requestOut_ is not reset on opening, so the button stays unlit while an earlier video
    // request is still unanswered.
    showOfferButton(offered && !requestOut_);
}

void MainResultPop::popClose() {
    closeCommon();
    if (Main* m = Main::getInstance(); m && m->pro) {
        m->pro->revenue = 0;
        m->pro->tapGuestRevenue = 0;
    }
}

void MainResultPop::DebugResultDataSave() {
    book();
    drawOffer();
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager || m->pro->revenueBonus != 5) return;
    // The day total is already paid by book, so a fivefold offer adds four more: a day of 1000
    // pays another 4000.
    const std::int64_t reward = static_cast<std::int64_t>(dayTotal_) * 4;
    if (m->dataTable) m->dataTable->setMoney(reward);
    m->saveDataManager->setMoney(reward);
}

void MainResultPop::book() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    bonusNum = pro.tapGuestRevenue.value();
    // Takes the count as it was before SetdayCount changes it.
    pro.dayCount = save.dayCount();
    save.SetdayCount();
    // Added in 64 bits, since two large 32-bit revenues could overflow before the clamp.
    dayTotal_ = rt::clampToInt32(static_cast<std::int64_t>(pro.revenue.value()) + bonusNum);
    save.setMoney(dayTotal_);
    // Must be read before the next line overwrites it with today's total.
    pro.yesterdayRevenue = save.yesterdayRevenue();
    save.setYesterdayRevenue(dayTotal_);
    save.setRevenueALL(dayTotal_);
    pro.rankingNum = save.getRankingNum();

    DayBooking::RankInput in;
    in.margin = Random::range(1, 10);
    in.rankBefore = save.getRankingNum();
    if (m->dataTable) {
        Tables& tables = *m->dataTable;
        in.placeRevenue = [&tables](std::int32_t place) { return tables.getNextRankMoney(place); };
        // Main stories 1..10 are the rows after the five tutorial rows.
        for (std::int32_t story = 1; story <= DayBooking::STORY_MAX; ++story) {
            // Story 1 reads row 6 and story 10 reads row 15.
            in.unlockRank[static_cast<std::size_t>(story)] = tables.getStageUnlook_1(story + 5);
            in.started[static_cast<std::size_t>(story)] = save.isMainScenario(story) != 0;
        }
        // revenueALL already includes today, because setRevenueALL ran above. Without tables the
        // rank stays unchanged.
        newRanking = DayBooking::newRank(save.revenueALL(), in);
        oldRank = tables.getShopClass();
    } else {
        newRanking = save.getRankingNum();
    }
    save.setRankingNum(newRanking);
    // Saved only after the new rank is set, and the tables are reloaded after that, so both steps
    // include the whole booking.
    save.dayDataSave();
    if (m->dataTable) m->dataTable->loadSaveData();
    if (auto text = textField("text_result"))
        text->setText(std::to_string(pro.revenue.value()) + " + " + std::to_string(pro.tapGuestRevenue.value()));
}

void MainResultPop::drawOffer() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    // Clearing first means a day during the main tutorial ends with no offer.
    pro.revenueBonus = 0;
    if (save.MainTutorialFlg() != 0) return;
    save.BonusProbabilityTwoPlus();
    const double share = DayBooking::dayShare(dayTotal_, pro.RevenueMAX(), save.upgradeBonus(), pro.guestMax);
    save.setBonusProbabilityFive(DayBooking::quintupleChance(share));
    // Both chances are updated before this roll of 1 to 100; a draw that yields an offer then
    // resets them.
    const std::int32_t offer =
        DayBooking::offer(Random::range(1, 100), save.BonusProbabilityTwo(), save.BonusProbabilityFive());
    if (offer != 0) save.BonusProbabilityReset();
    pro.revenueBonus = offer;
}

void MainResultPop::showOfferButton(bool lit) {
    auto button = part("mc_rewardButton");
    if (!button) return;
    Tutility::toEnabled(button, lit);
    if (Main* m = Main::getInstance(); m && m->pro) m->pro->meidoChange(button.get(), lit ? 0 : -0.5);
}

void MainResultPop::onButton(std::int32_t code) {
    if (code == BUTTON_NEXT) notifyParentNext = 1;
    else if (code == BUTTON_REWARD) playReward();
}

void MainResultPop::playReward() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->adManager || requestOut_ || paid_ || m->pro->revenueBonus == 0) return;
    // Set before the ad call: if the answer came during that call, setting it afterwards would
    // leave the request marked as open for good.
    requestOut_ = true;
    showOfferButton(false);
    const std::string event = m->pro->revenueBonus == 5 ? "Business_x5" : "Business_x2";
    std::weak_ptr<bool> life = life_;
    m->adManager->playRewardedAd(event, [this, life](std::string_view result) {
        if (!life.expired()) rewardedAdFinishedCallback(result);
    });
}

void MainResultPop::rewardedAdFinishedCallback(std::string_view result) {
    requestOut_ = false;
    Main* m = Main::getInstance();
    if (result != VideoAdResult::FINISHED) {
        // Only failure and timeout are reported to the owner; another unfinished result just
        // relights the button so the player can try again.
        if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) notifyParentAdFailure = 1;
        showOfferButton(!paid_ && isDisp());
        return;
    }
    // Nothing on offer pays nothing, whoever calls.
    if (paid_ || !m || !m->pro || !m->saveDataManager || m->pro->revenueBonus == 0) return;
    paid_ = true;
    diffRevenue = dayTotal_;
    // Only the difference is paid, as the day itself is booked: for 1000, a fivefold offer adds
    // 4000 and a double one 1000.
    bonusRevenue = rt::clampToInt32(static_cast<std::int64_t>(dayTotal_) * (m->pro->revenueBonus == 5 ? 4 : 1));
    m->saveDataManager->setMoney(bonusRevenue);
    m->saveDataManager->dayDataSave();
    if (m->dataTable) m->dataTable->loadSaveData();
    showOfferButton(false);
}

} // namespace game
