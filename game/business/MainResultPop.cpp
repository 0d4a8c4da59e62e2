/*
 * Books the result of a business day and then shows it step by step. popOpen() writes the takings
 * and the new rank to the save first, so the screens that follow replay figures already stored;
 * only a watched video pays more, in rewardedAdFinishedCallback(). play_loop() is the clock: it
 * runs one step function for the current resultStat_ and then handles at most one button press,
 * left in buttonFlg by the listeners. Steps hand over through moveTo() or changeStat() and share
 * the counters animDelay_ and animFlg_. News for the owner goes out through the notifyParent
 * flags.
 */
#include "game/business/MainResultPop.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/VideoAdResult.h"
#include "game/business/DayBooking.h"
#include "game/business/RankPanel.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/ranking/DayRankingList.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Random.h"
#include "game/util/TextWrite.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextStyle.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr double RANK_SUFFIX_SIZE = 57;
constexpr double FADE_STEP = 0.2;
constexpr double BAR_STEP = 5;

// Walks the path one child name at a time. A missing child, a node that is no container or a final
// node of another type gives null, so lookups can be chained from a part that was itself not
// found.
template <class T = rt::Clip>
std::shared_ptr<T> find(const std::shared_ptr<rt::Container>& from, std::initializer_list<const char*> path) {
    std::shared_ptr<rt::Node> node = from;
    for (const char* name : path) {
        const auto c = std::dynamic_pointer_cast<rt::Container>(node);
        node = c ? c->getChildByName(name) : nullptr;
    }
    return std::dynamic_pointer_cast<T>(node);
}

void setCoins(const std::shared_ptr<rt::Container>& at, const char* gold, const char* silver, const char* bronze,
              std::int64_t value) {
    // Negative amounts show as 0. The split is by thousands without padding: 12345678 becomes 12
    // gold, 345 silver and 678 bronze.
    const std::int64_t v = std::max<std::int64_t>(0, value);
    if (auto t = find<rt::TextField>(at, {gold})) t->setText(std::to_string(v / 1000000));
    if (auto t = find<rt::TextField>(at, {silver})) t->setText(std::to_string(v % 1000000 / 1000));
    if (auto t = find<rt::TextField>(at, {bronze})) t->setText(std::to_string(v % 1000));
}

void showNode(const std::shared_ptr<rt::Node>& node, bool on) {
    if (node) node->setVisible(on);
}

// Tells whether a clip has played up to a label. A missing clip, or a label whose frame is 0,
// counts as reached, so a step waiting on it moves on instead of hanging.
bool standsOn(const std::shared_ptr<rt::Clip>& clip, std::string_view label) {
    if (!clip) return true;
    const int frame = clip->frameOfLabel(label);
    return frame == 0 || clip->frame() >= frame;
}

} // namespace

// Handles to the children of the clip, looked up once in the constructor. An entry is null when
// its child was not found, which is why users test before use.
struct MainResultPop::Parts {
    std::shared_ptr<rt::Clip> sales, salesTap, revenuePop, kansyaIcon, rewardBonus, bonusCalculation;
    std::shared_ptr<rt::Clip> graphpop, salesNeko, yesterdayGraph, yesterdayMask, todayGraph, todayMask;
    std::shared_ptr<rt::Clip> yesterdayLabel, todayLabel, trendIcon, rewardUI, reward2, reward5, bonusDoubleUI, unReward;
    std::shared_ptr<rt::Clip> koukoku, okButton, cancelButton;
    std::shared_ptr<rt::Clip> storeRanking, rankingStarFrame, rankingNeko, rankingView, rankingMask, rankingContainer;
    std::shared_ptr<rt::Clip> rankingTap, rankingTuto, rankingTutoNext;
    std::shared_ptr<rt::Clip> rankpop, rankStarFrame, starAnim, syougou, rankNeko, rankUpAnim, rankBar, rankTap;
    std::shared_ptr<rt::Clip> rankTuto, rankTutoUI, rankArrow, rankTutoNext, nextDay;
    std::shared_ptr<rt::TextField> rankingText, rankText, syougouText;
    std::array<std::shared_ptr<rt::TextField>, 3> bodies;
};

// Gives the y at which each bar's mask stops; stepGraph() lowers the masks' y from BAR_NONE to
// these values. If the smaller day is at most half the larger, the larger goes to BAR_FULL and the
// smaller rises in proportion: 250 against 1000 ends 62.5 below BAR_NONE in value, then truncated.
// Above half, the smaller is fixed at 78 and the ratio shifts the larger instead: 800 against 1000
// puts it at BAR_FULL + 48.8, truncated.
MainResultPop::Bars MainResultPop::barEnds(std::int64_t today, std::int64_t yesterday) {
    const auto T = static_cast<double>(today);
    const auto Y = static_cast<double>(yesterday);
    auto cut = [](double v) { return static_cast<std::int32_t>(std::trunc(v)); };
    if (Y < T) {
        if (2 * Y <= T) return {cut(BAR_NONE - Y / T * 250), static_cast<std::int32_t>(BAR_FULL)};
        return {78, cut(Y / T * 61 + BAR_FULL)};
    }
    if (Y > T) {
        if (2 * T <= Y) return {static_cast<std::int32_t>(BAR_FULL), cut(BAR_NONE - T / Y * 250)};
        return {cut(T / Y * 61 + BAR_FULL), 78};
    }
    // Equal days without takings keep both masks at BAR_NONE, their starting place, so no bar
    // grows.
    if (T <= 0) return {static_cast<std::int32_t>(BAR_NONE), static_cast<std::int32_t>(BAR_NONE)};
    return {78, 78};
}

