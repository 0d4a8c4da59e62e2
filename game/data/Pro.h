#pragma once
// The game's fixed counts and the state that scenes and pop-ups hand to each other during one
// run of the app, with the rules several of them ask: what an upgrade costs and adds, which
// upgrades are affordable, the reference revenue, whether the next area can be bought, the
// monsters of each area with rolled levels, the tapped-guest positions and the speaker colour
// slots of the story window. Nothing here is saved; the fields are public and written by
// their users directly.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MoneySum.h"

namespace rt {
class Node;
}

namespace game {

class Main;
class ShopRuleTables;
class ShopRuleSave;

class Pro {
public:
    // --- constants ----------------------------------------------------------------------------
    static constexpr std::int32_t PLAY_TIME_MAX = 99999999;
    static constexpr std::int32_t MONEY_MAX = 999999999;
    static constexpr std::int32_t ENEMY_MAX = 100;
    static constexpr std::int32_t ITEM_MAX = 53;
    static constexpr std::int32_t COOKING_MAX = 110;
    static constexpr std::int32_t UPGRADE_MAX = 18;
    static constexpr std::int32_t UPGRADE_LEVEL_MAX = 10;
    static constexpr std::int32_t CHARACTER_MAX = 26;
    static constexpr std::int32_t RANKING_MAX = 1030;
    static constexpr std::int32_t MAIN_SCENARIO_MAX = 15;
    static constexpr std::int32_t SUB_SCENARIO_MAX = 21;
    static constexpr std::int32_t CAT_LEVEL_MAX = 130;
    static constexpr std::int32_t FLOOR_MAX = 4;
    static constexpr std::int32_t MAP_MAX = 10;
    static constexpr std::int32_t MAP_ENEMY_MAX = 10;
    static constexpr std::int32_t MAX_RANK = 10;
    static constexpr std::int32_t TUTORIAL_SCENARIO_MAX = 5;
    static constexpr std::int32_t seatsMax = 21;
    static constexpr std::int32_t seatsMaxSub = 16;
    static constexpr std::int32_t seatsMaxVip = 8;
    static constexpr std::int32_t reviewDayNum = 4;
    static constexpr std::int32_t tutorialUpdateTableNo = 6;
    static constexpr double guestInterval = 1.2;
    static constexpr std::int32_t bonusPercentage = 40;
    static constexpr std::int32_t INTER_AD_INTERVA_SEC = 420;
    static constexpr std::int32_t ENEMY_LEVEL_MAX = 110;
    static constexpr std::int32_t RANK_1 = 100;
    static constexpr std::int32_t RANK_2 = 35;
    static constexpr std::int32_t RANK_3 = 5;
    // Guest type names; a guest's type number is its position.
    static constexpr std::array<std::string_view, 30> CHARA_TYPE_ARR{
        "woman",    "youth",  "merchant", "oldWoman", "oldMan", "wizard",  "beastman", "elf",
        "knight",   "tyunen", "wtyunen",  "priest",   "dogman", "child",   "wchild",   "wwizard",
        "nobility", "wnobility", "sister", "darkelf", "maid",   "knight2", "chara1",   "chara2",
        "chara3",   "chara4", "chara5",   "chara6",   "chara7", "chara8"};
    // Reference revenue by the number of unlocked areas (0..10).
    static constexpr std::array<std::int32_t, 11> averageValue{
        0, 5967, 35930, 128345, 652000, 1868013, 5450714, 12701000, 14950000, 33193333, 58153333};

    // --- records ------------------------------------------------------------------------------
    // One dish of the day's plan.
    struct CookingNumEntry {
        std::int32_t ListNum = 0; // dish number
        std::int32_t Num = 0;     // portions
        std::string Value;        // unit price as the dish table writes it
    };
    // Where a tapped bonus guest stood (the top of the guest), in stage units.
    struct TapGuestPos {
        double X = 0;
        double Y = 0;
        std::int32_t FLOOR = 0;
    };
    // A monster of an area's list with its rolled level.
    struct EnemyLevel {
        std::int32_t no = 0;
        std::int32_t level = 0;
        friend bool operator==(const EnemyLevel&, const EnemyLevel&) = default;
    };
    // An affordable step: a slot 1..18, or 100 + floor for unlocking a floor; and its price.
    struct UpgradeChoice {
        std::int32_t UpgradeType = 0;
        std::int32_t UseMoney = 0;
        friend bool operator==(const UpgradeChoice&, const UpgradeChoice&) = default;
    };

    // What the rules work on besides the run state: Main's tables, save model and log panel in
    // the game; tests hand in their own.
    struct Links {
        std::shared_ptr<ShopRuleTables> tables;
        std::shared_ptr<ShopRuleSave> save;
        // (level, message): a debug line for the on-screen log viewer.
        std::function<void(std::string_view, std::string_view)> log;
    };

    // The stage metrics the layout corrections come from.
    struct Layout {
        std::int32_t adjY = 0;
        std::int32_t displayWidth = 640;
        std::int32_t stageWidth = 640;
    };

    // Takes the layout corrections from the root and links the rules to its tables, save model
    // and log panel, looked up at each call (the tables arrive after Pro is made).
    explicit Pro(Main& main);
    // Without a root (tests, tools).
    Pro(const Layout& layout, Links links);
    ~Pro();
    Pro(const Pro&) = delete;
    Pro& operator=(const Pro&) = delete;

