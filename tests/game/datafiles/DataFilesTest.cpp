/*
 * Runs the datacheck rules over the shipped text tables, then shows that the rules bite by feeding
 * them damaged tables. The shipped set is read once and shared as const; a test that needs damage
 * copies it, edits the copy and runs checkAll on that. Findings are matched by file, row and cell,
 * counted from 0, with -1 where no single row or cell is meant. A failed expectation prints the
 * whole list of findings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/game/scenes/RepoRoot.h"
#include "tools/datacheck/Check.h"

namespace {

using datacheck::DataSet;
using datacheck::Problems;

std::filesystem::path textfileDir() { return game::test::shippedTextfileDir(); }

std::string report(const Problems& problems) {
    std::string out;
    for (const auto& p : problems.all()) out += Problems::describe(p) + "\n";
    return out;
}

// Loaded on the first call and kept for the whole run. The cases share this one set, so copy it
// before calling set or remove.
const DataSet& shipped() {
    static const DataSet data = DataSet::fromDirectory(textfileDir());
    return data;
}

TEST(ShippedDataFiles, PassEveryCheck) {
    // A wrong directory ends the test here and prints its path, instead of a long list of
    // findings.
    ASSERT_TRUE(std::filesystem::is_directory(textfileDir())) << textfileDir();
    const Problems problems = datacheck::checkAll(shipped());
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST(ShippedDataFiles, PictureManifestNamesWhatTheGameAsksFor) {
    datacheck::PictureManifest pictures;
    datacheck::collectTablePictures(shipped(), pictures);
    for (const char* name : {"Deformed_38", "food_KUSHIYAKI", "item_53", "frame_4", "enemy_49", "enemy_1_Lose", "name_100",
                             "battlehaikei_10", "mapName_3_Button", "floor_10_Icon", "counter_front_1", "table_10_ALL"})
        EXPECT_TRUE(pictures.entries().count(name)) << name;
    EXPECT_FALSE(pictures.entries().count("-"));
}

// One fault planted in a copy of the shipped files, and where the checks must report it.
struct Fault {
    const char* what;
    std::string file;
    std::string from;  // first occurrence replaced
    std::string to;
    // Row and cell of the expected finding, which need not be where the edit was: changing 40 to 1
    // in EnemyData.txt shows up on row 40 of IngredientsData.txt.
    int row;
    int cell;
    std::string reportedIn = "";  // the file the problem shows in, when not the one changed
};

class PlantedFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PlantedFault, IsReportedAtItsCell) {
    const Fault& f = GetParam();
    DataSet data = shipped();
    const std::string& text = data.find(f.file)->text;
    const auto at = text.find(f.from);
    ASSERT_NE(at, std::string::npos) << f.from;
    // The new string is complete before set runs, so reading through text, which refers into data,
    // works here. Don't rely on text after this call.
    data.set(f.file, text.substr(0, at) + f.to + text.substr(at + f.from.size()));
    const Problems problems = datacheck::checkAll(data);
    bool found = false;
    const std::string& in = f.reportedIn.empty() ? f.file : f.reportedIn;
    // One edit may bring several findings, so a single match is enough and extra ones are no
    // failure. The message is not compared.
    for (const auto& p : problems.all()) found = found || (p.file == in && p.row == f.row && p.cell == f.cell);
    EXPECT_TRUE(found) << f.what << "\n" << report(problems);
}

// Only the first occurrence is replaced, so many search texts carry the neighbouring tabs or line
// breaks to hit the right cell. In "\n2\t13\t11\t5.7" the cells are 2, 13, 11 and 5.7, which makes
// the altered one cell 3. Tests are named fault0, fault1 and so on because gtest names can't hold
// the spaces of the descriptions; a case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFault,
    ::testing::Values(
        Fault{"empty cell", "CookingData.txt", "\t39\t", "\t\t", 2, 2},
        Fault{"blank line cuts the table", "MapData.txt", "\n3\t3\t", "\n\n3\t3\t", 3, -1},
        Fault{"CR line ends", "AttackBonus.txt", "\ncat", "\r\ncat", -1, -1},
        Fault{"wrong fixed bonus", "AttackBonus.txt", "1.8", "1.9", 1, 4},
        Fault{"cumulative experience not rising", "CatStatus.txt", "\n3\t14\t23\t", "\n3\t14\t11\t", 3, 2},
        Fault{"cumulative experience too large", "CatStatus.txt", "1344704357", "2344704357", 130, 2},
        Fault{"monster attack falling", "EnemyStatus.txt", "\n2\t13\t11\t5.7", "\n2\t13\t11\t4.7", 2, 3},
        Fault{"enemy number twice", "EnemyData.txt", "\n2\t36\t", "\n2\t49\t", 2, 1},
        Fault{"boss not at row 10 of its area", "EnemyData.txt", "\t3\t1.0\t草原のヌシ", "\t1\t1.0\t草原のヌシ", 10, 3},
        Fault{"roulette pattern outside 1..4", "EnemyData.txt", "\t1\t49\t2\n", "\t1\t49\t7\n", 1, 8},
        Fault{"recipe names no ingredient", "CookingData.txt", "\t40,40,40\t", "\t40,,40\t", 1, 3},
        Fault{"tutorial dish not from the tutorial drop", "CookingData.txt", "\t1,1,1\t", "\t1,1,2\t", 38, 3},
        Fault{"malformed still", "CookingData.txt", "food_KUSHIYAKI,1", "KUSHIYAKI", 38, 4},
        Fault{"ingredient no monster drops", "EnemyData.txt", "\t1\t40\t", "\t1\t1\t", 40, -1, "IngredientsData.txt"},
        Fault{"ingredient kinds out of order", "IngredientsData.txt", "\t1\t1\n2\t", "\t2\t1\n2\t", 1, 3},
        Fault{"facility cost changed", "FacilityList.txt", "\t3200\t", "\t3300\t", 2, 5},
        Fault{"route passes a point twice", "GuestMovePatternData.txt", "\t0\t1\t5\t20\t100", "\t0\t1\t5\t5\t100", 1, 5},
        Fault{"route point outside the floor", "GuestMovePatternDataVipFloor.txt", "\t18\t13\t100", "\t18\t23\t100", 5, 8},
        Fault{"ranking not falling", "RankingData.txt", "\t260000000\t", "\t600000000\t", 3, 2},
        Fault{"book dish twice", "BookSortList.txt", "\n2\t20\n", "\n2\t110\n", 103, 1},
        Fault{"map level changed", "MapData.txt", "\t104\t105\t", "\t103\t105\t", 10, 4}),
    [](const ::testing::TestParamInfo<Fault>& info) { return "fault" + std::to_string(info.index); });

TEST(DataCheck, MissingFilesAreReported) {
    DataSet data = shipped();
    data.remove("CatStatus.txt");
    const Problems problems = datacheck::checkAll(data);
    bool found = false;
    for (const auto& p : problems.all()) found = found || (p.file == "CatStatus.txt" && p.row == -1 && p.message == "missing");
    EXPECT_TRUE(found) << report(problems);
}

TEST(DataCheck, GarbageNeverCrashesTheChecks) {
    DataSet data;
    // Bytes that are not valid UTF-8, empty cells, a blank line, a stray CR, a control byte and no
    // final line break, all in one text.
    for (const std::string& name : datacheck::kDataFileNames) data.set(name, "\xFF\t\t\n\n@\r\x01");
    const Problems problems = datacheck::checkAll(data);
    EXPECT_FALSE(problems.empty());
}

}  // namespace