MainResultPop::MainResultPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)), p_(std::make_unique<Parts>()) {
    if (frameCount() >= CLOSE_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(CLOSE_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("MainResultPop() @ the clip has no frame " + std::to_string(CLOSE_END_FRAME));
    }
    haikeiMC = child<rt::Container>("mc_haikei");
    dialogMC = child<rt::Container>("mc_dialog");
    Parts& p = *p_;
    const auto& d = dialogMC;
    p.sales = find(d, {"mc_toDaySales"});
    p.salesTap = find(d, {"mc_toDaySales", "mc_nextResultButton"});
    p.revenuePop = find(d, {"mc_toDaySales", "mc_revenuePop"});
    p.kansyaIcon = find(p.revenuePop, {"mc_kansyaIcon"});
    p.rewardBonus = find(p.revenuePop, {"mc_rewardBonus"});
    p.bonusCalculation = find(p.revenuePop, {"mc_bonusCalculation"});
    p.graphpop = find(d, {"mc_toDaySales", "mc_graphpop"});
    p.salesNeko = find(p.graphpop, {"mc_textFrame", "mc_neko"});
    p.yesterdayGraph = find(p.graphpop, {"mc_yesterdayGraph"});
    p.yesterdayMask = find(p.graphpop, {"mc_yesterdayGraphMask"});
    p.todayGraph = find(p.graphpop, {"mc_todayGraph"});
    p.todayMask = find(p.graphpop, {"mc_todayGraphMask"});
    p.yesterdayLabel = find(p.graphpop, {"mc_yesterdayRevenue"});
    p.todayLabel = find(p.graphpop, {"mc_todayRevenue"});
    p.trendIcon = find(p.graphpop, {"uriage_Icon"});
    p.rewardUI = find(p.graphpop, {"mc_rewardUI"});
    p.reward2 = find(p.rewardUI, {"mc_rewardButton2"});
    p.reward5 = find(p.rewardUI, {"mc_rewardButton5"});
    p.bonusDoubleUI = find(p.rewardUI, {"mc_bonusDoubleUI"});
    p.unReward = find(p.rewardUI, {"mc_unRewardButton"});
    p.koukoku = find(d, {"mc_koukoku_dialog"});
    p.okButton = find(p.koukoku, {"mc_OKButton"});
    p.cancelButton = find(p.koukoku, {"mc_cancelButton"});
    p.storeRanking = find(d, {"mc_StoreRanking"});
    p.rankingStarFrame = find(p.storeRanking, {"mc_StarFrame"});
    p.rankingText = find<rt::TextField>(p.rankingStarFrame, {"text_Ranking"});
    p.rankingNeko = find(p.storeRanking, {"mc_rankingTextFrame", "mc_neko"});
    p.rankingView = find(p.storeRanking, {"mc_ranking"});
    p.rankingMask = find(p.rankingView, {"ranking_mask"});
    p.rankingContainer = find(p.rankingView, {"testContainer"});
    p.rankingTap = find(p.storeRanking, {"mc_nextResultButton"});
    p.rankingTuto = find(p.storeRanking, {"mc_tutoRankUP"});
    p.rankingTutoNext = find(p.rankingTuto, {"mc_tutoNextButton"});
    p.rankpop = find(d, {"mc_rankpop"});
    p.rankStarFrame = find(p.rankpop, {"mc_StarFrame"});
    p.starAnim = find(p.rankStarFrame, {"mc_starAnim"});
    p.syougou = find(p.rankStarFrame, {"mc_syougou"});
    p.syougouText = find<rt::TextField>(p.syougou, {"text_syougou"});
    p.rankText = find<rt::TextField>(p.rankStarFrame, {"text_rankingNum"});
    p.rankNeko = find(p.rankpop, {"mc_rankTextFrame", "mc_neko"});
    p.rankUpAnim = find(p.rankpop, {"mc_rankUpAnim"});
    p.rankBar = find(p.rankpop, {"mc_rankBar"});
    p.rankTap = find(p.rankpop, {"mc_nextResultButton"});
    p.rankTuto = find(p.rankpop, {"mc_tutoRankUP"});
    p.rankTutoUI = find(p.rankTuto, {"mc_tutoUI"});
    p.rankArrow = find(p.rankTutoUI, {"mc_arrow"});
    p.rankTutoNext = find(p.rankTuto, {"mc_tutoNextButton"});
    p.nextDay = find(d, {"mc_nextDay"});
    p.bodies = {find<rt::TextField>(p.graphpop, {"mc_textFrame", "txt_body"}),
                find<rt::TextField>(p.storeRanking, {"mc_rankingTextFrame", "txt_body"}),
                find<rt::TextField>(p.rankpop, {"mc_rankTextFrame", "txt_body"})};
    // mc_revenuePop is looked up under mc_toDaySales rather than directly in the dialog, so both
    // places are tried before a part is logged as absent.
    for (const char* name : {"mc_toDaySales", "mc_revenuePop", "mc_StoreRanking", "mc_rankpop", "mc_koukoku_dialog"})
        if (!find(d, {name}) && !find(p.sales, {name})) logError("MainResultPop() @ no " + std::string(name));

    // Writer i types into text field i: 0 beside the graph, 1 on the ranking, 2 on the rank panel.
    // A missing field leaves its writer null, and later uses test for that.
    for (std::size_t i = 0; i < writers_.size(); ++i) {
        if (!p.bodies[i]) {
            logError("MainResultPop() @ writer " + std::to_string(i) + " has no txt_body");
            continue;
        }
        writers_[i] = std::make_unique<TextWrite>(p.bodies[i]);
        writers_[i]->setWriteSpeed(1);
        writers_[i]->clearText();
    }
    if (p.yesterdayGraph && p.yesterdayMask) p.yesterdayGraph->setMask(p.yesterdayMask);
    if (p.todayGraph && p.todayMask) p.todayGraph->setMask(p.todayMask);
    for (const auto& mask : {p.yesterdayMask, p.todayMask})
        if (mask) mask->setY(BAR_NONE);

    Main* m = Main::getInstance();
    const double correction = m && m->pro ? m->pro->dispCorrectionY : 0;
    for (const auto& node : {p.revenuePop, p.rankingStarFrame, p.rankStarFrame})
        if (node) node->setY(node->y() - correction / 2);
    if (p.rankArrow) p.rankArrow->setY(p.rankArrow->y() - correction);

    // Listeners hold only a weak handle on life_, so a press delivered after this object is gone
    // touches nothing. They store the code and do no more; play_loop() acts on it later. A second
    // press before the next loop replaces the first.
    std::weak_ptr<bool> life = life_;
    auto record = [this, life](std::int32_t code) {
        return [this, life, code](rt::Event&) {
            if (!life.expired()) buttonFlg = code;
        };
    };
    if (m && m->buttonManager) {
        // Both reward buttons send the same code, because the size of the offer is read from
        // revenueBonus and not from the button.
        for (const auto& [button, code] : {std::pair{p.reward2, BUTTON_REWARD}, std::pair{p.reward5, BUTTON_REWARD},
                                           std::pair{p.unReward, BUTTON_UNREWARD}, std::pair{p.okButton, BUTTON_REWARD_OK},
                                           std::pair{p.cancelButton, BUTTON_REWARD_CANCEL},
                                           std::pair{p.rankingTutoNext, BUTTON_TUTORIAL},
                                           std::pair{p.rankTutoNext, BUTTON_TUTORIAL}, std::pair{p.nextDay, BUTTON_NEXT}})
            if (button) m->buttonManager->addEventListenerDownUp(button, record(code), 0.9);
    }
    if (m && m->myClickManager) {
        for (const auto& area : {p.salesTap, p.rankingTap, p.rankTap}) {
            if (!area) continue;
            m->myClickManager->addEventListener(area, record(BUTTON_STAT_CHANGE));
            m->myClickManager->setDownMeido(area, 0);
        }
    }
    if (p.rankingContainer) list_ = std::make_unique<DayRankingList>(p.rankingContainer, p.rankingMask);

    for (const auto& node : {p.storeRanking, p.rankpop, p.nextDay, p.salesTap, p.rankingTap, p.rankTap, p.rankingTuto,
                             p.rankTuto, p.koukoku})
        showNode(node, false);
    for (const auto& area : {p.salesTap, p.rankingTap, p.rankTap}) Tutility::toEnabled(area, false);
    if (p.rankUpAnim) p.rankUpAnim->stopAt(1);
    if (p.rankBar) p.rankBar->stopAt(1);
    if (p.rankingContainer) p.rankingContainer->removeChildren();
    // Set here and not in popOpen(), so the page count of the rank tour carries over when this
    // object is opened again.
    tutoCnt_ = 1;
}

// Defined here, where Parts is a complete type, because the unique_ptr that owns it needs the full
// definition to delete it.
MainResultPop::~MainResultPop() = default;

void MainResultPop::remove() {
    list_.reset();
    for (auto& w : writers_)
        if (w) w->_remove();
    BasePop::remove();
}

std::int32_t MainResultPop::fps() const {
    const Main* m = Main::getInstance();
    // Falls back to 24 without a Main or a positive rate, so the divisions by fps() in the
    // counting steps cannot hit 0.
    return m && m->fps > 0 ? m->fps : 24;
}

bool MainResultPop::tutorialDay() const {
    const Main* m = Main::getInstance();
    return m && m->saveDataManager && m->saveDataManager->MainTutorialFlg() != 0;
}

void MainResultPop::playSE(const char* name) {
    if (Main* m = Main::getInstance(); m && m->soundMaster) m->soundMaster->playSE(name);
}

// --- booking ---------------------------------------------------------------------------------

void MainResultPop::popOpen() {
    // One booking per result: a second opening while shown would book the day twice.
    if (isDisp()) return;
    // The order matters: book() fills dayTotal_, newRanking, rankBefore_ and oldRank, which
    // setUpDisplay() reads. The step is set after both, so play_loop() starts from STAT_BONUS with
    // fresh counters.
    openCommon();
    paid_ = false;
    requestOut_ = false;
    diffRevenue = 0;
    bonusRevenue = 0;
    book();
    setUpDisplay();
    resultStat_ = STAT_BONUS;
    animDelay_ = 0;
    animFlg_ = 0;
}

void MainResultPop::openEnd() {
    BasePop::openEnd();
    // The first line was only queued by setUpDisplay(); typing starts here, once the opening
    // animation has ended.
    if (writers_[0]) writers_[0]->writeStart();
}

void MainResultPop::popClose() {
    closeCommon();
    // Puts the masks back so the bars grow from the start at the next opening. The day's takings
    // are zeroed below so that the next book() does not count them again.
    for (const auto& mask : {p_->yesterdayMask, p_->todayMask})
        if (mask) mask->setY(BAR_NONE);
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
    // book() has already handed over one day total, so a fivefold offer passes on four more.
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
    // Read before SetdayCount(): setUpDisplay() decides on kansyaIcon by the number as it stood
    // before that call.
    pro.dayCount = save.dayCount();
    save.SetdayCount();
    // Added in 64 bits and clamped, so a very large day stops at the 32-bit limit instead of
    // wrapping.
    dayTotal_ = rt::clampToInt32(static_cast<std::int64_t>(pro.revenue.value()) + bonusNum);
    save.setMoney(dayTotal_);
    // Has to be read before the next line replaces it, or the graph would compare the day with
    // itself.
    pro.yesterdayRevenue = save.yesterdayRevenue();
    save.setYesterdayRevenue(dayTotal_);
    save.setRevenueALL(dayTotal_);
    pro.rankingNum = save.getRankingNum();
    // Kept before setRankingNum() overwrites the saved rank: the list, the star count and the bar
    // all start from the old place.
    rankBefore_ = pro.rankingNum;

    DayBooking::RankInput in;
    in.margin = Random::range(1, 10);
    in.rankBefore = save.getRankingNum();
    if (m->dataTable) {
        Tables& tables = *m->dataTable;
        in.placeRevenue = [&tables](std::int32_t place) { return tables.getNextRankMoney(place); };
        // Main stories 1..10 are the rows after the five tutorial rows.
        for (std::int32_t story = 1; story <= DayBooking::STORY_MAX; ++story) {
            in.unlockRank[static_cast<std::size_t>(story)] = tables.getStageUnlook_1(story + 5);
            in.started[static_cast<std::size_t>(story)] = save.isMainScenario(story) != 0;
        }
        // Ranks by the running total, so setRevenueALL() has to have taken the day in first.
        newRanking = DayBooking::newRank(save.revenueALL(), in);
        oldRank = tables.getShopClass();
    } else {
        // Without the tables the rank stands still, so the ranking step reports no change.
        newRanking = save.getRankingNum();
    }
    save.setRankingNum(newRanking);
    // Saved last, once money, totals and rank are all set, so one save holds the whole day.
    save.dayDataSave();
}

void MainResultPop::drawOffer() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    // Cleared first, so a tutorial day leaves no offer and stepReward() passes straight on.
    pro.revenueBonus = 0;
    if (save.MainTutorialFlg() != 0) return;
    save.BonusProbabilityTwoPlus();
    const double share = DayBooking::dayShare(dayTotal_, pro.RevenueMAX(), save.upgradeBonus(), pro.guestMax);
    save.setBonusProbabilityFive(DayBooking::quintupleChance(share));
    const std::int32_t offer =
        DayBooking::offer(Random::range(1, 100), save.BonusProbabilityTwo(), save.BonusProbabilityFive());
    // Reset only after a hit: a draw without an offer leaves the saved chances as they are for the
    // next one.
    if (offer != 0) save.BonusProbabilityReset();
    pro.revenueBonus = offer;
}