    // --- run state: scene flow and stories ---------------------------------------------------
    std::int32_t scenarioNo = 0;
    std::int32_t subScenarioNo = 0;
    std::int32_t testScenarioNo = 0;
    std::int32_t testScenarioType = 0;
    std::int32_t headerAnimFlg = 0;
    std::string clockTime = "12:00";
    std::int32_t battleNextIconFlg = 1;

    // --- the business day ---------------------------------------------------------------------
    // Entries 1..5 of the day's plan; entry 0 stays empty.
    std::map<std::int32_t, CookingNumEntry> cookingNum;
    std::int32_t guestMax = 0;
    MoneySum expectedRevenue;
    MoneySum revenue;
    std::int32_t revenueBonus = 0;
    double kansyaBonus = 0;
    std::int32_t bonusRewardFlg = 0;
    std::int32_t tapGuestCnt = 0;
    MoneySum tapGuestRevenue;
    // Entries 1..tapGuestCnt.
    std::map<std::int32_t, TapGuestPos> tapGuestPos;
    std::int32_t tapGuestAnimPlay = 0;
    std::array<std::int32_t, 6> callFloor{};
    bool mainSkipFlg = false;
    // Cooked counts by dish number as they were when the day was prepared; entry 0 unused.
    std::array<std::int32_t, COOKING_MAX + 1> cookingCountDatasOld{};

    // --- day result snapshots -----------------------------------------------------------------
    std::int32_t dayCount = 0;
    std::int32_t yesterdayRevenue = 0;
    std::int32_t rankingNum = 0;
    std::int32_t money = 0;
    std::int32_t revenueALL = 0;

    // --- facility upgrades --------------------------------------------------------------------
    std::int32_t updateObjectNumber = 0;
    std::int32_t changeRefacility = 0;

    // --- picture book and details ------------------------------------------------------------
    std::int32_t selectItemNo = 0;
    std::int32_t selectEnemyNo = 0;
    std::int32_t selectCooking = 0;
    std::int32_t ZukanCookingNo = 0;
    std::int32_t ZukanPerson = 0;

    // --- hunting ------------------------------------------------------------------------------
    std::int32_t selectMap = 0;
    std::int32_t selectBattleEnemy = 0;
    std::int32_t BattleEnemyLevel = 0;
    // Area 1..10 → its monsters; absent until first rolled.
    std::optional<std::map<std::int32_t, std::vector<EnemyLevel>>> enemyDataLists;
    std::int32_t nekolevel = 0;
    bool levelUPFlg = false;
    std::int32_t getExpNum = 0;
    std::int32_t battleFlg = 0;
    std::int32_t battleWinCount = 0;

    // --- layout corrections -------------------------------------------------------------------
    const std::int32_t dispCorrectionY;
    const std::int32_t dispCorrectionX;

    // Declared by the record; nothing uses them.
    std::int32_t floorNumber = 1;
    std::int32_t ZukanEnemyNo = 0;
    std::int32_t ZukanMainStory = 0;
    std::int32_t rewaedYesterdayRevenue = 0;

    // --- upgrade rules ------------------------------------------------------------------------
    // Price of a slot at a level (-1: its current level), or of unlocking floor no - 100.
    std::int32_t getShopUpgradeCost(std::int32_t no, std::int32_t level = -1) const;
    // What the step adds to the facility bonus total.
    std::int32_t getSetsubiBonus(std::int32_t no, std::int32_t level = -1) const;
    // Whether the displayed money pays the next level of any slot.
    bool shopUpdateFlg() const;
    // The steps the displayed money pays, cheapest first.
    std::vector<UpgradeChoice> shopUpGradeMoneyMin() const;
    // Balance simulation: buys the cheapest step until none is affordable (in memory).
    void shopUpdateSkip();

    // --- revenue and areas --------------------------------------------------------------------
    std::int32_t RevenueMAX() const;
    bool MapUnlockFlg() const;
    std::int32_t MapOrShopSelect() const;
    void refreshEnemyLists();

    // --- display and run-time lists -----------------------------------------------------------
    // The lightness rule of game/util/Lightness.h; a missing or fully transparent object is left alone.
    void meidoChange(rt::Node* obj, double lightness) const;
    void tapGuestPosSet(const rt::Node& guest, std::int32_t floor);
    void tapGuestPosReset();
    // Colour slot 0..6 of a speaker name (0: no colour).
    std::int32_t checkCharAlready(std::string_view name);
    void addCharNameOrders(std::string_view name);
    void resetCharAlready();
    void traceCharNameOrders() const {}
    void setTitleSceneToMainScene(std::int32_t value) { titleSceneToMainScene_ = value; }
    std::int32_t getTitleSceneToMainScene() const { return titleSceneToMainScene_; }

private:
    static constexpr std::int32_t CHAR_COLOR_MAX = 6;

    ShopRuleTables& tables() const;
    ShopRuleSave& save() const;
    void log(std::string_view message) const;
    // The table-priced next step of a slot, or none when it is at the top level, of an unknown
    // kind, or a table on a locked floor.
    std::optional<std::int32_t> nextStepTablePrice(std::int32_t slot) const;
    void ensureCharSlots();

    Links links_;
    std::int32_t titleSceneToMainScene_ = 0;
    // The slots exist only once first needed. Slot 0 unused; slots 3..6 hold nothing until
    // the first reset, the empty text while free after it.
    bool charSlotsMade_ = false;
    std::array<std::optional<std::string>, CHAR_COLOR_MAX + 1> charNameOrders_{};
};

} // namespace game
