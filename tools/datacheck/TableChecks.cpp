/*
 * Compares the game's data tables with the contents, ranges and cross-references expected of them,
 * and gathers the picture names those tables call for. A check wraps a file in a TableView tied to
 * a Problems list, so faults add up there and one bad cell seldom stops the rest. A wrong header
 * does stop the table checks, since the column numbers used after it would mean nothing. The
 * monster table is read before the ingredient, dish and story checks, because it yields the Links
 * they take. Picture collection is a separate pass that reads the tables again and drops any
 * faults it meets.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "tools/datacheck/Check.h"

namespace datacheck {

namespace {

// A long long, like the values read from the cells, so a number just past the 32-bit limit can
// still be held and compared.
constexpr long long kInt32Max = 2147483647;
constexpr int kEnemies = 100;
constexpr int kIngredients = 53;
constexpr int kDishes = 110;
// This is a monster number, looked up in column 1 of EnemyData.txt, not a row number. The dish
// number below doubles as its row in CookingData.txt.
constexpr int kTutorialEnemy = 36;
constexpr int kTutorialDish = 38;
constexpr int kTutorialDishUnits = 3;

using Grid = std::vector<std::vector<std::string>>;

// A file whose whole content is fixed: header and rows, cell by cell.
void expectContent(const TableView& t, const Grid& content) {
    // content[0] is the header, so content must never be empty. A wrong row count also ends the
    // check here, which keeps one missing line from being reported again as a mismatch in every
    // row after it.
    if (!t.present() || !t.expectHeader(content[0]) || !t.expectDataRows(content.size() - 1)) return;
    for (std::size_t r = 1; r < content.size(); ++r)
        for (std::size_t c = 0; c < content[r].size(); ++c) t.expectCell(r, c, content[r][c]);
}

// Cell 0 of every data row must be its row number (the save number of the item).
void expectRowNumbers(const TableView& t, std::size_t first, std::size_t last, long long offset = 0) {
    // Rows past the end of the file are skipped without a report, because the callers check the
    // row count separately.
    for (std::size_t r = first; r <= last && r < t.rowCount(); ++r) {
        const auto n = t.integer(r, 0);
        // The offset serves a table that starts further down a file: with offset 101, row 102 must
        // be numbered 1 and row 211 must be numbered 110. It must stay below first, or the
        // expected number would drop under 1.
        if (n && *n != static_cast<long long>(r) - offset)
            t.problem(static_cast<int>(r), 0, "numbered " + std::to_string(*n) + ", expected " + std::to_string(r - offset));
    }
}

// Compares only as many leading columns as cells has; columns beyond that are not looked at.
void expectRow(const TableView& t, std::size_t r, const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) t.expectCell(r, c, cells[c]);
}

// The values of one column over a run of rows must be a permutation of 1..n.
void expectPermutation(const TableView& t, std::size_t first, std::size_t col, int n, std::string_view what) {
    // Missing numbers need no search of their own: n values that all lie in 1..n with no repeat
    // must cover the whole range. With n = 3, the values 1, 3, 3 are reported as a repeated 3,
    // which also means that 2 is absent.
    std::set<long long> seen;
    for (int k = 0; k < n; ++k) {
        const std::size_t r = first + static_cast<std::size_t>(k);
        if (r >= t.rowCount()) return;
        const auto v = t.integer(r, col);
        // An unreadable cell is left out of the set, so it cannot cause a false report of a
        // repeat.
        if (!v) continue;
        if (*v < 1 || *v > n)
            t.problem(static_cast<int>(r), static_cast<int>(col), std::string(what) + " " + std::to_string(*v) + " is outside 1.." + std::to_string(n));
        else if (!seen.insert(*v).second)
            t.problem(static_cast<int>(r), static_cast<int>(col), std::string(what) + " " + std::to_string(*v) + " appears twice");
    }
}

// Only the second and later uses of a text are reported, at their own rows; the first one counts
// as the rightful owner. Texts are compared exactly.
void expectUniqueTexts(const TableView& t, std::size_t first, std::size_t last, std::size_t col) {
    std::set<std::string> seen;
    for (std::size_t r = first; r <= last && r < t.rowCount(); ++r) {
        const std::string* s = t.text(r, col);
        if (s && !seen.insert(*s).second) t.problem(static_cast<int>(r), static_cast<int>(col), "\"" + *s + "\" appears twice");
    }
}

// Works on the written text because the parsed number no longer shows its format. "4.0" has its
// dot at 1 and length 3, so it passes; "4" has no dot and "4.00" is one character too long.
bool hasOneDecimal(const std::string& s) {
    const auto dot = s.find('.');
    return dot != std::string::npos && dot + 2 == s.size();
}

// ---- files without links to others

void checkAttackBonus(const DataSet& data, Problems& p) {
    expectContent(TableView(data, "AttackBonus.txt", p), {{"対象", "BAD", "NICE", "GREAT", "CRITICAL"},
                                                           {"cat", "0.0", "1.0", "1.5", "1.8"},
                                                           {"enemy", "1.5", "1.0", "0.7", "0.0"}});
}

void checkFacilityCategory(const DataSet& data, Problems& p) {
    // The position in this list gives the number in the file, so the order matters: "counter" is
    // second and must be numbered 2. An entry put in the middle renumbers all that follow it.
    const std::vector<std::pair<std::string, std::string>> slots = {
        {"床と玄関", "floor"}, {"カウンター", "counter"}, {"カウンター前", "counter_front"}, {"キッチン", "kitchen"},
        {"テーブル2", "tableALL"}, {"テーブル1", "tableALL"}, {"テーブル4", "tableALL"}, {"テーブル3", "tableALL"},
        {"テーブル6", "tableALL"}, {"テーブル5", "tableALL"}, {"テーブル8", "tableALL"}, {"テーブル7", "tableALL"},
        {"床", "floor"}, {"テーブル10", "tableALL"}, {"テーブル9", "tableALL"}, {"テーブル12", "tableALL"},
        {"テーブル11", "tableALL"}, {"床", "floor"}};
    Grid content = {{"[0] 管理番号", "[1] 名称", "[2] 分類タグ"}};
    for (std::size_t i = 0; i < slots.size(); ++i) content.push_back({std::to_string(i + 1), slots[i].first, slots[i].second});
    expectContent(TableView(data, "FacilityCategory.txt", p), content);
}

// One run of consecutive rows in FacilityList.txt. costs and bonuses are indexed together, so they
// must have the same length; an empty kind marks the closing unlock rows.
struct FacilityBlock {
    std::string kind;
    std::string tagPrefix;  // empty: the tag is the filler
    std::vector<long long> costs;
    std::vector<long long> bonuses;
};

void checkFacilityList(const DataSet& data, Problems& p) {
    const TableView t(data, "FacilityList.txt", p);
    if (!t.present() || !t.expectHeader({"[0] ID", "[1] 管理番号", "[2] 分類タグ", "[3] タグ", "[4] 名称", "[5] 強化費用", "[6] ボーナス値"}))
        return;
    // 74 rows are seven blocks of ten levels plus four unlock rows. A wrong count does not stop
    // the check, unlike in expectContent, so the rows that are there still get compared.
    t.expectDataRows(74);
    // The blocks stand in file order, and the code below relies on their positions: the table
    // blocks must start at index 4 and follow one another without a gap.
    const std::vector<FacilityBlock> blocks = {
        {"floor", "floor_", {0, 3200, 12800, 64000, 256000, 768000, 1152000, 1728000, 2592000, 3369600},
         {0, 30, 60, 100, 140, 200, 300, 400, 700, 1000}},
        {"counter", "counter_", {0, 2400, 12000, 48000, 192000, 576000, 864000, 1123200, 1460100, 1898200},
         {0, 15, 30, 50, 70, 100, 150, 200, 350, 500}},
        {"counter_front", "counter_front_", {0, 5400, 27000, 216000, 648000, 972000, 1458000, 2187000, 3280500, 4920700},
         {0, 45, 90, 150, 210, 300, 450, 600, 1050, 1500}},
        {"kitchen", "kitchen_", {0, 8000, 40000, 160000, 480000, 960000, 1920000, 3840000, 7680000, 15360000},
         {0, 60, 120, 200, 280, 400, 600, 800, 1400, 2000}},
        {"tableALL", "table_", {0, 1500, 6000, 30000, 120000, 480000, 720000, 1080000, 1404000, 1825200},
         {0, 5, 10, 15, 20, 20, 20, 30, 40, 50}},
        {"tableALL", "table_", {0, 450000, 900000, 1350000, 2025000, 3037500, 4556250, 6834375, 8201250, 9841500},
         {0, 75, 150, 225, 300, 300, 300, 450, 600, 750}},
        {"tableALL", "table_", {0, 2000000, 4000000, 8000000, 16000000, 24000000, 36000000, 54000000, 64800000, 77760000},
         {0, 500, 1000, 1500, 2000, 2000, 2000, 3000, 4000, 5000}},
        {"", "", {0, 150000, 900000, 4000000}, {0, 0, 0, 0}},
    };
    expectRowNumbers(t, 1, 74);
    // r runs on through all blocks and is never reset, so a block's first row follows from the
    // lengths of the blocks before it.
    std::size_t r = 1;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const FacilityBlock& block = blocks[b];
        const bool tables = block.kind == "tableALL";
        const bool unlocks = block.kind.empty();
        // The three table blocks share one run of numbers in column 1: block 4 starts at 1, block
        // 5 at 11 and block 6 at 21. Every other block starts again at 1.
        const std::size_t firstKey = tables ? (b - 4) * 10 + 1 : 1;
        // For example, row 53 is the third row of block 5: number 13, tag "table_3", cost 900000,
        // bonus 150. The tag counts within the block, while the number goes on from the block
        // before.
        for (std::size_t i = 0; i < block.costs.size(); ++i, ++r) {
            const int row = static_cast<int>(r);
            // Leaves the whole function, so a file that is too short also skips the comparison of
            // names at the end.
            if (r >= t.rowCount()) return;
            t.expectCell(r, 1, std::to_string(firstKey + i));
            if (!unlocks) t.expectCell(r, 2, block.kind);
            else t.text(r, 2);
            t.expectCell(r, 3, unlocks ? "-" : block.tagPrefix + std::to_string(i + 1));
            // Only the first table block carries names; the two after it must hold "-". That is
            // why the uniqueness test below stops with the block that starts at row 41.
            if (tables && b > 4) t.expectCell(r, 4, "-");
            else t.text(r, 4);
            const auto cost = t.integer(r, 5);
            if (cost && *cost != block.costs[i]) t.problem(row, 5, "cost " + std::to_string(*cost) + ", expected " + std::to_string(block.costs[i]));
            const auto bonus = t.integer(r, 6);
            if (bonus && *bonus != block.bonuses[i]) t.problem(row, 6, "bonus " + std::to_string(*bonus) + ", expected " + std::to_string(block.bonuses[i]));
        }
    }
    // Each level of a kind is a different look: its name must differ from the other levels'.
    for (std::size_t first : {1u, 11u, 21u, 31u, 41u}) expectUniqueTexts(t, first, first + 9, 4);
}

void checkMapData(const DataSet& data, Problems& p) {
    const TableView t(data, "MapData.txt", p);
    if (!t.present() || !t.expectHeader({"ID", "エリアNo", "エリア名", "モンスター最低レベル", "モンスター最大レベル", "中ボスレベル", "ボスレベル", "解放金額"}))
        return;
    t.expectDataRows(10);
    // Row r - 1 of this grid belongs to file row r and fills columns 3 to 7. Each area's lowest
    // level follows the highest of the area before, as in 9 and 10; the last area is wider, from
    // 90 to 104.
    const Grid levels = {{"1", "9", "15", "20", "0"},           {"10", "19", "25", "30", "3000"},
                         {"20", "29", "35", "40", "15000"},     {"30", "39", "45", "50", "130000"},
                         {"40", "49", "55", "60", "700000"},    {"50", "59", "65", "70", "1500000"},
                         {"60", "69", "75", "80", "5000000"},   {"70", "79", "85", "90", "10000000"},
                         {"80", "89", "95", "100", "20000000"}, {"90", "104", "105", "110", "50000000"}};
    expectRowNumbers(t, 1, 10);
    for (std::size_t r = 1; r <= 10 && r < t.rowCount(); ++r) {
        t.expectCell(r, 1, std::to_string(r));
        for (std::size_t c = 0; c < 5; ++c) t.expectCell(r, c + 3, levels[r - 1][c]);
    }
    expectUniqueTexts(t, 1, 10, 2);
}

void checkCatStatus(const DataSet& data, Problems& p) {
    const TableView t(data, "CatStatus.txt", p);
    if (!t.present() || !t.expectHeader({"レベル", "必要経験値", "累計経験値", "HP", "攻撃力"})) return;
    t.expectDataRows(130);
    expectRowNumbers(t, 1, 130);
    // Exact rows at the start and the end pin the curve down; the loop below tests only how the
    // rows between them relate to each other.
    expectRow(t, 1, {"1", "11", "0", "50", "4.0"});
    expectRow(t, 2, {"2", "12", "11", "55", "4.4"});
    expectRow(t, 130, {"130", "77024176", "1344704357", "64034", "4168.0"});
    // These hold the values of the row just before. They start empty, so row 1 is compared with
    // nothing.
    std::optional<long long> prevNeed, prevTotal, prevHp;
    std::optional<double> prevAttack;
    for (std::size_t r = 1; r <= 130 && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        const auto need = t.integer(r, 1), total = t.integer(r, 2), hp = t.integer(r, 3);
        const auto attack = t.real(r, 4);
        if (need && *need <= 0) t.problem(row, 1, "the experience to the next level must be above 0");
        if (total && (*total < 0 || *total > kInt32Max)) t.problem(row, 2, "cumulative experience outside 0..2^31-1");
        // Row 1 has total 0 and need 11, so row 2 must have total 11; row 2 needs 12, so row 3
        // must have total 23. A need above 0 therefore already makes the totals rise, and this
        // test still covers rows whose need cell could not be read.
        if (total && prevTotal && *total <= *prevTotal) t.problem(row, 2, "cumulative experience does not rise");
        // The cumulative column is what the game reads; the column before it must agree with it.
        if (total && prevTotal && prevNeed && *total != *prevTotal + *prevNeed)
            t.problem(row, 2, "cumulative experience is not the previous level's plus its experience to the next");
        // Equal values on neighbouring levels are allowed for hit points and attack here; the
        // enemy table demands a real rise.
        if (hp && prevHp && *hp < *prevHp) t.problem(row, 3, "hit points fall with the level");
        if (attack && prevAttack && *attack < *prevAttack) t.problem(row, 4, "attack falls with the level");
        if (const std::string* s = t.cell(r, 4); s && !hasOneDecimal(*s)) t.problem(row, 4, "attack is written with one decimal");
        // Assigned even when a cell was unreadable. The empty value then switches off the next
        // row's comparison, which matters for the sum above: it holds only between direct
        // neighbours.
        prevNeed = need, prevTotal = total, prevHp = hp, prevAttack = attack;
    }
}

void checkEnemyStatus(const DataSet& data, Problems& p) {
    const TableView t(data, "EnemyStatus.txt", p);
    if (!t.present() || !t.expectHeader({"レベル", "取得経験値", "HP", "攻撃力"})) return;
    t.expectDataRows(110);
    expectRowNumbers(t, 1, 110);
    expectRow(t, 1, {"1", "11", "10", "5.0"});
    expectRow(t, 10, {"10", "45", "32", "16.1"});
    expectRow(t, 110, {"110", "2156218", "21826", "11459.5"});
    std::optional<long long> prevExp, prevHp;
    std::optional<double> prevAttack;
    for (std::size_t r = 1; r <= 110 && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        const auto exp = t.integer(r, 1), hp = t.integer(r, 2);
        const auto attack = t.real(r, 3);
        // Equal values are reported too, because every enemy level must be strictly above the one
        // before in all three columns.
        if (exp && prevExp && *exp <= *prevExp) t.problem(row, 1, "experience does not rise with the level");
        if (hp && prevHp && *hp <= *prevHp) t.problem(row, 2, "hit points do not rise with the level");
        if (attack && prevAttack && *attack <= *prevAttack) t.problem(row, 3, "attack does not rise with the level");
        if (const std::string* s = t.cell(r, 3); s && !hasOneDecimal(*s)) t.problem(row, 3, "attack is written with one decimal");
        prevExp = exp, prevHp = hp, prevAttack = attack;
    }
}

// Checks one floor's walking routes. seats is the expected number of rows, lastPoint the highest
// point number on that floor, and samples maps a row to its expected cells, counted from column 2.
void checkRoutes(const DataSet& data, Problems& p, const std::string& name, std::size_t seats, long long lastPoint,
                 const std::vector<std::pair<std::size_t, std::vector<std::string>>>& samples) {
    const TableView t(data, name, p);
    if (!t.present() || !t.expectHeader({"各席への移動ルート", "席番号", "初期位置", "第一中継", "第二中継", "第三中継", "第四中継",
                                         "第五中継", "第六中継", "第七中継"}))
        return;
    t.expectDataRows(seats);
    // Shared by all rows, so that two seats with the same final point are noticed.
    std::set<long long> seatPoints;
    for (std::size_t r = 1; r <= seats && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        t.text(r, 0);
        t.expectCell(r, 1, std::to_string(r));
        // Every route must begin with points 0 and 1, whichever seat it leads to.
        t.expectCell(r, 2, "0");
        t.expectCell(r, 3, "1");
        std::vector<long long> points;
        // The value 100 ends a route and fills the columns left over. In 0, 1, 5, 20, 100, 100,
        // 100, 100 the points kept are 0, 1, 5 and 20, and the seat point is 20.
        bool ended = false;
        for (std::size_t c = 2; c <= 9; ++c) {
            const auto v = t.integer(r, c);
            // An unreadable cell ends the walk through this row. If no 100 came before it, the row
            // is also reported as never reaching 100.
            if (!v) break;
            if (ended) {
                if (*v != 100) t.problem(row, static_cast<int>(c), "after the first 100 every point is 100");
                continue;
            }
            // Must come before the range test, since 100 is above every floor's lastPoint and
            // would be reported as an outside point.
            if (*v == 100) {
                ended = true;
                continue;
            }
            if (*v < 0 || *v > lastPoint) t.problem(row, static_cast<int>(c), "point " + std::to_string(*v) + " outside 0.." + std::to_string(lastPoint));
            if (std::find(points.begin(), points.end(), *v) != points.end())
                t.problem(row, static_cast<int>(c), "the route passes point " + std::to_string(*v) + " twice");
            points.push_back(*v);
        }
        // Only a finished route has a seat point: the last one before the first 100. With fewer
        // than two points the route has not left its start, so nothing is entered in the set.
        if (!ended) t.problem(row, 9, "the route never reaches 100");
        else if (points.size() >= 2 && !seatPoints.insert(points.back()).second)
            t.problem(row, -1, "seat point " + std::to_string(points.back()) + " is another seat's too");
    }
    for (const auto& [r, cells] : samples)
        for (std::size_t c = 0; c < cells.size(); ++c) t.expectCell(r, c + 2, cells[c]);
}

void checkRanking(const DataSet& data, Problems& p) {
    const TableView t(data, "RankingData.txt", p);
    if (!t.present() || !t.expectHeader({"管理ナンバー", "店名", "累積収益額", "差分"})) return;
    t.expectDataRows(1030);
    expectRowNumbers(t, 1, 1030);
    expectUniqueTexts(t, 1, 1030, 1);
    // The first place holds -1 instead of an amount, so the loop below starts at row 2; otherwise
    // every real revenue would seem to rise from it.
    t.expectCell(1, 2, "-1");
    const std::vector<std::pair<std::size_t, long long>> samples = {{2, 500000000}, {3, 260000000}, {10, 35000000}, {50, 17000000}};
    for (const auto& [place, value] : samples) t.expectCell(place, 2, std::to_string(value));
    std::optional<long long> prev;
    for (std::size_t r = 2; r <= 1030 && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        const auto v = t.integer(r, 2);
        // The difference column is read as an integer but compared with nothing.
        t.integer(r, 3);
        // prev is kept over an unreadable row, so the order is still tested across the gap. That
        // works here because falling revenue, unlike a running sum, does not depend on direct
        // neighbours.
        if (!v) continue;
        if (*v < 0) t.problem(row, 2, "revenue below 0");
        if (*v > kInt32Max) t.problem(row, 2, "revenue beyond the 32-bit range");
        if (prev && *v >= *prev) t.problem(row, 2, "revenue does not fall with the place");
        prev = v;
    }
}

// ---- monsters, ingredients, dishes and the picture book, which refer to each other

struct Links {
    // Stays empty when the monster table is absent, has a wrong header or gives no usable drop.
    // The checks that use it test for this first, or they would report every ingredient as
    // unobtainable.
    std::set<long long> dropped;              // ingredients some monster drops
    std::optional<long long> tutorialDrop;    // what the tutorial monster drops
};

Links checkEnemyData(const DataSet& data, Problems& p) {
    Links links;
    const TableView t(data, "EnemyData.txt", p);
    if (!t.present() || !t.expectHeader({"ID", "管理番号", "モンスター名", "レアリティ", "HP補正値", "敵説明", "出現エリアNo",
                                         "入手可能食材番号", "ルーレットパターン"}))
        return links;
    t.expectDataRows(kEnemies);
    expectRowNumbers(t, 1, kEnemies);
    // Column 0 is the row number, while column 1 is the monster's own number in a different order:
    // row 1 is monster 49. Code that needs a certain monster must look in column 1.
    expectPermutation(t, 1, 1, kEnemies, "enemy");
    expectUniqueTexts(t, 1, kEnemies, 2);
    const std::vector<std::string> area1 = {"49", "36", "20", "26", "48", "44", "2", "43", "46", "1"};
    for (std::size_t k = 0; k < area1.size(); ++k) t.expectCell(k + 1, 1, area1[k]);
    for (std::size_t r = 1; r <= kEnemies && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        // Ten rows make an area. Row 10 gives area 1, place 10, a boss of rarity 3; row 11 gives
        // area 2, place 1, an ordinary monster; row 29 gives area 3, place 9, a sub-boss of rarity
        // 2.
        const long long area = static_cast<long long>((r - 1) / 10 + 1);
        const std::size_t place = (r - 1) % 10 + 1;  // row within the area's block
        const auto rarity = t.integer(r, 3);
        const long long expectedRarity = place == 10 ? 3 : place == 9 ? 2 : 1;
        if (rarity && *rarity != expectedRarity)
            t.problem(row, 3, "rarity " + std::to_string(*rarity) + ", expected " + std::to_string(expectedRarity) +
                                  " (rows 9 and 10 of an area are its sub-boss and boss)");
        const auto factor = t.real(r, 4);
        if (factor && (*factor <= 0 || *factor > 5)) t.problem(row, 4, "hit-point factor outside (0, 5]");
        if (factor && area == 1 && *factor != 0.8 && *factor != 1.0) t.problem(row, 4, "the first area's factors are 0.8 or 1.0");
        t.text(r, 5);
        const auto a = t.integer(r, 6);
        if (a && *a != area) t.problem(row, 6, "area " + std::to_string(*a) + ", expected " + std::to_string(area) + " (ten rows per area, in order)");
        const auto drop = t.integer(r, 7);
        // Only drops within the range enter the set, so a mistyped number cannot make an
        // ingredient count as obtainable.
        if (drop && (*drop < 1 || *drop > kIngredients)) t.problem(row, 7, "ingredient outside 1.." + std::to_string(kIngredients));
        else if (drop) links.dropped.insert(*drop);
        const auto pattern = t.integer(r, 8);
        if (pattern && (*pattern < 1 || *pattern > 4)) t.problem(row, 8, "roulette pattern outside 1..4");
        // The tutorial monster is found by its number, wherever its row stands. If the number
        // occurred twice, the later row would set the drop, and the permutation check above would
        // report the repeat.
        if (const auto enemy = t.integer(r, 1); enemy && *enemy == kTutorialEnemy) {
            links.tutorialDrop = drop;
            if (rarity && *rarity != 1) t.problem(row, 3, "the tutorial monster must be an ordinary one");
        }
    }
    // Row 1 as the battle and the books know it: enemy 49, ordinary, factor 0.8, area 1, drop 49, pattern 2.
    const std::vector<std::pair<std::size_t, std::string>> first = {{0, "1"}, {1, "49"}, {3, "1"}, {4, "0.8"}, {6, "1"}, {7, "49"}, {8, "2"}};
    for (const auto& [c, v] : first) t.expectCell(1, c, v);
    return links;
}

void checkIngredients(const DataSet& data, Problems& p, const Links& links) {
    const TableView t(data, "IngredientsData.txt", p);
    if (!t.present() || !t.expectHeader({"管理番号", "食材名", "説明書き", "食材の種類", "カテゴリアイコン番号"})) return;
    t.expectDataRows(kIngredients);
    expectRowNumbers(t, 1, kIngredients);
    expectUniqueTexts(t, 1, kIngredients, 1);
    std::optional<long long> prevKind;
    for (std::size_t r = 1; r <= kIngredients && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        t.text(r, 2);
        const auto kind = t.integer(r, 3);
        if (kind && (*kind < 1 || *kind > 4)) t.problem(row, 3, "kind outside 1..4");
        // Together with the next test this fixes the border between kinds 1 and 2 at rows 10 and
        // 11. Where kinds 3 and 4 begin is left open, as long as the kinds never go down.
        if (kind && r <= 10 && *kind != 1) t.problem(row, 3, "rows 1 to 10 are the meats, kind 1");
        if (kind && r == 11 && *kind != 2) t.problem(row, 3, "the seafood, kind 2, follows the meats");
        if (kind && prevKind && *kind < *prevKind) t.problem(row, 3, "the kinds come in blocks: 1, then 2, 3 and 4");
        prevKind = kind;
        if (const auto icon = t.integer(r, 4); icon && *icon < 1) t.problem(row, 4, "icon number below 1");
        // The row number serves as the ingredient number, which the row-number check above makes
        // sure of.
        if (!links.dropped.empty() && !links.dropped.count(static_cast<long long>(r)))
            t.problem(row, -1, "no monster drops this ingredient, so it can never be had");
    }
}

// Ingredient numbers of a recipe, or nothing (reported) when it is malformed.
std::optional<std::vector<long long>> recipeOf(const TableView& t, std::size_t r) {
    // Faults go to whatever Problems list the view was built with, so a caller can silence them by
    // passing a view with a list of its own.
    const std::string* s = t.cell(r, 3);
    if (!s) return std::nullopt;
    std::vector<long long> items;
    for (const std::string& piece : split(*s, ',')) {
        const auto n = parseInteger(piece);
        // One bad piece rejects the whole recipe, so callers never work with a partial list.
        // Repeats are kept because they stand for units: "5,5,5" gives three entries.
        if (!n || *n < 1 || *n > kIngredients) {
            t.problem(static_cast<int>(r), 3, "recipe \"" + *s + "\" is not a list of ingredient numbers 1.." + std::to_string(kIngredients));
            return std::nullopt;
        }
        items.push_back(*n);
    }
    return items;
}

void checkCooking(const DataSet& data, Problems& p, const Links& links) {
    const TableView t(data, "CookingData.txt", p);
    if (!t.present() || !t.expectHeader({"管理番号", "料理名", "売値", "消費食材まとめ（テキストファイル用）", "スチルとシナリオタグ",
                                         "料理図鑑文ああああああああああああああああああ"}))
        return;
    t.expectDataRows(kDishes);
    expectRowNumbers(t, 1, kDishes);
    expectUniqueTexts(t, 1, kDishes, 1);
    t.expectCell(2, 2, "39");
    t.expectCell(6, 2, "210000");
    for (std::size_t r = 1; r <= kDishes && r < t.rowCount(); ++r) {
        const int row = static_cast<int>(r);
        const auto price = t.integer(r, 2);
        if (price && (*price < 1 || *price > kInt32Max)) t.problem(row, 2, "price outside 1..2^31-1");
        // A malformed recipe has already been reported by recipeOf, so it is only skipped here.
        if (const auto recipe = recipeOf(t, r); recipe && !links.dropped.empty()) {
            for (long long item : *recipe)
                if (!links.dropped.count(item))
                    t.problem(row, 3, "ingredient " + std::to_string(item) + " is no monster's drop, so the dish can never be cooked");
        }
        // "│" is a box-drawing character, not the ASCII bar, and marks a dish without a still.
        if (const std::string* still = t.cell(r, 4); still && *still != "│") {
            const auto parts = split(*still, ',');
            // rfind with position 0 tests only the start of the text. The length test turns down a
            // bare "food_", whose five characters leave no name.
            if (parts.size() != 2 || parts[0].rfind("food_", 0) != 0 || parts[0].size() <= 5 || parts[1] != "1")
                t.problem(row, 4, "\"" + *still + "\" is neither \"│\" nor a still \"food_NAME,1\"");
        }
        t.text(r, 5);
    }
    // The battle tutorial hands out six of its monster's drop; the first day then cooks the tutorial
    // dish from them alone.
    if (links.tutorialDrop && t.rowCount() > kTutorialDish) {
        const auto recipe = recipeOf(t, kTutorialDish);
        // The round brackets matter: they build three copies of the drop, while braces would build
        // a list holding 3 and the drop. The comparison then turns down other ingredients as well
        // as too few or too many units.
        const std::vector<long long> expected(kTutorialDishUnits, *links.tutorialDrop);
        if (recipe && *recipe != expected)
            t.problem(kTutorialDish, 3, "the tutorial dish must be three units of the tutorial monster's drop (" +
                                            std::to_string(*links.tutorialDrop) + ")");
    }
}

void checkBookSortList(const DataSet& data, Problems& p) {
    const TableView t(data, "BookSortList.txt", p);
    if (!t.present() || !t.expectHeader({"No", "モンスター管理番号"})) return;
    // The file holds two tables, one below the other: the header in row 0, monsters in rows 1 to
    // 100, a second header in row 101 and dishes in rows 102 to 211, which makes 212 lines.
    if (t.rowCount() != 1 + kEnemies + 1 + kDishes)
        t.problem(-1, -1, std::to_string(t.rowCount()) + " lines, expected " + std::to_string(1 + kEnemies + 1 + kDishes));
    expectRowNumbers(t, 1, kEnemies);
    expectPermutation(t, 1, 1, kEnemies, "enemy");
    expectRow(t, kEnemies + 1, {"No", "料理管理番号"});
    // The dish numbering starts again at 1, so the offset takes away the 101 rows above it.
    expectRowNumbers(t, kEnemies + 2, kEnemies + 1 + kDishes, kEnemies + 1);
    expectPermutation(t, kEnemies + 2, 1, kDishes, "dish");
    const std::vector<std::string> firstEnemies = {"49", "36", "20"}, firstDishes = {"110", "20", "36"};
    for (std::size_t k = 0; k < 3; ++k) {
        t.expectCell(k + 1, 1, firstEnemies[k]);
        t.expectCell(kEnemies + 2 + k, 1, firstDishes[k]);
    }
}

// Dishes that the story lists tie to stories must exist and be cookable.
void checkStoryDishes(const DataSet& data, Problems& p, const Links& links) {
    Problems ignored;  // the dish table's own faults are reported by its own check
    const TableView quiet(data, "CookingData.txt", ignored);
    // Checks one cell that may list several dishes, separated by commas. Faults are reported
    // against the story list that names the dish, not against the dish table.
    const auto check = [&](const TableView& list, std::size_t r, std::size_t c) {
        const std::string* s = list.cell(r, c);
        if (!s || isFiller(*s)) return;
        for (const std::string& piece : split(*s, ',')) {
            const auto dish = parseInteger(piece);
            if (!dish || *dish < 1 || *dish > kDishes) {
                list.problem(static_cast<int>(r), static_cast<int>(c), "\"" + piece + "\" is not a dish number");
                continue;
            }
            // A dish number is used directly as the row in the dish table. If that row is not
            // there, the dish is passed over, as the gap belongs to the dish table's own check.
            if (!quiet.present() || static_cast<std::size_t>(*dish) >= quiet.rowCount()) continue;
            const auto recipe = recipeOf(quiet, static_cast<std::size_t>(*dish));
            bool cookable = recipe.has_value() && !recipe->empty();
            // One ingredient without a source is enough to make the dish uncookable. When no drops
            // are known, a well-formed recipe is accepted as it is.
            if (recipe && !links.dropped.empty())
                for (long long item : *recipe) cookable = cookable && links.dropped.count(item) > 0;
            if (!cookable) list.problem(static_cast<int>(r), static_cast<int>(c), "dish " + piece + " cannot be cooked");
        }
    };
    const TableView main(data, "ScenarioList.txt", p);
    // Starts at 1 to pass over the header. The main list names dishes in column 4, the side list
    // in columns 3 and 4.
    for (std::size_t r = 1; r < main.rowCount(); ++r) check(main, r, 4);
    const TableView side(data, "SubScenarioList.txt", p);
    for (std::size_t r = 1; r < side.rowCount(); ++r) {
        check(side, r, 3);
        check(side, r, 4);
    }
}

}  // namespace

// The checks before checkEnemyData do not depend on each other. From there on the order counts,
// because the ingredient, dish and story checks need the links it returns.
void checkTableFiles(const DataSet& data, Problems& p) {
    checkAttackBonus(data, p);
    checkFacilityCategory(data, p);
    checkFacilityList(data, p);
    checkMapData(data, p);
    checkCatStatus(data, p);
    checkEnemyStatus(data, p);
    // The arguments are the number of seats, the highest point number, and exact routes for chosen
    // seats; here seat 14 uses seven points before its single 100.
    checkRoutes(data, p, "GuestMovePatternData.txt", 21, 42,
                {{1, {"0", "1", "5", "20", "100", "100", "100", "100"}}, {14, {"0", "1", "2", "3", "4", "16", "35", "100"}}});
    checkRoutes(data, p, "GuestMovePatternDataSubFloor.txt", 16, 31, {});
    checkRoutes(data, p, "GuestMovePatternDataVipFloor.txt", 8, 22, {{5, {"0", "1", "5", "2", "17", "18", "13", "100"}}});
    checkRanking(data, p);
    const Links links = checkEnemyData(data, p);
    checkIngredients(data, p, links);
    checkCooking(data, p, links);
    checkBookSortList(data, p);
    checkStoryDishes(data, p, links);
}

void collectTablePictures(const DataSet& data, PictureManifest& pictures) {
    Problems ignored;  // faults are the checks' business; only the names are wanted here
    // Returns the cell's own text when it is an integer, so the picture name has the digits just
    // as written. An empty result means there is no usable number and no name should be built.
    const auto number = [](const TableView& t, std::size_t r, std::size_t c) -> std::string {
        const std::string* s = t.cell(r, c);
        return s && parseInteger(*s) ? *s : std::string();
    };
    const TableView dishes(data, "CookingData.txt", ignored);
    for (std::size_t r = 1; r < dishes.rowCount(); ++r) {
        const std::string where = "CookingData.txt row " + std::to_string(r);
        if (const std::string n = number(dishes, r, 0); !n.empty()) pictures.add("Deformed_" + n, where);
        // Accepts any cell that starts with "food_" and keeps the part before the comma:
        // "food_NAME,1" gives "food_NAME". The strict form is tested in checkCooking.
        if (const std::string* still = dishes.cell(r, 4); still && still->rfind("food_", 0) == 0)
            pictures.add(split(*still, ',')[0], where);
    }
    const TableView items(data, "IngredientsData.txt", ignored);
    for (std::size_t r = 1; r < items.rowCount(); ++r) {
        const std::string where = "IngredientsData.txt row " + std::to_string(r);
        if (const std::string n = number(items, r, 0); !n.empty()) pictures.add("item_" + n, where);
        // Many ingredients share a kind, so the same frame name is added again and again, each
        // time with a different row as its source.
        if (const std::string k = number(items, r, 3); !k.empty()) pictures.add("frame_" + k, where);
    }
    const TableView enemies(data, "EnemyData.txt", ignored);
    for (std::size_t r = 1; r < enemies.rowCount(); ++r) {
        // Takes the monster number from column 1, not the row number: row 1 leads to "enemy_49",
        // "name_49" and "enemy_49_Lose".
        const std::string n = number(enemies, r, 1);
        if (n.empty()) continue;
        const std::string where = "EnemyData.txt row " + std::to_string(r);
        for (const char* prefix : {"enemy_", "name_"}) pictures.add(prefix + n, where);
        pictures.add("enemy_" + n + "_Lose", where);
    }
    const TableView maps(data, "MapData.txt", ignored);
    for (std::size_t r = 1; r < maps.rowCount(); ++r) {
        const std::string where = "MapData.txt row " + std::to_string(r);
        // The battle background follows the area number in the cell, while the two map names use
        // the row number and are added even if that cell is unreadable.
        if (const std::string n = number(maps, r, 1); !n.empty()) pictures.add("battlehaikei_" + n, where);
        pictures.add("mapName_" + std::to_string(r), where);
        pictures.add("mapName_" + std::to_string(r) + "_Button", where);
    }
    // The upgrade check shows a level's look by its tag; floors and tables add a suffix.
    const TableView facilities(data, "FacilityList.txt", ignored);
    for (std::size_t r = 1; r < facilities.rowCount(); ++r) {
        const std::string* kind = facilities.cell(r, 2);
        const std::string* tag = facilities.cell(r, 3);
        // Unlock rows carry the filler "-" as their tag and have no picture.
        if (!kind || !tag || isFiller(*tag)) continue;
        // Row 1 gives "floor_1_Icon", row 11 "counter_1" and row 41 "table_1_ALL". The three table
        // blocks use the same tags, so rows 51 and 61 ask for "table_1_ALL" again.
        const std::string suffix = *kind == "floor" ? "_Icon" : *kind == "tableALL" ? "_ALL" : "";
        pictures.add(*tag + suffix, "FacilityList.txt row " + std::to_string(r));
    }
}

}  // namespace datacheck