// --- display ---------------------------------------------------------------------------------

void MainResultPop::showFigure(std::int64_t value) {
    salesShown_ = value;
    setCoins(p_->revenuePop, "text_gold", "text_silver", "text_bronze", value);
}

void MainResultPop::showRankText(const std::shared_ptr<rt::TextField>& field, std::int32_t rank) {
    if (!field) return;
    const std::string text = RankPanel::rankText(rank);
    field->setText(text);
    // The smaller style covers the last character only, range 2 to 3 for a text of three. At
    // RANKING_MAX and beyond the text keeps one size.
    if (rank >= RankPanel::RANKING_MAX || field->length() < 1) return;
    rt::TextStyle suffix;
    suffix.size = RANK_SUFFIX_SIZE;
    field->setStyle(suffix, field->length() - 1, field->length());
}

std::string MainResultPop::titleOf(std::int32_t shopClass) {
    Main* m = Main::getInstance();
    return m && m->dataTable ? m->dataTable->getStageSyougou(shopClass, "") : std::string();
}

void MainResultPop::setUpDisplay() {
    Parts& p = *p_;
    Main* m = Main::getInstance();
    const Pro* pro = m ? m->pro.get() : nullptr;
    // The figure starts from the sales alone; stepCalculation() counts the tapped guests' share in
    // later. The graph uses the full dayTotal_ from the outset.
    const std::int64_t sales = pro ? pro->revenue.value() : 0;
    const std::int64_t yesterday = pro ? pro->yesterdayRevenue : 0;

    showNode(p.koukoku, false);
    showNode(p.storeRanking, false);
    showNode(p.nextDay, false);
    showNode(p.rankpop, false);
    showNode(p.sales, true);
    showNode(p.salesNeko, true);
    showNode(find(p.graphpop, {"mc_textFrame"}), true);
    if (p.rewardUI) {
        p.rewardUI->setVisible(false);
        p.rewardUI->setAlpha(0);
    }
    for (const auto& b : {p.reward2, p.reward5, p.unReward}) Tutility::toEnabled(b, false);

    const Bars ends = barEnds(dayTotal_, yesterday);
    kinou1MaskPoint_ = ends.yesterday;
    kyou1MaskPoint_ = ends.today;

    if (p.bonusCalculation) {
        setCoins(p.bonusCalculation, "text_bonusGold", "text_bonusSilver", "text_bonusGoldNum", bonusNum);
        if (auto t = find<rt::TextField>(p.bonusCalculation, {"text_tapGestCnt"}))
            t->setText(std::to_string(pro ? pro->tapGuestCnt : 0));
    }
    const std::int64_t money = std::clamp<std::int64_t>(sales, 0, Pro::MONEY_MAX);
    showFigure(money);
    const std::int64_t today = std::clamp<std::int64_t>(dayTotal_, 0, Pro::MONEY_MAX);
    if (p.todayLabel) p.todayLabel->stopAt(2);
    if (p.yesterdayLabel) p.yesterdayLabel->stopAt(1);
    setCoins(p.todayLabel, "text_graphgoldNum", "text_graphsilverNum", "text_graphbronzeNum", today);
    setCoins(p.yesterdayLabel, "text_graphgoldNum", "text_graphsilverNum", "text_graphbronzeNum", yesterday);

    // The line is only queued here. Frames 1, 2 and 3 of trendIcon stand for up, down and level.
    clearWriters();
    if (today > yesterday) {
        if (p.trendIcon) p.trendIcon->stopAt(1);
        if (writers_[0]) writers_[0]->addText("すごいにゃん！\n前日比アップだにゃん！\nこの調子でがんばるにゃん～！", false);
    } else if (today == yesterday) {
        if (p.trendIcon) p.trendIcon->stopAt(3);
        if (writers_[0]) writers_[0]->addText("前日比は横ばいだにゃん。\n毎日コツコツするのも\n大切だにゃん！", false);
    } else {
        if (p.trendIcon) p.trendIcon->stopAt(2);
        if (writers_[0]) writers_[0]->addText("う～ん…。\n前日比ダウンにゃん…。\nま、こんな日もあるにゃん！", false);
    }

    RankingListReset();
    showNode(p.bonusCalculation, false);
    const std::int32_t day = pro ? pro->dayCount : 0;
    // Shown on days whose number ends in 6 or 9, such as 6, 9, 16 and 19.
    showNode(p.kansyaIcon, day % 10 == 6 || day % 10 == 9);
    old_StarNum_ = RankPanel::rankStarAnimSet(rankBefore_);
    if (p.syougouText) p.syougouText->setText(titleOf(oldRank));

    // Must follow book(), whose dayTotal_ goes into the chances, and come before the lines below,
    // which choose buttons and frames by the offer.
    drawOffer();
    const std::int32_t offer = pro ? pro->revenueBonus : 0;
    // reward2 is switched on even when nothing is on offer; rewardUI around it stays hidden then.
    showNode(p.reward2, offer != 5);
    showNode(p.reward5, offer == 5);
    if (p.bonusDoubleUI) p.bonusDoubleUI->stopAt(offer == 5 ? 2 : 1);
    if (p.rewardBonus) p.rewardBonus->stopAt(offer == 5 ? 2 : 1);
    setCoins(p.koukoku, "text_G", "text_S", "text_B", dayTotal_);
    // Shows the total the player would end with: a day of 1200 gives 6000 for the fivefold offer,
    // else 2400. This has to agree with the callback, which pays 4800 or 1200 on top.
    setCoins(p.koukoku, "text_G_new", "text_S_new", "text_B_new",
             static_cast<std::int64_t>(dayTotal_) * (offer == 5 ? 5 : 2));
    showNode(p.rewardBonus, false);
    if (p.starAnim) p.starAnim->stopAt("RANK_10_END");
    showNode(p.rankTuto, false);
    hideAllTapAreas();
    diffRevenue = 0;
    headerFlg = 0;
    calcCounter_ = 0;
    rewardCounter_ = 0;
    tutorialPanelShown_ = false;
    titlePhase_ = 0;
}

