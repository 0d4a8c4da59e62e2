/*
 * Checks what a Tables object answers against cells known to be in the data files, then against
 * small texts planted by a test. A lookup builds its table from the stored text on first use and
 * keeps it, so a test stores its texts before asking anything of them. The parameterized suites
 * run one lookup per case over the delivered files; the other tests cover text cells, routes,
 * script blocks, speaker slots, displayed money and path points. Saved values and run state come
 * from the fake host, whose fields a test sets beforehand or reads afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TablesFixture.h"
#include "game/data/TableText.h"
#include "runtime/display/Container.h"

namespace game::test {
namespace {

// Lookups over the delivered files, with the values the files are known to hold.
struct WholeCase {
    // Goes into the failure message, because the generated test name carries just an index.
    const char* what;
    // Receives the Tables when the test runs, since the cases exist before any fixture does. A
    // lookup that answers a bool maps it to 1 or 0 to fit the expected whole number.
    std::function<std::int32_t(Tables&)> lookup;
    std::int32_t expected;
};

// The fixture is constructed anew for each case, so a table built by one lookup cannot serve the
// next.
class DeliveredWhole : public TablesFixture, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(DeliveredWhole, ReadsTheCell) {
    storeDelivered();
    EXPECT_EQ(GetParam().lookup(tables), GetParam().expected) << GetParam().what;
    // The streamed part is evaluated on failure only, so front() is not called on an empty vector
    // when the check holds.
    EXPECT_TRUE(logLines.empty()) << "the delivered files are well formed: " << logLines.front();
}

// The level passed to getNextLevelPoint is the current one: 129 gives the experience for 130, and
// 130 gives -1 because nothing follows. Several cases pin both sides of a boundary, such as places
// 800 and 801, where the shop class drops from 2 to 1. Story 16 lies past the list and answers
// from row 15. Test names use the index because googletest does not accept the spaces and
// apostrophes of the descriptions; a case inserted in the middle therefore renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, DeliveredWhole,
    ::testing::Values(
        WholeCase{"experience to reach 130", [](Tables& t) { return t.getNextLevelPoint(129); }, 1344704357},
        WholeCase{"experience to reach 2", [](Tables& t) { return t.getNextLevelPoint(1); }, 11},
        WholeCase{"level 0 reads the start of level 1", [](Tables& t) { return t.getNextLevelPoint(0); }, 0},
        WholeCase{"no level after the top", [](Tables& t) { return t.getNextLevelPoint(130); }, -1},
        WholeCase{"monster exp at 110", [](Tables& t) { return t.getEnemyExp(110); }, 2156218},
        WholeCase{"table key 22", [](Tables& t) { return t.getTableALLUseMoney(2, 3); }, 2000000},
        WholeCase{"table bonus at 10", [](Tables& t) { return t.getTableALLBonus(10); }, 50},
        WholeCase{"floor-2 table bonus at 10", [](Tables& t) { return t.getTableALLBonus(10, 2); }, 750},
        WholeCase{"VIP floor unlock", [](Tables& t) { return t.getFloorUnlockMoney(4); }, 4000000},
        WholeCase{"floor level 2", [](Tables& t) { return t.getFloorUseMoney(2); }, 3200},
        WholeCase{"floor bonus 10", [](Tables& t) { return t.getFloorBonus(10); }, 1000},
        WholeCase{"counter level 9", [](Tables& t) { return t.getCounterUseMoney(9); }, 1460100},
        WholeCase{"before-counter level 10", [](Tables& t) { return t.getCounter_frontUseMoney(10); }, 4920700},
        WholeCase{"kitchen bonus 10", [](Tables& t) { return t.getKitchenBonus(10); }, 2000},
        WholeCase{"slot 18's save number", [](Tables& t) { return t.getUpgradeSaveKanriNo(18); }, 18},
        WholeCase{"dish book position 1", [](Tables& t) { return t.getBookCookingList(1); }, 110},
        WholeCase{"dish book position 3", [](Tables& t) { return t.getBookCookingList(3); }, 36},
        WholeCase{"monster book position 1", [](Tables& t) { return t.getBookEnemyList(1); }, 49},
        WholeCase{"place 1 needs nothing", [](Tables& t) { return t.getNextRankMoney(1); }, -1},
        WholeCase{"place 2", [](Tables& t) { return t.getNextRankMoney(2); }, 500000000},
        WholeCase{"place 50", [](Tables& t) { return t.getNextRankMoney(50); }, 17000000},
        WholeCase{"area 10 unlock", [](Tables& t) { return t.getMapUnLockMoney(10); }, 50000000},
        WholeCase{"area 10 highest level", [](Tables& t) { return t.getMapEnemyMaxLevel(10); }, 104},
        WholeCase{"area 3 boss level", [](Tables& t) { return t.getMapEnemyBossLevel(3); }, 40},
        WholeCase{"enemy 49 drops", [](Tables& t) { return t.getEnemyDropItemTag(49); }, 49},
        WholeCase{"enemy 49's roulette", [](Tables& t) { return t.getEnemyRouletteTypeTag(49); }, 2},
        WholeCase{"enemy 1 is a boss", [](Tables& t) { return t.getEnemyRareTag(1); }, 3},
        WholeCase{"enemy 46 is a sub-boss", [](Tables& t) { return t.getEnemyIsSubBoss(46) ? 1 : 0; }, 1},
        WholeCase{"enemy 1 is not a sub-boss", [](Tables& t) { return t.getEnemyIsSubBoss(1) ? 1 : 0; }, 0},
        WholeCase{"enemy 1 is the boss", [](Tables& t) { return t.getEnemyIsBoss(1) ? 1 : 0; }, 1},
        WholeCase{"any number is its own save number", [](Tables& t) { return t.getEnemySaveKanriNo(12345); }, 12345},
        WholeCase{"meats are kind 1", [](Tables& t) { return t.getIngredientsType(1); }, 1},
        WholeCase{"class at place 1", [](Tables& t) { return t.getShopClass(1); }, 10},
        WholeCase{"class at place 2", [](Tables& t) { return t.getShopClass(2); }, 9},
        WholeCase{"class at place 4", [](Tables& t) { return t.getShopClass(4); }, 7},
        WholeCase{"class at place 800", [](Tables& t) { return t.getShopClass(800); }, 2},
        WholeCase{"class at place 801", [](Tables& t) { return t.getShopClass(801); }, 1},
        WholeCase{"class at the last place", [](Tables& t) { return t.getShopClass(1030); }, 1},
        WholeCase{"main story 1's border", [](Tables& t) { return t.getStageUnlook_1(6); }, 999},
        WholeCase{"past the list reads row 15", [](Tables& t) { return t.getStageUnlook_1(16); }, 1},
        WholeCase{"a tutorial's filler border", [](Tables& t) { return t.getStageUnlook_1(3); }, 0},
        WholeCase{"side story 2's second dish (filler)", [](Tables& t) { return t.getSubStageUnlook_2(2); }, 0},
        WholeCase{"side story 3's main story", [](Tables& t) { return t.getSubStageUnlook_3(3); }, 4},
        WholeCase{"side story 21's dish", [](Tables& t) { return t.getSubStageUnlook_1(21); }, 6}),
    [](const ::testing::TestParamInfo<WholeCase>& info) { return "case" + std::to_string(info.index); });

struct RealCase {
    const char* what;
    std::function<double(Tables&)> lookup;
    double expected;
};

class DeliveredReal : public TablesFixture, public ::testing::WithParamInterface<RealCase> {};

TEST_P(DeliveredReal, ReadsTheCell) {
    storeDelivered();
    // Compares within a few units in the last place, as cells like 4.4 have no exact binary form.
    EXPECT_DOUBLE_EQ(GetParam().lookup(tables), GetParam().expected) << GetParam().what;
}

// The row name is compared with case: "cat" selects the cat's row, while "Cat" falls to the enemy
// row and gives the same 1.5 as "enemy".
INSTANTIATE_TEST_SUITE_P(
    Files, DeliveredReal,
    ::testing::Values(RealCase{"cat hp at 130", [](Tables& t) { return t.getCatHp(130); }, 64034},
                      RealCase{"cat attack at 2", [](Tables& t) { return t.getCatAttack(2); }, 4.4},
                      RealCase{"monster hp at 10", [](Tables& t) { return t.getEnemyHp(10); }, 32},
                      RealCase{"monster attack at 110", [](Tables& t) { return t.getEnemyAttack(110); }, 11459.5},
                      RealCase{"enemy 49's hp factor", [](Tables& t) { return t.getEnemyHpBonus(49); }, 0.8},
                      RealCase{"cat critical", [](Tables& t) { return t.getAttackBonus("cat", 4); }, 1.8},
                      RealCase{"enemy bad", [](Tables& t) { return t.getAttackBonus("enemy", 1); }, 1.5},
                      RealCase{"anything but \"cat\" is the enemy row",
                               [](Tables& t) { return t.getAttackBonus("Cat", 1); }, 1.5}),
    [](const ::testing::TestParamInfo<RealCase>& info) { return "case" + std::to_string(info.index); });

class TablesTest : public TablesFixture {};

TEST_F(TablesTest, TextLookupsHandOnTheCellOrItsBreaks) {
    storeDelivered();
    // Parsed separately from the tables under test, so the names below have an independent source.
    // Row 0 is the header; row 1 holds enemy 49 and row 10 holds enemy 1, which tells a lookup by
    // number from one by position.
    const auto enemyRows = TableText::parse(deliveredTexts().at("EnemyData.txt"));
    EXPECT_EQ(tables.getcookingValue(2), "39") << "the price stays text";
    EXPECT_EQ(tables.getUpgradeName(1), "床と玄関");
    EXPECT_EQ(tables.getUpgradeType(13), "floor");
    EXPECT_EQ(tables.getUpgradeType(5), "tableALL");
    EXPECT_EQ(tables.getFloorTag(10), "floor_10");
    EXPECT_EQ(tables.getCounter_frontTag(1), "counter_front_1");
    EXPECT_EQ(tables.getTableALLTag(1), "table_1");
    EXPECT_EQ(tables.getCharaTag(2), "kuroneko");
    EXPECT_EQ(tables.getCharaCoooking(1), "│") << "fillers pass through";
    EXPECT_EQ(tables.getEnemyName(49), enemyRows[1][2]) << "found through the enemy index, not by position";
    EXPECT_EQ(tables.getEnemyName(1), enemyRows[10][2]);
    EXPECT_EQ(tables.getEnemyPopMapNo(49), "1");
    EXPECT_EQ(tables.getEnemyPopMapName(49), tables.getMapName(1));
    const std::string explanation = tables.getEnemyExplanationTag(49);
    // Both the half-width and the full-width at sign stand for a line break in the files. The
    // full-width one takes several bytes, so it is searched for as a string and not as a char.
    EXPECT_EQ(explanation.find('@'), std::string::npos);
    EXPECT_EQ(explanation.find("＠"), std::string::npos);
    EXPECT_EQ(tables.getScenarioTag(15), "MAIN10");
    EXPECT_EQ(tables.getSubScenarioTag(21), "SUB_21");
    // The tag is resolved to its row first: MAIN8 sits at story 13, just as MAIN10 sits at 15
    // above. An unknown tag gives an empty title.
    EXPECT_EQ(tables.getTagToStageTitle("MAIN8"), tables.getStageTitle(13));
    EXPECT_EQ(tables.getTagToStageTitle("NOWHERE"), "");
    EXPECT_EQ(tables.getTagToSubStageTitle("SUB_02"), tables.getSubStageTitle(2));
    EXPECT_EQ(tables.getStageUnlook_2(10), "76,92");
    // Any story past the list is read as row 15, so 20 must give the same text as 15.
    EXPECT_EQ(tables.getStageUnlook_2(20), tables.getStageUnlook_2(15));
    // The second argument replaces the break marks: an empty string joins the parts, a newline
    // keeps them apart. Removing the newlines from the second result must therefore give the
    // first.
    const std::string oneLine = tables.getStageSyougou(1, "");
    const std::string twoLines = tables.getStageSyougou(1, "\n");
    EXPECT_EQ(oneLine.find('@'), std::string::npos);
    EXPECT_NE(twoLines.find('\n'), std::string::npos);
    EXPECT_EQ(Tables::xReplace(twoLines, "\n", ""), oneLine);
    EXPECT_TRUE(logLines.empty());
}

// Mended: position 0 must not read the book's second header, nor id 0 any file's header, as an item.
TEST_F(TablesTest, NoIdReadsAHeaderAsAnItem) {
    storeDelivered();
    // Row 0 holds a header, so position 0 is turned into row -1, which does not exist. The lookup
    // then answers its default and logs that row, as checked at the end.
    EXPECT_EQ(tables.getBookCookingList(0), 0);
    EXPECT_EQ(tables.getcookingName(0), "");
    EXPECT_EQ(tables.getMapName(0), "");
    // Below the first level the answer is the default 0, not the -1 that means no next level.
    EXPECT_EQ(tables.getNextLevelPoint(-1), 0);
    EXPECT_EQ(countLogged("BookSortList.txt の -1 行"), 1);
}

TEST_F(TablesTest, RoutesAreEightPointsEndingIn100) {
    storeDelivered();
    using Route = std::vector<std::string>;
    // Route 1 has four real points and is filled up with 100 to eight; route 14 has seven, so a
    // single 100 closes it.
    EXPECT_EQ(tables.getMovePattern(1), (Route{"0", "1", "5", "20", "100", "100", "100", "100"}));
    EXPECT_EQ(tables.getMovePattern(14), (Route{"0", "1", "2", "3", "4", "16", "35", "100"}));
    EXPECT_EQ(tables.getMovePatternVip(5), (Route{"0", "1", "5", "2", "17", "18", "13", "100"}));
    EXPECT_EQ(tables.getMovePatternSub(16).size(), 8u);
}

TEST_F(TablesTest, AnAreasMonstersComeInFileOrder) {
    storeDelivered();
    // The order follows the rows of the file and not the enemy numbers: 49 is in the first data
    // row and 1 in the tenth.
    EXPECT_EQ(tables.getMapEnemyNoList(1), (std::vector<std::int32_t>{49, 36, 20, 26, 48, 44, 2, 43, 46, 1}));
    std::size_t all = 0;
    // Summing over the ten areas shows that the per-area lists together hold a hundred entries.
    for (std::int32_t area = 1; area <= 10; ++area) all += tables.getMapEnemyNoList(area).size();
    EXPECT_EQ(all, 100u);
}

TEST_F(TablesTest, TablesAreBuiltOnFirstUseOnlyAndNeverAgain) {
    // Nothing stored: lookups that read nothing still answer, the others are programming errors.
    EXPECT_EQ(tables.getNextLevelPoint(130), -1);
    EXPECT_EQ(tables.getEnemySaveKanriNo(7), 7);
    // Caught by hand because the message is examined too: it must name the file whose text was not
    // stored. Any other exception type escapes the handler and fails the test.
    try {
        tables.getNextLevelPoint(129);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("CatStatus.txt の読み込みが完了していないのにロード処理を行おうとした。"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(tables.getFloorUseMoney(1), std::logic_error) << "FacilityList too";

    tables.setTextData("MapData.txt", "ID\tNo\t名前\n1\t1\t草原\n");
    EXPECT_EQ(tables.getMapName(1), "草原");
    // Storing a text again replaces the text but not the table built from the first one. A test
    // that needs different rows must plant them before the first lookup on that file.
    tables.setTextData("MapData.txt", "ID\tNo\t名前\n1\t1\t砂漠\n");
    EXPECT_EQ(tables.getMapName(1), "草原") << "a built table is kept";
    EXPECT_EQ(*tables.textData("MapData.txt"), "ID\tNo\t名前\n1\t1\t砂漠\n") << "the text is replaced";
}

TEST_F(TablesTest, TheShopClassOfTheSavedPlace) {
    storeDelivered();
    // Without an argument the place is taken from the host at the time of the call, so changing
    // the ranking changes the class at once.
    host->ranking = 3;
    EXPECT_EQ(tables.getShopClass(), 8);
    host->ranking = 1030;
    EXPECT_EQ(tables.getShopClass(), 1);
    EXPECT_EQ(tables.getShopClass(50), 6);
    EXPECT_EQ(tables.getShopClass(51), 5);
}

TEST_F(TablesTest, ScriptReadersHandOverTheWholeTableCutToTheirWidth) {
    storeDelivered();
    const auto talkRows = TableText::parse(deliveredTexts().at("CharacterTalkData.txt"));
    const auto depart = tables.getTalkByTag("DEPART1");
    // An assertion that stops the test, because front() below needs at least one row.
    ASSERT_EQ(depart.size(), talkRows.size());
    EXPECT_EQ(depart.front(), talkRows.front()) << "header first";
    for (const auto& row : depart) EXPECT_EQ(row.size(), 5u);
    // Both tags give the same block, so they must resolve to the same starting column; the tag
    // chooses columns, not rows.
    EXPECT_EQ(tables.getTalkByTag("HOMECOME"), depart);

    const auto scriptRows = TableText::parse(deliveredTexts().at("ScenarioData.txt"));
    const auto main1 = tables.getStageScenarioByTag("MAIN1");
    ASSERT_EQ(main1.size(), scriptRows.size());
    for (const auto& row : main1) EXPECT_EQ(row.size(), 10u);
    // Story 6 is the row tagged MAIN1, so the lookup by number must hand over the same block as
    // the one by tag.
    EXPECT_EQ(tables.getStageScenario(6), main1);
    EXPECT_EQ(tables.getSubScenarioByTag("SUB_05").size(), TableText::parse(deliveredTexts().at("SubScenarioData.txt")).size());
    EXPECT_EQ(tables.getSubScenario(5), tables.getSubScenarioByTag("SUB_05"));
}

TEST_F(TablesTest, ABlockStartsAtItsTagsColumnAndEndsAtARowOfBars) {
    // Row 1 names the tag in column 2 (the last match wins); the row of five "|" closes the copy.
    tables.setTextData("CharacterTalkData.txt",
                       "a\tb\tc\td\te\tf\tg\n"
                       "T\tx\tT\tp\tq\tr\ts\n"
                       "1\t2\t3\t4\t5\t6\t7\n"
                       "1\t2\t|\t|\t|\t|\t|\n"
                       "after\t2\t3\t4\t5\t6\t7\n");
    // T stands in columns 0 and 2 of row 1. The later match wins, so columns 2 to 6 are copied,
    // starting with the header's c to g. The row of bars is copied as well before the copy stops,
    // which makes four rows and leaves out the one beginning with "after".
    const auto rows = tables.getTalkByTag("T");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (Tables::Row{"c", "d", "e", "f", "g"}));
    EXPECT_EQ(rows[2], (Tables::Row{"3", "4", "5", "6", "7"}));
    EXPECT_EQ(rows[3], (Tables::Row{"|", "|", "|", "|", "|"}));
    EXPECT_EQ(tables.getTalkByTag("none")[0], (Tables::Row{"a", "b", "c", "d", "e"})) << "an unknown tag starts at 0";
}

// Mended: a script row too short for the block is padded with the script filler, not read past.
TEST_F(TablesTest, AShortScriptRowIsPaddedWithTheFiller) {
    // The second row has four cells where the block is ten wide, so six fillers are added. The
    // filler is the box-drawing bar, a different character from the ASCII bar that closes a talk
    // block.
    tables.setTextData("ScenarioData.txt",
                       "h0\th1\th2\th3\th4\th5\th6\th7\th8\th9\n"
                       "OP01\t主人\t主人\ttext\n");
    const auto rows = tables.getStageScenarioByTag("OP01");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (Tables::Row{"OP01", "主人", "主人", "text", "│", "│", "│", "│", "│", "│"}));
    EXPECT_EQ(countLogged("ScenarioData.txt の 1 行目はセルが 4 個"), 1);
}

// Mended: the filler "│" and a missing name take no colour slots; only real speakers are offered.
TEST_F(TablesTest, SpeakerSlotsComeFromTheMainScriptsRealSpeakers) {
    tables.setTextData("ScenarioData.txt",
                       "id\t名前\tn\tt\n"
                       "SUB_01\t│\tx\ty\n"
                       "│\t騎士\tx\ty\n"
                       "│\n"
                       "│\t|\tx\ty\n"
                       "end\t│\t│\t│\n"
                       "│\t魔女\tx\ty\n");
    // The header's name cell is not offered, nor are the filler and the row with a single cell.
    // The row marked "end" does not stop the scan, so the speaker after it is still offered.
    tables.setCharNameOrders("SUB_01");
    EXPECT_EQ(host->resets, 1);
    EXPECT_EQ(host->traces, 1);
    // "|" is the run state's to refuse, as it refuses the master and the cat.
    EXPECT_EQ(host->offered, (std::vector<std::string>{"騎士", "|", "魔女"}));
}

TEST_F(TablesTest, SpeakerSlotsOverTheDeliveredScriptSkipTheFiller) {
    storeDelivered();
    tables.setCharNameOrders("SUB_01");  // a side story still reads the main script
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(host->offered.empty());
    for (const auto& name : host->offered) {
        EXPECT_NE(name, "│");
        EXPECT_FALSE(name.empty());
    }
}

TEST_F(TablesTest, ColoursSpeedsAndReplacement) {
    // Slot 0 is the colour without a slot, and numbers outside the range on either side fall back
    // to it.
    EXPECT_EQ(tables.getCharColor(0), "#6b6363");
    EXPECT_EQ(tables.getCharColor(6), "#9a74ad");
    EXPECT_EQ(tables.getCharColor(7), "#6b6363") << "no slot: the colour of a speaker without one";
    EXPECT_EQ(tables.getCharColor(-1), "#6b6363");

    // Settings outside 0 to 3 behave like 2 and give 1. The first pair spells out its type so that
    // the type of the braced ones can be deduced.
    for (const auto& [setting, frames] : {std::pair{0, 1}, {1, 2}, {2, 1}, {3, 0}, {9, 1}, {-4, 1}}) {
        host->writeSpeed = setting;
        EXPECT_EQ(tables.getWriteSpeed(), frames) << "setting " << setting;
    }

    const std::string line = "▲は＊＊＊＊＊＊だ";
    // The two placeholders are replaced in separate passes: the triangle first, then the run of
    // six full-width asterisks, which becomes one name.
    const std::string once = Tables::xReplace(line, Tables::PERSON_CHARACTOR_ZENKAKU, "僕");
    EXPECT_EQ(once, "僕は＊＊＊＊＊＊だ");
    EXPECT_EQ(Tables::xReplace(once, Tables::NAME_CHARACTOR_ZENKAKU, "タマ"), "僕はタマだ");
    // The match at 0 becomes "a" and the search goes on at index 2, where one "a" is left, hence
    // "aa".
    EXPECT_EQ(Tables::xReplace("aaa", "aa", "a"), "aa") << "no overlap, no second pass";
    EXPECT_EQ(Tables::xReplace("abc", "", "x"), "abc") << "an empty pattern changes nothing";
}

TEST_F(TablesTest, TheDisplayedMoneyAddsAndFollowsTheSave) {
    host->money = 5000;
    tables.loadSaveData();
    // The amount is added, not assigned: 5000 - 3200 = 1800. The host's money stays as it was, so
    // loading again brings back 5000.
    tables.setMoney(-3200);
    EXPECT_EQ(tables.getNowMoney(), 1800);
    tables.loadSaveData();
    EXPECT_EQ(tables.getNowMoney(), 5000);
    // The tutorial sets a fixed amount whatever was displayed before.
    tables.tutorialMoney(1);
    EXPECT_EQ(tables.getNowMoney(), 100);
    tables.tutorialMoney(2);
    EXPECT_EQ(tables.getNowMoney(), 0);
}

// Mended: the displayed money must not wrap past 32 bits; it stops at either limit.
TEST_F(TablesTest, TheDisplayedMoneyStopsAtTheLimits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    tables.setMoney(kMax);
    tables.setMoney(kMax);
    EXPECT_EQ(tables.getNowMoney(), kMax);
    // The surplus cut off at the limit is not remembered, so subtracting one moves off it at once.
    tables.setMoney(-1);
    EXPECT_EQ(tables.getNowMoney(), kMax - 1);
    // The argument is 64 bits wide, so the sum has to be limited before it is narrowed to 32.
    tables.setMoney(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(tables.getNowMoney(), kMin);
    tables.setMoney(-1);
    EXPECT_EQ(tables.getNowMoney(), kMin);
    tables.setMoney(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(tables.getNowMoney(), kMax);
}

TEST_F(TablesTest, PathPointsAreStoredCutToWholeNumbers) {
    std::vector<std::shared_ptr<rt::Node>> points;
    for (int i = 0; i < 43; ++i) {
        auto p = std::make_shared<rt::Container>();
        // The fractions tell cutting from rounding down: -42.7 must become -42, where a floor
        // would give -43.
        p->setX(i + 0.7);
        p->setY(-i - 0.7);
        points.push_back(p);
    }
    tables.setPointPos(points);
    EXPECT_EQ(tables.getPointPosX(42), 42);
    EXPECT_EQ(tables.getPointPosY(42), -42);
    EXPECT_EQ(tables.getPointPosX(43), 0) << "no such point";
    // The sub route keeps its own points, so filling the main one leaves it at 0.
    EXPECT_EQ(tables.getPointPosXSub(0), 0) << "not stored yet";

    // Too few clips: the ones given are stored, the rest keep their values, and it is logged.
    points.resize(5);
    // Five clips fill indices 0 to 4; index 22 keeps the 0 it had.
    tables.setPointPosVip(points);
    EXPECT_EQ(tables.getPointPosXVip(4), 4);
    EXPECT_EQ(tables.getPointPosXVip(22), 0);
    EXPECT_EQ(countLogged("setPointPosVip() @"), 1);
}

}  // namespace
}  // namespace game::test
