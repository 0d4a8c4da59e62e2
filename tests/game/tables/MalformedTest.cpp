/*
 * Feeds Tables damaged or incomplete texts and checks that a lookup falls back to a default while
 * the log says what was wrong. Each case plants one text, asks twice and counts the matching log
 * lines, so both the answer and the absence of repeated logging are covered. A separate test
 * shortens the story list, and the last one calls the cell conversions directly, without a Tables
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TablesFixture.h"
#include "game/data/DataTable.h"

namespace game::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Mended throughout: a missing row or cell, a word where a number belongs, a number too big for
// 32 bits, an empty file: each answers its conversion's default, and what is wrong is logged, never
// an uncaught error or a wrapped amount.
struct BadCase {
    const char* what;
    const char* file;
    std::string text;
    // A predicate and not an expected value, because some defaults are NaN, which compares unequal
    // to itself, and some cases check several lookups together.
    std::function<bool(Tables&)> answersDefault;
    const char* logged;  // a part of the one log line expected ("" for none)
};

class BadFile : public TablesFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFile, AnswersTheDefaultAndLogsOnce) {
    const BadCase& c = GetParam();
    // The text has to be stored before the first lookup, which builds the table for good.
    tables.setTextData(c.file, c.text);
    EXPECT_TRUE(c.answersDefault(tables)) << c.what;
    // Asking again must give the same answer without adding to the log, which the count below
    // depends on.
    EXPECT_TRUE(c.answersDefault(tables)) << c.what << " (again)";
    // An empty string here means that the text must not cause any log line.
    if (*c.logged) {
        EXPECT_EQ(countLogged(c.logged), 1) << c.what;
        // At most one line each for the shape, the keys and the reads: never one per read.
        EXPECT_LE(logLines.size(), 3u) << ::testing::PrintToString(logLines);
    } else {
        EXPECT_TRUE(logLines.empty()) << c.what << ": " << logLines.front();
    }
}

// These headers take up row 0, so the first planted data row is row 1, the number the log lines
// show. Columns are counted from 0: the name is column 1 of the cooking file.
const std::string kCooking = "管理番号\t料理名\t売値\t食材\tスチル\t図鑑\n";
const std::string kStatus = "レベル\t経験値\tHP\t攻撃力\n";
const std::string kRoute = "ルート\t席\t初期\t1\t2\t3\t4\t5\t6\t7\n";
const std::string kEnemy = "ID\t管理番号\t名前\tレア\tHP\t説明\tエリア\t食材\tルーレット\n";

// A row that is short or has an unusable key costs only what it lacks. The cooking row of three
// cells still gives its price 39, and facility row 2, with level 99, leaves level 2 at 0 while
// floor 1 keeps its tag. Enemy 500 does not fit the index, so its name is empty, yet the area
// list, which is read from the rows, still contains it.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadFile,
    ::testing::Values(
        BadCase{"a row that ends early", "CookingData.txt", kCooking + "1\t寿司\t39\n",
                [](Tables& t) { return t.getcookingExt(1).empty() && t.getcookingValue(1) == "39"; },
                "CookingData.txt の 1 行目はセルが 3 個"},
        BadCase{"an id past the table", "CookingData.txt", kCooking + "1\t寿司\t39\t1\t│\t説明\n",
                [](Tables& t) { return t.getcookingName(500).empty() && t.getcookingSaveKanriNo(500) == 0; },
                "CookingData.txt の 500 行 1 列はない"},
        BadCase{"id 0 is no item: the header is not read as one", "CookingData.txt", kCooking + "1\t寿司\t39\t1\t│\t説明\n",
                [](Tables& t) { return t.getcookingName(0).empty() && t.getcookingValue(0).empty(); }, "の -1 行"},
        BadCase{"an unknown enemy's area has no name", "EnemyData.txt", kEnemy + "1\t1\tスライム\t1\t0.8\t説明\t1\t1\t2\n",
                [](Tables& t) {
                    // The area name needs a second file, which is planted here before the first
                    // lookup that reads it. The second call stores the same text again, which
                    // leaves the built table alone.
                    t.setTextData("MapData.txt", "ID\tNo\tエリア名\ta\tb\tc\td\te\n1\t1\t草原\t1\t9\t15\t20\t0\n");
                    return t.getEnemyPopMapName(7).empty() && t.getEnemyPopMapName(1) == "草原";
                },
                "管理番号 7 のモンスター"},
        BadCase{"a negative id", "CookingData.txt", kCooking + "1\t寿司\t39\t1\t│\t説明\n",
                [](Tables& t) { return t.getcookingItems(-1).empty(); }, "の -1 行"},
        BadCase{"a word where a number belongs", "EnemyStatus.txt", kStatus + "1\tabc\tNaN\tx1\n",
                [](Tables& t) {
                    // A whole number defaults to 0, a real one to NaN, so a missing real cannot
                    // pass for a true zero.
                    return t.getEnemyExp(1) == 0 && std::isnan(t.getEnemyHp(1)) && std::isnan(t.getEnemyAttack(1));
                },
                "EnemyStatus.txt の 1 行 1 列「abc」は数値ではない"},
        BadCase{"fillers and blanks read as numbers are meant so", "EnemyStatus.txt", kStatus + "1\t│\t|\t - \n",
                [](Tables& t) {
                    // Fillers give the same defaults as words but are not logged. The blanks
                    // around the dash do not turn it into a word.
                    return t.getEnemyExp(1) == 0 && std::isnan(t.getEnemyHp(1)) && std::isnan(t.getEnemyAttack(1));
                },
                ""},
        BadCase{"a missing real", "EnemyStatus.txt", kStatus + "1\t11\n",
                [](Tables& t) { return std::isnan(t.getEnemyHp(1)); }, "EnemyStatus.txt の 1 行目"},
        BadCase{"numbers too big for 32 bits", "RankingData.txt",
                "No\t店名\t累積\t差分\n1\ta\t99999999999\t0\n2\tb\t-99999999999\t0\n3\tc\t1e400\t0\n4\td\t2147483647.9\t0\n",
                [](Tables& t) {
                    // Amounts beyond 32 bits stop at the nearer limit, even 1e400, which is too
                    // big for a double. 2147483647.9 loses its fraction and lands exactly on the
                    // maximum. None of this is logged.
                    return t.getNextRankMoney(1) == kMax && t.getNextRankMoney(2) == kMin &&
                           t.getNextRankMoney(3) == kMax && t.getNextRankMoney(4) == kMax;
                },
                ""},
        BadCase{"an empty file", "MapData.txt", "",
                [](Tables& t) { return t.getMapName(1).empty() && t.getMapUnLockMoney(1) == 0; },
                "MapData.txt に行がない"},
        BadCase{"a file of blanks", "AttackBonus.txt", " \r\n\r\n",
                [](Tables& t) { return std::isnan(t.getAttackBonus("cat", 4)); }, "AttackBonus.txt に行がない"},
        BadCase{"a route that ends early", "GuestMovePatternData.txt", kRoute + "席1\t1\t0\t1\t7\n",
                [](Tables& t) {
                    // The route begins at column 2, so the cells 0, 1 and 7 are kept and five
                    // times 100 fills it up to eight points.
                    return t.getMovePattern(1) == std::vector<std::string>{"0", "1", "7", "100", "100", "100", "100", "100"};
                },
                "GuestMovePatternData.txt の 1 行目"},
        BadCase{"a seat with no route", "GuestMovePatternDataVipFloor.txt", kRoute + "席1\t1\t0\t1\t5\t100\t100\t100\t100\t100\n",
                [](Tables& t) { return t.getMovePatternVip(9) == std::vector<std::string>(8, "100"); },
                "GuestMovePatternDataVipFloor.txt の 9 行"},
        BadCase{"an unknown enemy never reads the header", "EnemyData.txt",
                kEnemy + "1\t1\tスライム\t1\t0.8\t説明\t1\t1\t2\n",
                [](Tables& t) { return t.getEnemyName(0).empty() && t.getEnemyDropItemTag(2) == 0; },
                "管理番号 0 のモンスター"},
        BadCase{"an enemy number outside the index", "EnemyData.txt",
                kEnemy + "1\t500\tスライム\t1\t0.8\t説明\t1\t1\t2\n",
                [](Tables& t) { return t.getEnemyName(500).empty() && t.getMapEnemyNoList(1) == std::vector<std::int32_t>{500}; },
                "EnemyData.txt の 1 行目の管理番号が範囲"},
        BadCase{"a facility key outside its block", "FacilityList.txt",
                "ID\tLv\t分類\tタグ\t名称\t費用\tボーナス\n1\t1\tfloor\tfloor_1\t床\t0\t0\n2\t99\tfloor\tfloor_2\t床\t3200\t30\n",
                [](Tables& t) { return t.getFloorUseMoney(2) == 0 && t.getFloorTag(1) == "floor_1"; },
                "FacilityList.txt の 2 行目のキーが範囲"},
        BadCase{"a list row past the story list", "SubScenarioList.txt", "№\tタグ\tタイトル\t1\t2\t3\n1\tSUB_01\t題\t26\t68\t|\n",
                [](Tables& t) { return t.getSubStageUnlook_1(22) == 0 && t.getSubScenarioTag(22).empty(); },
                "SubScenarioList.txt の 22 行"},
        BadCase{"a missing character cell", "CharacterData.txt", "a\tb\tc\td\te\tf\tg\n1\tkuroneko\t名前\n",
                [](Tables& t) { return t.getCharaHint(1).empty() && t.getCharaName(1) == "名前"; },
                "CharacterData.txt の 1 行目"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(TablesFixture, AClassListThatEndsEarlyGivesClassOne) {
    tables.setTextData("ScenarioList.txt", "No\tタグ\tタイトル\t条件\n1\tOP01\t題\t|\n");
    // Place 1 has class 10 in the delivered list; without the rows that define the classes the
    // answer is 1, the lowest. Story 99 is read as row 15, which is absent too, so it gives 0.
    EXPECT_EQ(tables.getShopClass(1), 1);
    EXPECT_EQ(tables.getStageUnlook_1(99), 0) << "row 15 is not there";
    EXPECT_EQ(tables.getStageSyougou(10, ""), "");
}

struct ConversionCase {
    const char* cell;
    // The fraction is cut toward zero, so -3.9 gives -3, and a cell that is no number gives 0.
    std::int32_t whole;
    double real;  // NaN: no number
};

// The whole cell must be a decimal number once outer blanks are dropped: "12abc" is refused, not
// read as 12. Hexadecimal, inf and nan are refused as well, although the C library's strtod
// accepts them. 1e-400 is too small for a double and becomes 0, which is still a number.
// 4294967296 stays intact as a real but stops at 2147483647 as a whole.
TEST(DataTableConversion, ReadsPlainDecimalNumbersOnly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const ConversionCase& c : std::vector<ConversionCase>{
             {"12", 12, 12},
             {"-3.9", -3, -3.9},
             {"4.0", 4, 4},
             {" 7 ", 7, 7},
             {"+5", 5, 5},
             {"1e3", 1000, 1000},
             {"│", 0, nan},
             {"|", 0, nan},
             {"-", 0, nan},
             {"", 0, nan},
             {"0x1A", 0, nan},
             {"inf", 0, nan},
             {"nan", 0, nan},
             {"12abc", 0, nan},
             {"1e-400", 0, 0},
             {"4294967296", kMax, 4294967296.0},
         }) {
        EXPECT_EQ(DataTable::toWhole(c.cell), c.whole) << c.cell;
        // NaN needs its own branch, since an equality check against it would fail even when the
        // result is right.
        if (std::isnan(c.real)) {
            EXPECT_TRUE(std::isnan(DataTable::toReal(c.cell))) << c.cell;
        } else {
            EXPECT_DOUBLE_EQ(DataTable::toReal(c.cell), c.real) << c.cell;
        }
    }
    EXPECT_EQ(DataTable::replaceBreaks("a@b＠c"), "a\nb\nc");
}

}  // namespace
}  // namespace game::test