void MainResultPop::hideAllTapAreas() {
    for (const auto& area : {p_->salesTap, p_->rankingTap, p_->rankTap}) {
        showNode(area, false);
        Tutility::toEnabled(area, false);
    }
}

// Visibility and enabling change together, so a hidden area takes no taps. A frame of 0 or less
// leaves the area on the frame it has.
void MainResultPop::showTapArea(const std::shared_ptr<rt::Clip>& area, bool on, int frame) {
    if (!area) return;
    area->setVisible(on);
    Tutility::toEnabled(area, on);
    if (frame > 0) area->stopAt(frame);
}

// --- ranking list and rank panel -------------------------------------------------------------

void MainResultPop::RankingListReset() {
    if (list_) list_->build(rankBefore_, newRanking, fps());
    showRankText(p_->rankingText, rankBefore_);
}

bool MainResultPop::rankingAnim1() { return !list_ || list_->climbStep(); }

void MainResultPop::rankingAnim1Skip() {
    Main* m = Main::getInstance();
    const std::int32_t rank = m && m->saveDataManager ? m->saveDataManager->getRankingNum() : newRanking;
    // Puts the list straight at the saved rank, whatever point the climb had reached.
    if (list_) list_->rebuild(rank);
    rankDispUpdate();
}

void MainResultPop::rankDispUpdate() {
    showRankText(p_->rankingText, newRanking);
    showRankText(p_->rankText, newRanking);
    playSE("SE_CELEBRATE");
    if (list_) list_->remeasure();
}

