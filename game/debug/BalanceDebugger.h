#pragma once
// Fast-forwards the game by simulated plays over the real rules (off-screen main and battle
// scenes driven through their debug entry points) and records one spreadsheet row after each
// simulated play and each real business day. The rows live in its own log panel and in the
// store's "DEBUG." keys, and go out through the share sheet.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class BattleScene;
class LogViewer;
class MainScene;

class BalanceDebugger {
public:
    static constexpr std::int32_t PlayPerDay = 3;
    static constexpr std::int32_t BattlesPerOneDay = 15;
    static constexpr std::int32_t BusinessPerOneDay = 1;
    static constexpr double BattlesMinutes = 0.4;
    static constexpr double BusinessMinutes = 3;
    static constexpr double FacilityRankUpMinutes = 0.5;
    static constexpr double REVENUE_RATE = 1.5;
    static constexpr std::int32_t BATTLE_TARGET_UPPER_LEVEL_DIFF = 5;
    static constexpr std::int32_t maxMapNo = 10;
    static constexpr std::int32_t maxMainScenarioNo = 10;
    static const std::vector<std::int32_t>& BATTLE_HIGH_PRIORITY_TARGET_IDS();

    static constexpr const char* KEY_LOGS = "DEBUG.logs";
    static constexpr const char* KEY_TOTAL_PLAY_COUNT = "DEBUG.totalPlayCount";
    static constexpr const char* KEY_CURRENT_DAYS = "DEBUG.currentDays";
    static constexpr const char* KEY_CURRENT_DAYS_PLAY_COUNT = "DEBUG.currentDaysPlayCount";
    static constexpr const char* KEY_TOTAL_ELAPSED_MINUTES = "DEBUG.totalElapsedMinutes";
    static constexpr const char* KEY_CURRENT_ELAPSED_MINUTES = "DEBUG.currentElapsedMinutes";
    static constexpr std::size_t COLUMNS = 45;
    static constexpr std::size_t PANEL_LINES = 2000;

    // The 45 column titles; the last is empty, so every row ends with a tab.
    static const std::array<const char*, COLUMNS>& columnTitles();

    BalanceDebugger();
    ~BalanceDebugger();
    BalanceDebugger(const BalanceDebugger&) = delete;
    BalanceDebugger& operator=(const BalanceDebugger&) = delete;

    void setUp();
    // `plays` simulated plays, one after another, inside this call.
    void autoPlay(std::int32_t plays = 1);
    // A row of the state real play has reached.
    void loggingPlayData();
    void resetPlayData();
    void sharePlayLogs();

    bool isSettedUp() const { return isSettedUp_; }
    bool isFirstTime() const { return isFirstTime_; }
    std::int32_t totalPlayCount() const { return totalPlayCount_; }
    std::int32_t currentDays() const { return currentDays_; }
    std::int32_t currentDaysPlayCount() const { return currentDaysPlayCount_; }
    double totalElapsedMinutes() const { return totalElapsedMinutes_; }
    double currentElapsedMinutes() const { return currentElapsedMinutes_; }
    const std::vector<std::string>& rows() const { return logs_; }
    LogViewer& logViewer() const { return *logViewer_; }
    MainScene* debugScene() const { return mainScene_.get(); }
    BattleScene* debugBattleScene() const { return battleScene_.get(); }

private:
    void resetProperties();
    void loadSaveData();
    void loggingHeader();
    void preProcess();
    bool canPlay() const;
    void doOnePlay();
    void receiveHouchiBonus();
    void mapUnlock();
    void facilityRankUp();
    void battle();
    void business();
    void logging(bool automatic);
    void addRow(std::string row);
    void save();

    std::shared_ptr<LogViewer> logViewer_;
    bool isSettedUp_ = false;
    bool isFirstTime_ = false;
    std::int32_t totalPlayCount_ = 0;
    std::int64_t lastLoggingDate_ = 0;
    std::vector<std::string> logs_;
    std::int32_t currentDays_ = 1;
    std::int32_t currentDaysPlayCount_ = 0;
    double totalElapsedMinutes_ = 0;
    double currentElapsedMinutes_ = 0;
    std::shared_ptr<MainScene> mainScene_;
    std::shared_ptr<BattleScene> battleScene_;
};

} // namespace game
