#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/datacheck/Check.h"

namespace {

using datacheck::DataSet;
using datacheck::Problems;

std::filesystem::path textfileDir() {
    const char* data = std::getenv("VANTORO_TEST_DATA");
    return std::filesystem::path(data ? data : VANTORO_TEST_DATA_DIR).parent_path().parent_path() / "assets" / "textfile";
}

const DataSet& shipped() {
    static const DataSet data = DataSet::fromDirectory(textfileDir());
    return data;
}

std::string report(const Problems& problems) {
    std::string out;
    for (const auto& p : problems.all()) out += Problems::describe(p) + "\n";
    return out;
}

// The row (counted from 0) of the first line of text that holds marker; -1 for none.
int rowOf(const std::string& text, const std::string& marker) {
    int row = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (line.find(marker) != std::string::npos) return row;
        if (end == std::string::npos) break;
        pos = end + 1;
        ++row;
    }
    return -1;
}

TEST(StoryFiles, ShippedFilesPassTheStoryChecks) {
    ASSERT_TRUE(shipped().find("ScenarioData.txt")) << textfileDir();
    Problems problems;
    datacheck::checkStoryFiles(shipped(), problems);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// A story fault planted in a copy of the shipped files by replacing texts (each its first
// occurrence, in order), and the cell where it must be reported: the row is the first line of the
// changed file holding `at`, or the whole file when `at` is empty.
struct StoryFault {
    const char* what;
    std::string file;
    std::vector<std::pair<std::string, std::string>> edits;
    std::string at;
    int cell;
    std::string reportedIn = "";  // when the problem shows in another file than the changed one
};

void PrintTo(const StoryFault& f, std::ostream* os) { *os << f.what; }

class PlantedStoryFault : public ::testing::TestWithParam<StoryFault> {};

TEST_P(PlantedStoryFault, IsReportedAtItsCell) {
    const StoryFault& f = GetParam();
    DataSet data = shipped();
    ASSERT_TRUE(data.find(f.file)) << f.file;
    std::string text = data.find(f.file)->text;
    for (const auto& [from, to] : f.edits) {
        const auto pos = text.find(from);
        ASSERT_NE(pos, std::string::npos) << f.what << ": " << from;
        text.replace(pos, from.size(), to);
    }
    data.set(f.file, text);
    const std::string& in = f.reportedIn.empty() ? f.file : f.reportedIn;
    const int row = f.at.empty() ? -1 : rowOf(data.find(in)->text, f.at);
    ASSERT_TRUE(f.at.empty() || row >= 0) << f.what << ": no line holds " << f.at;

    Problems problems;
    datacheck::checkStoryFiles(data, problems);
    bool found = false;
    for (const auto& p : problems.all()) found = found || (p.file == in && p.row == row && p.cell == f.cell);
    EXPECT_TRUE(found) << f.what << " (expected " << in << " row " << row << " cell " << f.cell << ")\n" << report(problems);
}

const std::string kEnd10 = "\nend\t│\t│\t│\t│\t│\t│\t│\t│\t│\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, PlantedStoryFault,
    ::testing::Values(
        // Ids are found by substring, first match in file order.
        StoryFault{"MAIN10 above MAIN1", "ScenarioData.txt",
                   {{"\nMAIN1\t", "\nMAINX\t"}, {"\nMAIN10\t", "\nMAIN1\t"}, {"\nMAINX\t", "\nMAIN10\t"}}, "MAIN10\t", 0},
        StoryFault{"HOMECOME below HOMECOME_NEW1", "CharacterTalkData.txt",
                   {{"\nHOMECOME\t", "\nHOMECOMEX\t"}, {"\nHOMECOME_NEW1\t", "\nHOMECOME\t"}, {"\nHOMECOMEX\t", "\nHOMECOME_NEW1\t"}},
                   "HOMECOME_NEW1\t", 0},
        StoryFault{"closing story missing", "ScenarioData.txt", {{"\nLAST\t", "\nFINAL\t"}}, "", -1},
        StoryFault{"side story missing", "SubScenarioData.txt", {{"\nSUB_07\t", "\nSUB_7\t"}}, "", -1},
        StoryFault{"tap talk missing", "CharacterTalkData.txt", {{"\nTAP23\t", "\nTAP24\t"}}, "", -1},
        StoryFault{"script runs into the next one", "SubScenarioData.txt", {{kEnd10 + "SUB_02\t", "\nSUB_02\t"}}, "SUB_02\t", 0},
        StoryFault{"talk end without its row of fillers", "CharacterTalkData.txt",
                   {{"end\t│\t│\t│\t│\n│\t│\t│\t│\t│\nDEPART2", "end\t│\t│\t│\t│\nDEPART2"}}, "DEPART2\t", -1},
        // Cells and fillers.
        StoryFault{"nine cells", "ScenarioData.txt", {{kEnd10, "\nend\t│\t│\t│\t│\t│\t│\t│\t│\n"}}, "end\t", -1},
        StoryFault{"bar as filler in a script", "ScenarioData.txt", {{"\tBGM_KAKO\tchange_image_op1", "\t|\tchange_image_op1"}},
                   "OP01\t", 6},
        StoryFault{"line without text", "SubScenarioData.txt", {{"失礼する。@ここが、うわさの異界の食堂か。", "│"}}, "SUB_01\t", 3},
        // Speakers and placeholders of the floor talk.
        StoryFault{"talk speaker without balloon", "CharacterTalkData.txt", {{"DEPART1\tクロネコ", "DEPART1\t店主"}}, "DEPART1\t", 1},
        StoryFault{"placeholder in a talk", "CharacterTalkData.txt", {{"よし、ひと狩り", "＊＊＊＊＊＊、ひと狩り"}}, "DEPART1\t", 3},
        // Tags.
        StoryFault{"sound not in the sound table", "ScenarioData.txt", {{"SE_CAR_CRASH", "SE_CAR_BANG"}}, "SE_CAR_BANG", 5},
        StoryFault{"music not in the sound table", "SubScenarioData.txt", {{"\tBGM_FANCY_POP\t", "\tBGM_OPEN\t"}},
                   "SUB_01\t", 6},
        StoryFault{"unknown story tag", "ScenarioData.txt", {{"impWord_モンスター", "impword_モンスター"}}, "impword_", 4},
        StoryFault{"tag that also reads as a still", "ScenarioData.txt", {{"impWord_モンスター", "impWord_food_"}}, "impWord_food_", 4},
        StoryFault{"opening cue in a main story", "ScenarioData.txt", {{"BGM_FANCY_POP", "BGM_FANCY_POP,change_image_op2"}},
                   "MAIN1\t", 6},
        StoryFault{"fade in a homecoming script", "ScenarioData.txt",
                   {{"こいつはすげえぞ！\t│\t│\t│\t│", "こいつはすげえぞ！\t│\t│\t│\tblack_fade"}}, "HOMECOME_NEW2\t", 7},
        StoryFault{"still of no dish", "ScenarioData.txt", {{"food_KUSHIYAKI", "food_KUSHIYAKII"}}, "food_KUSHIYAKII", 9},
        StoryFault{"dish plate of no dish", "ScenarioData.txt", {{"Dish_name_ツノウサギの串焼き", "Dish_name_ウサギの串焼き"}},
                   "Dish_name_ウサギ", 9},
        StoryFault{"guest of no character", "ScenarioData.txt", {{"chara_L_boukensha", "chara_L_boukenka"}}, "chara_L_boukenka", 8},
        StoryFault{"cat animation out of range", "CharacterTalkData.txt", {{"ANIM_5", "ANIM_13"}}, "DEPART1\t", 4},
        StoryFault{"unknown talk tag", "CharacterTalkData.txt", {{"ANIM_11", "jump"}}, "HOMECOME_NEW1\t", 4}));