void MainResultPop::rankBarPosNum(std::int32_t rank) {
    Main* m = Main::getInstance();
    if (!p_->rankBar || !m || !m->dataTable) return;
    // The row for a class sits five further down the table, the same offset as in book(): class 2
    // reads row 7.
    const std::int32_t shopClass = m->dataTable->getShopClass(rank);
    const std::int32_t border = m->dataTable->getStageUnlook_1(shopClass + 5);
    p_->rankBar->setY(RankPanel::rankBarPos(shopClass, border, rank));
}

// --- writers ---------------------------------------------------------------------------------

void MainResultPop::clearWriters() {
    for (auto& w : writers_)
        if (w) w->clearText();
}

bool MainResultPop::anyTyping() const {
    for (const auto& w : writers_)
        if (w && w->isTyping()) return true;
    return false;
}

void MainResultPop::setLine(int writer, const std::string& line, const std::string& colored) {
    // All writers are cleared first, so one panel's text does not go on typing behind another.
    // writeStart() can then go to every writer, since the others have nothing left to type.
    clearWriters();
    auto& w = writers_[static_cast<std::size_t>(writer)];
    if (w) {
        // The colour is never cleared, so a number coloured once stays coloured in later lines.
        if (!colored.empty()) w->setColor(colored, STILL_TO_CLIMB_COLOR);
        w->addText(line, false);
    }
    for (auto& each : writers_)
        if (each) each->writeStart();
}

// --- steps -----------------------------------------------------------------------------------

void MainResultPop::moveTo(std::int32_t stat) {
    // Steps count frames in animDelay_ and mark their first frame with animFlg_, so both must
    // start at 0.
    resultStat_ = stat;
    animDelay_ = 0;
    animFlg_ = 0;
}

// Enters a step and prepares its screen, where moveTo() only switches the step. nextStat_ is
// stored for stepFade(), which uses it as the goal of the fade.
void MainResultPop::changeStat(std::int32_t stat) {
    Parts& p = *p_;
    nextStat_ = stat;
    const std::int32_t shopNew = RankPanel::rankStarAnimSet(newRanking);
    switch (stat) {
    case STAT_RANKING:
        showTapArea(p.salesTap, false);
        showTapArea(p.rankingTap, true, 2);
        showTapArea(p.rankTap, false);
        clearWriters();
        // The ranking is not entered yet: the three fade stages run first, and stepFade() then
        // moves on to nextStat_.
        resultStat_ = STAT_FADE_OUT;
        break;
    case STAT_RANKING_ANIMEND:
        rankingAnim1Skip();
        if (p.rankingTap) p.rankingTap->stopAt(1);
        animDelay_ = 0;
        animFlg_ = 0;
        if (newRanking == 1) setLine(1, "ついに名店ランキングが\n1位になったにゃん！");
        else if (newRanking != rankBefore_) setLine(1, "名店ランキングがあがったにゃ！\nいい調子だにゃ～！");
        else setLine(1, "ランキングは現状維持かにゃ。\nそんな日もあるのが商売にゃ！");
        resultStat_ = STAT_RANKING_ANIMEND;
        break;
    case STAT_RANKUP:
        showTapArea(p.salesTap, false);
        showTapArea(p.rankingTap, false);
        showTapArea(p.rankTap, true, 2);
        if (p.syougouText) p.syougouText->setText(titleOf(oldRank));
        if (tutorialDay()) setLine(2, "つぎに貴様の店のランクの\n発表だにゃ～～！");
        else clearWriters();
        tutorialFlg = 1;
        moveTo(STAT_RANKUP);
        break;
    case STAT_RANKUP_END: {
        headerFlg = 1;
        rankBarPosNum(newRanking);
        // Started only if still on frame 1: stepRankUp() may have set the bar going already, and a
        // restart would make it jump back.
        if (p.rankBar && p.rankBar->frame() == 1) p.rankBar->playFrom(2);
        if (p.rankUpAnim && p.rankUpAnim->frame() == 1 && shopNew != old_StarNum_) p.rankUpAnim->playFrom(2);
        Main* m = Main::getInstance();
        const std::int32_t shopClass = m && m->dataTable ? m->dataTable->getShopClass(newRanking) : 1;
        if (p.starAnim) {
            const std::string label = RankPanel::starLabel(shopClass);
            // A new star count plays the animation; an unchanged one goes straight to the resting
            // label, the same name with _END added.
            if (shopNew != old_StarNum_) p.starAnim->playFrom(label);
            else p.starAnim->stopAt(label + "_END");
        }
        playSE("SE_CELEBRATE");
        if (p.rankTap) p.rankTap->stopAt(1);
        if (newRanking == 1) {
            setLine(2, "10星の店になったにゃん！\n世界一の店にゃ！");
        } else if (shopNew != old_StarNum_) {
            setLine(2, "すごいにゃん！星を獲得にゃ！\n貴様、やるんにゃん♪");
        } else {
            const std::string n = std::to_string(RankPanel::rankStarGgetNum(newRanking));
            setLine(2, "星を獲得はできなかったにゃ！\nあと" + n + "位で獲得にゃん！", n);
        }
        resultStat_ = STAT_RANKUP_END;
        animFlg_ = 0;
        titlePhase_ = 0;
        break;
    }
    case STAT_NEXT:
        tutorialFlg = 0;
        clearWriters();
        moveTo(STAT_NEXT);
        break;
    case STAT_REWARD_AFTER:
        moveTo(STAT_REWARD_AFTER);
        break;
    default:
        moveTo(stat);
        break;
    }
    // On a tutorial day the tap areas are taken away again, whatever the case above showed, so
    // that the tutorial's own button leads on.
    if (tutorialDay()) hideAllTapAreas();
}

