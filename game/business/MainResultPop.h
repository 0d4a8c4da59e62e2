#pragma once
// The day's result. Opening books the day (money, yesterday's revenue, cumulative revenue, the
// day count and the new rank) and saves it, then draws the reward offer. The presentation runs
// in three panels, one after the other: the sales panel (tap bonus count-up, the two bars, the
// offer), the ranking panel (the player's row climbing the list) and the rank panel (marker,
// stars, title). The owner steps it every frame and polls its flags.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class DayRankingList;
class TextWrite;

class MainResultPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "MainResultPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int CLOSE_END_FRAME = 18;
    static constexpr double BAR_NONE = 190;
    static constexpr double BAR_FULL = -47;
    static constexpr std::string_view STILL_TO_CLIMB_COLOR = "#E72924";

    static constexpr std::int32_t STAT_GRAPH = 1;
    static constexpr std::int32_t STAT_CALCULATION = 2;
    static constexpr std::int32_t STAT_REWARD = 3;
    static constexpr std::int32_t STAT_REWARD_AFTER = 4;
    static constexpr std::int32_t STAT_REWARD_END = 5;
    static constexpr std::int32_t STAT_RANKING = 6;
    static constexpr std::int32_t STAT_RANKING_ANIMEND = 7;
    static constexpr std::int32_t STAT_RANKUP = 8;
    static constexpr std::int32_t STAT_RANKUP_END = 9;
    static constexpr std::int32_t STAT_NEXT = 10;
    static constexpr std::int32_t STAT_FADE_OUT = 11;
    static constexpr std::int32_t STAT_FADE_DELAY = 12;
    static constexpr std::int32_t STAT_FADE_IN = 13;
    static constexpr std::int32_t STAT_BONUS = 14;
    static constexpr std::int32_t STAT_BONUS_INTERVAL = 15;

    static constexpr std::int32_t BUTTON_NEXT = 11;
    static constexpr std::int32_t BUTTON_REWARD = 12;
    static constexpr std::int32_t BUTTON_UNREWARD = 13;
    static constexpr std::int32_t BUTTON_STAT_CHANGE = 14;
    static constexpr std::int32_t BUTTON_REWARD_CANCEL = 15;
    static constexpr std::int32_t BUTTON_REWARD_OK = 16;
    static constexpr std::int32_t BUTTON_TUTORIAL = 17;

    // The bars' mask end points for today's total T and yesterday's revenue Y.
    struct Bars {
        std::int32_t yesterday = 0;
        std::int32_t today = 0;
        bool operator==(const Bars&) const = default;
    };
    static Bars barEnds(std::int64_t today, std::int64_t yesterday);

    MainResultPop();
    ~MainResultPop() override;

    // Books the day and prepares the display; a call while shown books nothing.
    void popOpen();
    void openEnd() override;
    void popClose();
    void play_loop() override;
    void remove() override;
    // Books and saves the day and draws the offer without display; a quintuple offer pays.
    void DebugResultDataSave();
    // The video's answer; pays only "finished", once per opening.
    void rewardedAdFinishedCallback(std::string_view result);

    // The ranking list's steps and the rank panel's numbers.
    void RankingListReset();
    bool rankingAnim1();
    void rankingAnim1Skip();
    void rankDispUpdate();
    void rankBarPosNum(std::int32_t rank);

    std::int32_t notifyParentNext = 0;
    std::int32_t notifyParentTutorial = 0;
    std::int32_t notifyParentAdFailure = 0;
    std::int32_t headerFlg = 0;
    std::int32_t tutorialFlg = 0;

    std::int32_t bonusNum = 0;
    std::int32_t newRanking = 0;
    std::int32_t oldRank = 0;
    std::int32_t diffRevenue = 0;
    std::int32_t bonusRevenue = 0;

    std::int32_t resultStat() const { return resultStat_; }
    std::int32_t tutorialPage() const { return tutoCnt_; }
    bool isRewardRequestOut() const { return requestOut_; }
    const DayRankingList* rankingList() const { return list_.get(); }
    Bars bars() const { return {kinou1MaskPoint_, kyou1MaskPoint_}; }
    // The sales figure as shown (gold, silver and bronze put together).
    std::int64_t salesShown() const { return salesShown_; }
    // The three writers: sales, ranking, rank.
    const TextWrite* writer(int i) const { return writers_[static_cast<std::size_t>(i)].get(); }

private:
    struct Parts;

    void book();
    void drawOffer();
    void setUpDisplay();
    void showFigure(std::int64_t value);
    void changeStat(std::int32_t stat);
    void moveTo(std::int32_t stat);
    void act(std::int32_t code);
    void setLine(int writer, const std::string& line, const std::string& colored = {});
    void clearWriters();
    bool anyTyping() const;
    void lightOffer(bool lit);
    void lightConfirm(bool lit);
    void playReward();
    void tutorialStep();
    void showTapArea(const std::shared_ptr<rt::Clip>& area, bool on, int frame = 0);
    void hideAllTapAreas();
    void showRankText(const std::shared_ptr<rt::TextField>& field, std::int32_t rank);
    std::string titleOf(std::int32_t shopClass);
    void playSE(const char* name);
    bool tutorialDay() const;
    std::int32_t fps() const;

    // Frame work per state; true when the state's work ended the frame early (a tap is dropped).
    bool stepBonus();
    bool stepCalculation();
    bool stepBonusInterval();
    bool stepGraph();
    bool stepReward();
    bool stepRewardAfter();
    bool stepRewardEnd();
    bool stepFade();
    bool stepRanking();
    bool stepRankingEnd();
    bool stepRankUp();
    bool stepRankUpEnd();

    std::unique_ptr<Parts> p_;
    std::array<std::unique_ptr<TextWrite>, 3> writers_;
    std::unique_ptr<DayRankingList> list_;

    std::int32_t resultStat_ = 0;
    std::int32_t nextStat_ = 0;
    std::int32_t animDelay_ = 0;
    std::int32_t animFlg_ = 0;
    std::int32_t kinou1MaskPoint_ = 0;
    std::int32_t kyou1MaskPoint_ = 0;
    double calcCounter_ = 0;
    double rewardCounter_ = 0;
    std::int32_t tutoCnt_ = 1;
    std::int32_t old_StarNum_ = 0;
    std::int32_t new_StarNum_ = 0;
    std::int32_t rankBefore_ = 0;
    std::int32_t dayTotal_ = 0;
    std::int64_t salesShown_ = 0;
    bool requestOut_ = false;
    bool paid_ = false;
    bool tutorialPanelShown_ = false;
    int titlePhase_ = 0;
    // Held weakly by button handlers and the video's answer, which may come after the pop-up is gone.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

} // namespace game