INSTANTIATE_TEST_SUITE_P(
    ListsAndCharacters, PlantedStoryFault,
    ::testing::Values(
        StoryFault{"rank border changed", "ScenarioList.txt", {{"\t300\t", "\t301\t"}}, "\tMAIN4\t", 3},
        StoryFault{"dishes of a main story changed", "ScenarioList.txt", {{"\t91\t", "\t|\t"}}, "\tMAIN6\t", 4},
        StoryFault{"class title without its break", "ScenarioList.txt", {{"２ツ星の@", "２ツ星の"}}, "\tMAIN2\t", 7},
        StoryFault{"first class title changed", "ScenarioList.txt", {{"１ツ星の@ただの店", "１ツ星の@小さな店"}}, "\tMAIN1\t", 7},
        StoryFault{"synopsis on a tutorial row", "ScenarioList.txt", {{"\t|\t|\n5\t", "\tあらすじ\t|\n5\t"}},
                   "\tTUTORIAL_02\t", 6},
        StoryFault{"fourteen main rows", "ScenarioList.txt", {{"\n15\tMAIN10\t", "\n\n15\tMAIN10\t"}}, "", -1},
        StoryFault{"side condition changed", "SubScenarioList.txt", {{"\t17\t|\t4", "\t17\t|\t5"}}, "\tSUB_03\t", 5},
        StoryFault{"wrong filler in a list", "SubScenarioList.txt", {{"\t32\t|\t|", "\t32\t│\t|"}}, "\tSUB_02\t", 4},
        StoryFault{"related dish that cannot be cooked", "CookingData.txt", {{"\t1,1,1\t", "\t1,1,99\t"}}, "\tkuroneko\t", 4,
                   "CharacterData.txt"},
        StoryFault{"a hint missing", "CharacterData.txt", {{"##メインストーリー1のあと、", "、"}}, "\tboukensha\t", 6},
        StoryFault{"hints out of story order", "CharacterData.txt", {{"MAIN1,SUB_05", "SUB_05,MAIN1"}}, "\tboukensha\t", 6},
        StoryFault{"three related stories", "CharacterData.txt", {{"MAIN8,SUB_21", "MAIN8,SUB_21,MAIN1"}}, "\tkuroneko\t", 5},
        StoryFault{"related dish that does not exist", "CharacterData.txt", {{"110,6,39,38", "110,6,39,380"}}, "\tkuroneko\t", 4},
        StoryFault{"the master with a related dish", "CharacterData.txt", {{"料理する。\t│", "料理する。\t38"}}, "\tsuzinkou\t", 4}));

TEST(StoryFiles, PictureManifestNamesTheStagePortraitsAndStills) {
    datacheck::PictureManifest pictures;
    datacheck::collectStoryPictures(shipped(), pictures);
    for (const char* name : {"suzinkou_normal_1", "suzinkou_normal_2", "suzinkou_surprise_2", "kuroneko_normal", "kuroneko_smile",
                             "kuroneko_sad", "boukensha_1", "boukensha_surprise", "megami_1", "food_KUSHIYAKI", "food_PARFAIT"})
        EXPECT_TRUE(pictures.entries().count(name)) << name;
    // An opening picture cue is no expression, and a closing still names no picture.
    for (const auto& [name, source] : pictures.entries()) {
        EXPECT_EQ(name.find("image_op"), std::string::npos) << name << " from " << source;
        EXPECT_NE(name, "close") << source;
    }
}

}  // namespace