void MainResultPop::play_loop() {
    // Taken and cleared before the step runs, so a press is handled at most once and is not kept
    // for a later frame.
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    for (auto& w : writers_)
        if (w) w->writeLoop();
    // A step returns true while it is fading or counting, and the press of that frame is then
    // thrown away. The step runs before act(), so a press that gets through meets the step reached
    // in this same frame.
    bool dropped = false;
    switch (resultStat_) {
    case STAT_BONUS: dropped = stepBonus(); break;
    case STAT_CALCULATION: dropped = stepCalculation(); break;
    case STAT_BONUS_INTERVAL: dropped = stepBonusInterval(); break;
    case STAT_GRAPH: dropped = stepGraph(); break;
    case STAT_REWARD: dropped = stepReward(); break;
    case STAT_REWARD_AFTER: dropped = stepRewardAfter(); break;
    case STAT_REWARD_END: dropped = stepRewardEnd(); break;
    case STAT_FADE_OUT:
    case STAT_FADE_DELAY:
    case STAT_FADE_IN: dropped = stepFade(); break;
    case STAT_RANKING: dropped = stepRanking(); break;
    case STAT_RANKING_ANIMEND: dropped = stepRankingEnd(); break;
    case STAT_RANKUP: dropped = stepRankUp(); break;
    case STAT_RANKUP_END: dropped = stepRankUpEnd(); break;
    case STAT_NEXT: notifyParentNext = 1; break;
    default: break;
    }
    if (!dropped && code != 0) act(code);
}

bool MainResultPop::stepBonus() {
    Parts& p = *p_;
    // The first call starts the animation. Later calls wait for its end and then 0.2 seconds more:
    // at 24 fps, 4.8 is cut to 4 frames.
    if (animFlg_ == 0) {
        animFlg_ = 1;
        if (p.revenuePop) p.revenuePop->playFrom("ANIM_START");
        showNode(p.bonusCalculation, true);
        return false;
    }
    if (!standsOn(p.revenuePop, "ANIM_END")) return false;
    if (++animDelay_ >= static_cast<std::int32_t>(fps() * 0.2)) moveTo(STAT_CALCULATION);
    return false;
}

bool MainResultPop::stepCalculation() {
    Main* m = Main::getInstance();
    const std::int64_t sales = m && m->pro ? m->pro->revenue.value() : 0;
    if (bonusNum <= 0) {
        moveTo(STAT_BONUS_INTERVAL);
        return false;
    }
    if (animFlg_ == 0) {
        animFlg_ = 1;
        showNode(p_->bonusCalculation, true);
        calcCounter_ = bonusNum;
    }
    ++animDelay_;
    if (animDelay_ <= fps()) return false;
    // The speed comes from the whole total, so counting all of it would take two seconds and the
    // bonus takes only its share. At 24 fps, sales of 9000 and a bonus of 3000 lower the counter
    // by 12000 / 48 = 250 a frame; it reaches 0 after 12 frames and drops below on the 13th.
    calcCounter_ -= static_cast<double>(sales + bonusNum) / (2.0 * fps());
    if (animDelay_ % 4 == 0) playSE("SE_BONUS");
    if (calcCounter_ < 0) {
        // Written from the exact sum, so truncation along the way leaves no remainder on screen.
        showFigure(std::clamp<std::int64_t>(sales + bonusNum, 0, Pro::MONEY_MAX));
        moveTo(STAT_BONUS_INTERVAL);
        return false;
    }
    showFigure(std::clamp<std::int64_t>(sales + bonusNum - static_cast<std::int64_t>(calcCounter_), 0, Pro::MONEY_MAX));
    return false;
}

bool MainResultPop::stepBonusInterval() {
    ++animDelay_;
    // Tested with == so that the sound and the reload happen on one frame only: frame 12 at 24
    // fps, with the step ending at frame 36.
    if (animDelay_ == static_cast<std::int32_t>(fps() * 0.5)) {
        playSE("SE_REGISTER");
        if (Main* m = Main::getInstance(); m && m->dataTable) m->dataTable->loadSaveData();
    }
    if (animDelay_ >= static_cast<std::int32_t>(fps() * 1.5)) {
        playSE("SE_BAR");
        moveTo(STAT_GRAPH);
    }
    return false;
}

bool MainResultPop::stepGraph() {
    Parts& p = *p_;
    showNode(p.sales, true);
    showNode(p.salesNeko, true);
    bool done = true;
    for (const auto& [mask, end] : {std::pair{p.yesterdayMask, kinou1MaskPoint_}, std::pair{p.todayMask, kyou1MaskPoint_}}) {
        if (!mask) continue;
        // Moves by BAR_STEP but not past the end: with 3 left to go, the mask moves 3.
        if (mask->y() > end) mask->setY(std::max<double>(end, mask->y() - BAR_STEP));
        if (mask->y() > end) done = false;
    }
    ++animDelay_;
    // Leaves only when both bars have arrived and 1.2 seconds have passed, 28 frames at 24 fps, so
    // short bars stay in view too.
    if (done && animDelay_ >= static_cast<std::int32_t>(fps() * 1.2)) moveTo(STAT_REWARD);
    return false;
}

void MainResultPop::lightOffer(bool lit) {
    Parts& p = *p_;
    for (const auto& b : {p.reward2, p.reward5}) {
        if (!b) continue;
        meidoChange(b, lit ? 0 : -0.5);
        Tutility::toEnabled(b, lit);
    }
    if (p.unReward) {
        meidoChange(p.unReward, lit ? 0 : -0.5);
        Tutility::toEnabled(p.unReward, lit);
    }
}

void MainResultPop::lightConfirm(bool lit) {
    for (const auto& b : {p_->okButton, p_->cancelButton}) {
        if (!b) continue;
        meidoChange(b, lit ? 0 : -0.5);
        Tutility::toEnabled(b, lit);
    }
}

bool MainResultPop::stepReward() {
    Parts& p = *p_;
    Main* m = Main::getInstance();
    if (!m || !m->pro || m->pro->revenueBonus == 0) {
        changeStat(STAT_REWARD_AFTER);
        return false;
    }
    if (!p.rewardUI) return false;
    // The offer fades in over five frames at 0.2 each, and presses are dropped until it is done.
    if (p.rewardUI->alpha() < 1) {
        p.rewardUI->setVisible(true);
        p.rewardUI->setAlpha(std::min(1.0, p.rewardUI->alpha() + FADE_STEP));
        return true;
    }
    // While a video is out the offer stays dim, so a late answer cannot meet a second request.
    if (!requestOut_ && !paid_) lightOffer(true);
    return false;
}

bool MainResultPop::stepRewardAfter() {
    if (!paid_) {
        moveTo(STAT_REWARD_END);
        return false;
    }
    if (rewardCounter_ < bonusRevenue) {
        // The extra pay is counted up in two seconds: 4800 at 24 fps adds 100 a frame for 48
        // frames. The figure starts at diffRevenue, the day total before the extra.
        rewardCounter_ += static_cast<double>(bonusRevenue) / (2.0 * fps());
        ++animDelay_;
        if (animDelay_ % 4 == 0) playSE("SE_BONUS");
        if (rewardCounter_ < bonusRevenue) {
            showFigure(std::clamp<std::int64_t>(diffRevenue + static_cast<std::int64_t>(rewardCounter_), 0, Pro::MONEY_MAX));
            return true;
        }
    }
    showFigure(std::clamp<std::int64_t>(static_cast<std::int64_t>(diffRevenue) + bonusRevenue, 0, Pro::MONEY_MAX));
    moveTo(STAT_REWARD_END);
    return true;
}

bool MainResultPop::stepRewardEnd() {
    Parts& p = *p_;
    ++animDelay_;
    // After a payment the screen waits a second longer and reloads the tables halfway; otherwise
    // the tap area starts fading in at once.
    if (paid_) {
        if (animDelay_ == static_cast<std::int32_t>(fps() * 0.5)) {
            playSE("SE_REGISTER");
            if (Main* m = Main::getInstance(); m && m->dataTable) m->dataTable->loadSaveData();
        }
        if (animDelay_ <= fps()) return false;
    }
    if (!p.salesTap) return false;
    if (animFlg_ == 0) {
        animFlg_ = 1;
        p.salesTap->setVisible(true);
        p.salesTap->setAlpha(0);
        Tutility::toEnabled(p.salesTap, false);
    }
    // The tap area fades in while the offer fades out. It is enabled only at full alpha, so a
    // press during the change cannot skip ahead.
    if (p.salesTap->alpha() < 1) {
        p.salesTap->setAlpha(std::min(1.0, p.salesTap->alpha() + FADE_STEP));
        if (p.rewardUI && p.rewardUI->visible()) p.rewardUI->setAlpha(std::max(0.0, p.rewardUI->alpha() - FADE_STEP));
        return true;
    }
    if (p.rewardUI) showNode(p.rewardUI, false);
    Tutility::toEnabled(p.salesTap, true);
    return false;
}

// Runs three stages: out, swap, in. Each of them returns true, so no press gets through while the
// screens change.
bool MainResultPop::stepFade() {
    Parts& p = *p_;
    if (!dialogMC) {
        resultStat_ = nextStat_;
        return true;
    }
    if (resultStat_ == STAT_FADE_OUT) {
        dialogMC->setAlpha(std::max(0.0, dialogMC->alpha() - FADE_STEP));
        if (dialogMC->alpha() <= 0) resultStat_ = STAT_FADE_DELAY;
        return true;
    }
    // The screens are swapped while the dialog's alpha is 0, so the player does not see the
    // change.
    if (resultStat_ == STAT_FADE_DELAY) {
        showNode(p.sales, false);
        showNode(p.storeRanking, true);
        showNode(p.rankingNeko, true);
        if (newRanking != rankBefore_) playSE("SE_D_START");
        resultStat_ = STAT_FADE_IN;
        return true;
    }
    dialogMC->setAlpha(std::min(1.0, dialogMC->alpha() + FADE_STEP));
    if (dialogMC->alpha() < 1) return true;
    // Only now does the ranking begin: moveTo() clears the counters, and the climb starts with the
    // list fully visible.
    moveTo(nextStat_);
    if (nextStat_ == STAT_RANKING) {
        if (tutorialDay()) setLine(1, "名店ランキング結果発表の\n時間だにゃ～！");
        else setLine(1, "名店ランキングは\n何位になったかにゃあ～？");
        if (tutorialDay()) hideAllTapAreas();
    }
    return true;
}

bool MainResultPop::stepRanking() {
    if (rankingAnim1()) changeStat(STAT_RANKING_ANIMEND);
    return false;
}

bool MainResultPop::stepRankingEnd() {
    if (list_) list_->scrollerStep();
    ++animDelay_;
    // Waits for more than 2.5 seconds, 61 frames at 24 fps. tutorialPanelShown_ keeps the panel
    // from being opened again on the following frames.
    if (tutorialDay() && !tutorialPanelShown_ && animDelay_ > fps() * 2.5) {
        tutorialPanelShown_ = true;
        showNode(p_->rankingTuto, true);
        Tutility::toEnabled(p_->rankingTuto, true);
    }
    return false;
}

bool MainResultPop::stepRankUp() {
    Parts& p = *p_;
    showNode(p.storeRanking, true);
    showNode(p.rankpop, true);
    showNode(p.rankNeko, true);
    if (animFlg_ == 0) {
        animFlg_ = 1;
        // Places the bar at the old rank, with places beyond RANKED_MAX treated as RANKED_MAX, so
        // that it moves on from there.
        rankBarPosNum(rankBefore_ <= DayRankingList::RANKED_MAX ? rankBefore_ : DayRankingList::RANKED_MAX);
        new_StarNum_ = RankPanel::rankStarAnimSet(newRanking);
        // The same number of stars means there is no gain to build up to, so the end step is
        // entered straight away.
        if (new_StarNum_ == old_StarNum_) {
            changeStat(STAT_RANKUP_END);
            return false;
        }
    }
    ++animDelay_;
    // With a new star the bar starts after half a second, and the end step follows at two seconds.
    if (animDelay_ == static_cast<std::int32_t>(fps() * 0.5) && p.rankBar) p.rankBar->playFrom(2);
    if (animDelay_ >= fps() * 2) changeStat(STAT_RANKUP_END);
    return false;
}

bool MainResultPop::stepRankUpEnd() {
    Parts& p = *p_;
    if (!standsOn(p.rankUpAnim, "ANIM_END")) return false;
    // The title changes in phases: 0 fades the old one out, 1 fades the new one in, 2 is done. The
    // text is replaced at alpha 0, so the switch itself is not seen.
    if (titlePhase_ < 2 && p.syougou) {
        if (titlePhase_ == 0) {
            p.syougou->setAlpha(std::max(0.0, p.syougou->alpha() - FADE_STEP));
            if (p.syougou->alpha() <= 0) {
                Main* m = Main::getInstance();
                const std::int32_t shopClass = m && m->dataTable ? m->dataTable->getShopClass(newRanking) : 1;
                if (p.syougouText) p.syougouText->setText(titleOf(shopClass));
                titlePhase_ = 1;
            }
        } else {
            p.syougou->setAlpha(std::min(1.0, p.syougou->alpha() + FADE_STEP));
            if (p.syougou->alpha() >= 1) titlePhase_ = 2;
        }
        return false;
    }
    titlePhase_ = 2;
    ++animDelay_;
    // tutoCnt_ is 1 only until the first page is turned, so the tour does not reopen once it has
    // been read.
    if (tutorialDay() && tutoCnt_ == 1 && !tutorialPanelShown_ && animDelay_ > fps() * 2.5) {
        tutorialPanelShown_ = true;
        showNode(p.rankTuto, true);
        Tutility::toEnabled(p.rankTuto, true);
        if (p.rankTutoUI) p.rankTutoUI->stopAt(1);
        showNode(p.rankArrow, false);
    }
    return false;
}

// --- buttons ---------------------------------------------------------------------------------

void MainResultPop::act(std::int32_t code) {
    switch (code) {
    case BUTTON_REWARD:
        showNode(p_->koukoku, true);
        break;
    case BUTTON_REWARD_CANCEL:
        showNode(p_->koukoku, false);
        if (!paid_) lightOffer(true);
        break;
    case BUTTON_REWARD_OK:
        playReward();
        break;
    case BUTTON_UNREWARD:
        // Refused while a video is out: leaving then would let its answer arrive in a later step.
        if (resultStat_ == STAT_REWARD && !requestOut_) changeStat(STAT_RANKING);
        break;
    case BUTTON_STAT_CHANGE:
        // A tap during typing only completes the text; it takes another tap to move on.
        if (anyTyping()) {
            for (auto& w : writers_)
                if (w) w->textAllWrite();
            break;
        }
        if (resultStat_ < STAT_REWARD_END || resultStat_ >= STAT_NEXT) break;
        playSE("SE_BUTTON");
        animDelay_ = 0;
        animFlg_ = 0;
        // The next step is the current value plus one, so the numbering of the STAT_ constants is
        // part of the flow and cannot be reordered freely. The check above limits this to values
        // from STAT_REWARD_END up to, but not including, STAT_NEXT.
        changeStat(resultStat_ + 1);
        break;
    case BUTTON_NEXT:
        playSE("SE_BUTTON");
        notifyParentNext = 1;
        break;
    case BUTTON_TUTORIAL:
        playSE("SE_BUTTON");
        tutorialStep();
        break;
    default:
        break;
    }
}

void MainResultPop::tutorialStep() {
    Parts& p = *p_;
    // On the ranking screen the button closes the panel and leads to the rank step. Clearing
    // tutorialPanelShown_ matters, because stepRankUpEnd() opens its own panel only while the flag
    // is false.
    if (resultStat_ == STAT_RANKING_ANIMEND) {
        showNode(p.rankingTuto, false);
        tutorialPanelShown_ = false;
        changeStat(STAT_RANKUP);
        return;
    }
    if (resultStat_ != STAT_RANKUP_END || !p.rankTuto || !p.rankTuto->visible()) return;
    ++tutoCnt_;
    if (p.rankpop) p.rankpop->setChildIndex(p.rankTuto.get(), p.rankpop->numChildren() - 1);
    // Pages 2 to 4 appear one per press. On page 4 the arrow shows and the owner is told through
    // notifyParentTutorial. The fifth count closes the tour and gives back the tap area that
    // changeStat() had hidden.
    if (tutoCnt_ <= 4) {
        if (p.rankTutoUI) p.rankTutoUI->stopAt(tutoCnt_);
        if (p.rankTutoNext) p.rankTutoNext->setY(tutoCnt_ == 2 ? 350 : 185);
        if (tutoCnt_ == 4) {
            showNode(p.rankArrow, true);
            notifyParentTutorial = 1;
        }
        return;
    }
    showNode(p.rankTuto, false);
    showTapArea(p.rankTap, true, 1);
    setLine(2, "以上だにゃん！\n画面タップで店に戻るにゃ～！");
}

// --- rewarded video --------------------------------------------------------------------------

void MainResultPop::playReward() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->adManager || requestOut_ || paid_ || m->pro->revenueBonus == 0) return;
    // Set before the call, so that a result delivered at once finds the flag to clear; set
    // afterwards, it would stay on.
    requestOut_ = true;
    lightOffer(false);
    lightConfirm(false);
    const std::string event = m->pro->revenueBonus == 5 ? "Business_x5" : "Business_x2";
    // The answer may come after this object is gone, so the callback goes through only while life_
    // exists.
    std::weak_ptr<bool> life = life_;
    m->adManager->playRewardedAd(event, [this, life](std::string_view result) {
        if (!life.expired()) rewardedAdFinishedCallback(result);
    });
}

void MainResultPop::rewardedAdFinishedCallback(std::string_view result) {
    // Cleared for every result, so a video that did not finish can be requested again.
    requestOut_ = false;
    Main* m = Main::getInstance();
    if (result != VideoAdResult::FINISHED) {
        if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) notifyParentAdFailure = 1;
        // The offer stands: the confirmation stays open with everything lit again.
        if (!paid_ && isDisp()) {
            lightOffer(true);
            lightConfirm(true);
        }
        return;
    }
    // Nothing on offer pays nothing, whoever calls; a second watched video pays nothing either.
    if (paid_ || !m || !m->pro || !m->saveDataManager || m->pro->revenueBonus == 0) return;
    paid_ = true;
    diffRevenue = dayTotal_;
    // book() has already booked the day total once, so only the rest is due: for 1200 that is 4800
    // at fivefold and 1200 at double. Multiplied in 64 bits and clamped before it is stored.
    bonusRevenue = rt::clampToInt32(static_cast<std::int64_t>(dayTotal_) * (m->pro->revenueBonus == 5 ? 4 : 1));
    // Paid and saved here, before the count-up, so the sum does not depend on the animation
    // running to its end.
    m->saveDataManager->setMoney(bonusRevenue);
    m->saveDataManager->dayDataSave();
    lightOffer(false);
    lightConfirm(true);
    showNode(p_->rewardBonus, true);
    showNode(p_->koukoku, false);
    // The count-up is entered only if the offer step is still current; the payment above stands
    // either way.
    if (resultStat_ == STAT_REWARD) changeStat(STAT_REWARD_AFTER);
}

} // namespace game
