/*
 * Tests the checks of the story scripts, the floor talk and the story lists, first on the shipped
 * files and then on copies with one thing made wrong. A StoryFault edits existing text, while a
 * SmallScript is turned into table rows by scriptText and added behind the shipped side stories.
 * Both kinds run checkStoryFiles on the copy and ask reported() for a finding at the expected
 * file, row and cell. The loaded files and the window measure are shared by the cases, so only
 * copies of the files may be changed. The last tests look at the window measure itself and at the
 * list of pictures the scripts call for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/scenes/RepoRoot.h"
#include "tools/datacheck/Check.h"
#include "tools/datacheck/TextFit.h"

namespace {

using datacheck::DataSet;
using datacheck::Problems;

std::filesystem::path textfileDir() { return game::test::shippedTextfileDir(); }

// Read from disk on the first call only. Each planted case starts from a fresh copy of this set,
// so no fault leaks into the next case.
const DataSet& shipped() {
    static const DataSet data = DataSet::fromDirectory(textfileDir());
    return data;
}

// One measure of the story window for every case: each line is typed out once.
datacheck::BodyFit& sharedFit() {
    // Built on first use and handed on by plain reference, so what it has measured stays available
    // to later cases.
    static datacheck::BodyFit fit;
    return fit;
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
    // A line break at the very end starts no further row, and an empty text has none, so both end
    // in -1 when nothing matched. For "a\nb" and the marker "b", the first pass moves pos to 2 and
    // row to 1, and the second returns 1.
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // The line break is cut off before the search, so a marker holding "\n" can never match.
        // The marker may stand anywhere in the line; a tab in it, as in "MAIN1\t", keeps it from
        // matching MAIN10.
        if (line.find(marker) != std::string::npos) return row;
        if (end == std::string::npos) break;
        pos = end + 1;
        ++row;
    }
    return -1;
}

TEST(StoryFiles, ShippedFilesPassTheStoryChecks) {
    // Without the script file the checks would say little of use, so the test ends here and names
    // the directory.
    ASSERT_TRUE(shipped().find("ScenarioData.txt")) << textfileDir();
    Problems problems;
    datacheck::checkStoryFiles(shipped(), problems, sharedFit());
    EXPECT_TRUE(problems.empty()) << report(problems);
}

// A story fault planted in a copy of the shipped files by replacing texts (each its first
// occurrence, in order), and the cell where it must be reported: the row is the first line of the
// changed file holding `at`, or the whole file when `at` is empty.
struct StoryFault {
    const char* what;
    std::string file;
    // Applied one after the other, each to the result of the one before.
    std::vector<std::pair<std::string, std::string>> edits;
    // Looked up after the edits, so it must be text that is still there then. Where reportedIn is
    // set, the line is sought in that file, not in the changed one.
    std::string at;
    // Counted from 0, the id or line number being cell 0; -1 when the finding is for a whole row
    // or file.
    int cell;
    std::string reportedIn = "";  // when the problem shows in another file than the changed one
    // Left empty, it accepts whatever message stands at the cell.
    std::string says = "";        // a part of the message, where one cell can hold several
};

// gtest finds this overload through the namespace of the type and prints the short description in
// place of the raw bytes of the struct.
void PrintTo(const StoryFault& f, std::ostream* os) { *os << f.what; }

// Finding an empty string succeeds at position 0, so an empty says leaves only file, row and cell
// to decide. Other findings in the list do no harm: a fault often breaks more than one rule.
bool reported(const Problems& problems, const std::string& file, int row, int cell, const std::string& says) {
    for (const auto& p : problems.all())
        if (p.file == file && p.row == row && p.cell == cell && p.message.find(says) != std::string::npos) return true;
    return false;
}

class PlantedStoryFault : public ::testing::TestWithParam<StoryFault> {};

TEST_P(PlantedStoryFault, IsReportedAtItsCell) {
    const StoryFault& f = GetParam();
    DataSet data = shipped();
    ASSERT_TRUE(data.find(f.file)) << f.file;
    // A copy, because the edits change it in place; data gets the finished text in one go.
    std::string text = data.find(f.file)->text;
    // Swapping two ids takes three edits and a stopgap. MAIN1 becomes MAINX, then MAIN10 becomes
    // MAIN1, then MAINX becomes MAIN10. Without the stopgap there would be two MAIN1 rows after
    // the first edit, and the next search would hit whichever comes first.
    for (const auto& [from, to] : f.edits) {
        const auto pos = text.find(from);
        // An edit that finds nothing would leave the file sound and the case without a fault, so a
        // changed shipped text fails here with the words that were sought.
        ASSERT_NE(pos, std::string::npos) << f.what << ": " << from;
        text.replace(pos, from.size(), to);
    }
    data.set(f.file, text);
    const std::string& in = f.reportedIn.empty() ? f.file : f.reportedIn;
    // Taken from data after set, so rows added or removed by the edits are already counted.
    // Markers such as "food_KUSHIYAKII" exist only in the edited text.
    const int row = f.at.empty() ? -1 : rowOf(data.find(in)->text, f.at);
    // Without this, a marker that is not found would give -1 and pass for a finding on the whole
    // file.
    ASSERT_TRUE(f.at.empty() || row >= 0) << f.what << ": no line holds " << f.at;

    Problems problems;
    datacheck::checkStoryFiles(data, problems, sharedFit());
    EXPECT_TRUE(reported(problems, in, row, f.cell, f.says))
        << f.what << " (expected " << in << " row " << row << " cell " << f.cell << ": " << f.says << ")\n" << report(problems);
}

// The closing row of a script: "end" and nine fillers make ten cells. The leading line break ties
// it to the start of a row. One case swaps it for a row with eight fillers, another removes it so
// that SUB_01 runs on into SUB_02.
const std::string kEnd10 = "\nend\t│\t│\t│\t│\t│\t│\t│\t│\t│\n";

// Script rows have ten cells and talk rows five, both filled with the box-drawing "│"; the ASCII
// "|" looks alike but counts as a fault here. Cell numbers follow the columns: in "DEPART1\tクロネコ"
// the speaker is cell 1, and the spoken text is cell 3. A missing script has no row to point at,
// so those cases use an empty marker and expect row -1 and cell -1. Cases with a message part are
// those whose cell can break several rules, such as a talk line that is both long and badly
// worded.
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
        StoryFault{"unknown talk tag", "CharacterTalkData.txt", {{"ANIM_11", "jump"}}, "HOMECOME_NEW1\t", 4},
        StoryFault{"talk line too long to read", "CharacterTalkData.txt",
                   {{"よし、ひと狩り@行ってくるぜ！", "よし、今日もひと狩り行ってくるぜ！@うまい肉をたくさん獲ってくる！"}}, "DEPART1\t", 3, "", "1.7 s"},
        StoryFault{"talk face not drawn", "CharacterTalkData.txt", {{"ANIM_12,change_smile", "ANIM_12,change_wink"}}, "NEXTDAY1\t", 4,
                   "", "faces"},
        StoryFault{"the master's own word in a talk", "CharacterTalkData.txt", {{"無理はしないでね。", "俺も待ってるよ。"}}, "俺も待ってる", 3,
                   "", "word for"}));

// The cues the scene and the replays look for in the fixed scripts.
INSTANTIATE_TEST_SUITE_P(
    Cues, PlantedStoryFault,
    ::testing::Values(
        StoryFault{"second opening without its black fade", "ScenarioData.txt", {{"\top_blackfade\t", "\t│\t"}}, "OP02\t", 7, "", "opens with"},
        StoryFault{"opening black fade in the tutorial", "ScenarioData.txt", {{"\top_anim_1\t", "\top_anim_1,op_blackfade\t"}}, "TUTORIAL_01\t", 7,
                   "", "OP02's first row only"},
        StoryFault{"creation dialogs out of order", "ScenarioData.txt", {{"op_pop_2", "op_pop_1"}}, "OP02\t", 7, "", "in order"},
        StoryFault{"a dialog row that takes taps", "ScenarioData.txt", {{"enabled_false\t│\t│\top_pop_2", "│\t│\t│\top_pop_2"}}, "op_pop_2", 4,
                   "", "takes no taps"},
        StoryFault{"no taps after the last dialog", "ScenarioData.txt", {{"\tenabled_true\t", "\t│\t"}}, "op_pop_4", 4, "", "takes taps again"},
        StoryFault{"a window locked with no dialog", "ScenarioData.txt", {{"\tenabled_true\t", "\t│\t"}}, "あたたかい、いいお名前ですね", 4, "",
                   "no dialog"},
        StoryFault{"opening white fade before the end", "ScenarioData.txt",
                   {{"\top_whitefade\t", "\t│\t"}, {"\top_pop_5\t", "\top_pop_5,op_whitefade\t"}}, "op_pop_5", 7, "", "last row only"},
        StoryFault{"a fade in the first opening", "ScenarioData.txt", {{"\tchange_image_op2\t", "\tchange_image_op2,black_fade\t"}},
                   "change_image_op2", 7, "", "in the opening"},
        StoryFault{"opening pictures out of order", "ScenarioData.txt", {{"change_image_op2", "change_image_op1"}}, "OP01\t", 7, "", "in order"},
        StoryFault{"tutorial without its second animation", "ScenarioData.txt", {{"\top_anim_2\t", "\t│\t"}}, "TUTORIAL_01\t", 7, "",
                   "op_anim_2"},
        StoryFault{"a second black fade in the tutorial", "ScenarioData.txt",
                   {{"ようやく目が覚めたか、ご主人。\t│\t│\t│\t│\t", "ようやく目が覚めたか、ご主人。\t│\t│\t│\tblack_fade\t"}}, "TUTORIAL_01\t", 7, "",
                   "one \"black_fade\""},
        StoryFault{"upgrade tutorial without its coins", "ScenarioData.txt", {{"GET_Money_100,moneyTutorial", "moneyTutorial"}}, "TUTORIAL_02\t", 7,
                   "", "100 coins"},
        StoryFault{"the outside story opens the stage", "ScenarioData.txt",
                   {{"\tname_R_主人公,chara_R_suzinkou,change_trouble\t", "\tdisplay_flag_true,name_R_主人公,chara_R_suzinkou,change_trouble\t"}},
                   "MAIN8\t", 8, "", "outside"},
        StoryFault{"a granted dish not shown", "ScenarioData.txt", {{"food_NATSUMEPAN,Dish_name_オアシスのナツメパン,steam_true", "steam_true"}},
                   "MAIN5\t", 9, "", "dish 92"},
        StoryFault{"a side story without its second dish", "SubScenarioData.txt",
                   {{"food_POTOFU,Dish_name_カブとウサギのポトフ,steam_true", "steam_true"}}, "SUB_01\t", 9, "", "dish 68"},
        StoryFault{"a name colour for a passer-by", "ScenarioData.txt", {{"OP01\t通行人\t", "OP01\t常連客\t"}}, "OP01\t", 1, "", "name colours"},
        StoryFault{"a highlight outside the text-action cell", "ScenarioData.txt",
                   {{"\timpWord_モンスター\t│\t│\t│\t│\t│", "\t│\t│\t│\t│\t│\timpWord_モンスター"}}, "impWord_モンスター", 9, "", "text-action"},
        StoryFault{"an id in row 1 beyond the first column", "ScenarioData.txt", {{"OP01\t通行人\t常連客\t", "OP01\t通行人\tMAIN1\t"}}, "OP01\t", 2,
                   "", "row 1"},
        StoryFault{"a handled tag no script uses", "ScenarioData.txt", {{"GET_Money_100,moneyTutorial", "GET_Money_100"}}, "", -1, "",
                   "moneyTutorial"}));

// A small script added to the shipped side stories, with the finding it must bring: the row is
// counted from the script's first row.
struct SmallScript {
    const char* what;
    // Each row needs at least its three leading strings, since scriptText reads them without
    // looking at the size. Tags may follow in any number.
    std::vector<std::vector<std::string>> lines;  // speaker, shown name, text, then tags
    int line;                                      // -1: reported for the whole file
    // For a tag this is the cell columnOf puts it in, not its place in the list above.
    int cell;
    std::string says;
};

void PrintTo(const SmallScript& s, std::ostream* os) { *os << s.what; }

// The column each tag is written in, as the shipped scripts write them.
int columnOf(const std::string& tag) {
    // rfind with position 0 can match at the start only, so this is a plain prefix test.
    // "Dish_name_false" therefore does not count as a "name_" tag.
    const auto starts = [&](std::initializer_list<const char*> prefixes) {
        for (const char* p : prefixes)
            if (tag.rfind(p, 0) == 0) return true;
        return false;
    };
    // No prefix in these lists begins with another one, so the order of the tests does not matter.
    // A new prefix that breaks this must be tested before the shorter one.
    if (starts({"BGM_", "stop_bgm"})) return 6;
    if (starts({"SE_", "stop_se"})) return 5;
    if (starts({"font_size_", "write_speed_", "impWord_", "op_delay_", "delay_", "enabled_", "log_separator"})) return 4;
    if (starts({"still_", "food_", "Dish_name_", "steam_", "light_"})) return 9;
    if (starts({"display_flag_", "name_", "neko_R", "chara_", "change_", "fade_out_", "shop_"})) return 8;
    // Everything else, such as "GET_Money_100" or "black_fade". "changehaikei_outside" lands here
    // too, because "change_" with its underscore does not match it.
    return 7;
}

// Writes one script as the table holds it: rows of ten tab-separated cells, the id in the first
// row only, and the closing row that ends it. The text starts without a line break, so whatever it
// is added to must end in one.
std::string scriptText(const std::string& id, const std::vector<std::vector<std::string>>& lines) {
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Tag cells start out empty rather than filled, so that the first tag put in one can be
        // told from a later one.
        std::vector<std::string> cells = {k == 0 ? id : "│", lines[k][0], lines[k][1], lines[k][2], "", "", "", "", "", ""};
        for (std::size_t t = 3; t < lines[k].size(); ++t) {
            std::string& cell = cells[static_cast<std::size_t>(columnOf(lines[k][t]))];
            // Tags of one column are joined by commas in the order given. The three tags of kOpen
            // all go to cell 8, as "display_flag_true,name_R_主人公,chara_R_suzinkou". That order
            // matters: the case that opens the stage after a figure differs only in it.
            cell += (cell.empty() ? "" : ",") + lines[k][t];
        }
        // Cells no tag went into get the filler here; a truly empty cell would be a finding of its
        // own.
        for (std::size_t c = 0; c < cells.size(); ++c) out += (c ? "\t" : "") + (cells[c].empty() ? std::string("│") : cells[c]);
        out += "\n";
    }
    return out + "end\t│\t│\t│\t│\t│\t│\t│\t│\t│\n";
}

class SmallBadScript : public ::testing::TestWithParam<SmallScript> {};

// Puts the script behind the last shipped side story, so the shipped rows keep their numbers and
// the expected row is simple to work out.
TEST_P(SmallBadScript, BringsItsOwnFinding) {
    const SmallScript& s = GetParam();
    DataSet data = shipped();
    const std::string& shippedText = data.find("SubScenarioData.txt")->text;
    // Must be read before set, while it still counts the shipped rows alone. With rows counted
    // from 0, that count is also the number of the first added row.
    const int first = static_cast<int>(data.find("SubScenarioData.txt")->rows.size());
    data.set("SubScenarioData.txt", shippedText + scriptText("SUB_99", s.lines));
    Problems problems;
    datacheck::checkStoryFiles(data, problems, sharedFit());
    const int row = s.line < 0 ? -1 : first + s.line;
    EXPECT_TRUE(reported(problems, "SubScenarioData.txt", row, s.cell, s.says))
        << s.what << " (expected row " << row << " cell " << s.cell << ": " << s.says << ")\n" << report(problems);
}

const std::vector<std::string> kOpen = {"主人公", "＊＊＊＊＊＊", "いらっしゃいませ。", "display_flag_true", "name_R_主人公", "chara_R_suzinkou"};
// Name and picture on the left arrive together, as a name without its "chara_L_" is a finding of
// its own.
const std::vector<std::string> kTina = {"ティナ", "ティナ", "こんにちは！", "name_L_ティナ", "chara_L_boukensha"};
// Takes the left figure off again, for cases where a guest left standing at the end would be a
// second fault.
const std::vector<std::string> kTinaLeaves = {"ティナ", "ティナ", "またね！", "fade_out_L"};

INSTANTIATE_TEST_SUITE_P(
    Stage, SmallBadScript,
    ::testing::Values(
        SmallScript{"the master under another name", {kOpen, {"主人公", "主人", "はい。"}}, 1, 2, "player's name"},
        SmallScript{"the player's name on another speaker", {kOpen, {"ティナ", "＊＊＊＊＊＊", "はい。"}}, 1, 2, "only \"主人公\""},
        SmallScript{"a speaker of no character", {kOpen, {"町の人", "町の人", "こんにちは。"}}, 1, 1, "no one of CharacterData"},
        SmallScript{"a character under another name", {kOpen, {"ティナ", "冒険者", "こんにちは。"}}, 1, 2, "name shown"},
        SmallScript{"someone else on the master's side", {kOpen, {"ティナ", "ティナ", "どうも。", "name_R_ティナ"}}, 1, 8, "master's place"},
        SmallScript{"a left figure who never speaks", {kOpen, {"主人公", "＊＊＊＊＊＊", "あれ？", "name_L_ノエル", "chara_L_chousain"}}, 1, 8,
                    "no line of this script"},
        SmallScript{"a left name without its picture", {kOpen, {"ティナ", "ティナ", "どうも。", "name_L_ティナ"}, kTinaLeaves}, 1, 8,
                    "without \"chara_L_\""},
        SmallScript{"a face for someone standing nowhere", {kOpen, {"ティナ", "ティナ", "えへへ。", "change_smile"}}, 1, 8, "stands nowhere"},
        SmallScript{"a face nobody drew", {kOpen, {"主人公", "＊＊＊＊＊＊", "ふふ。", "change_wink"}}, 1, 8, "faces drawn"},
        SmallScript{"placed on the row after its fade", {kOpen, kTina, kTinaLeaves, kTina, kTinaLeaves}, 3, 8, "row after"},
        SmallScript{"placed and faded at once", {kOpen, {"ティナ", "ティナ", "またね。", "name_L_ティナ", "chara_L_boukensha", "fade_out_L"}}, 1, 8,
                    "at once"},
        SmallScript{"a cat brought back too soon", {kOpen, {"クロネコ", "クロネコ", "じゃあな。", "neko_R", "fade_out_NEKO"},
                                                    {"クロネコ", "クロネコ", "ただいま。", "neko_R"}},
                    2, 8, "row after"},
        SmallScript{"a guest still standing at the end", {kOpen, kTina, {"主人公", "＊＊＊＊＊＊", "ごゆっくり。"}}, 2, 8, "still stands"},
        SmallScript{"the stage never opened", {{"主人公", "＊＊＊＊＊＊", "いらっしゃいませ。", "name_R_主人公", "chara_R_suzinkou"}}, 0, 8,
                    "never opened"},
        SmallScript{"the stage opened twice", {kOpen, {"主人公", "＊＊＊＊＊＊", "さて。", "display_flag_true"}}, 1, 8, "once"},
        SmallScript{"the stage opened after a figure",
                    {{"主人公", "＊＊＊＊＊＊", "いらっしゃいませ。", "name_R_主人公", "chara_R_suzinkou", "display_flag_true"}}, 0, 8,
                    "after a figure"},
        SmallScript{"the master never placed", {{"主人公", "＊＊＊＊＊＊", "いらっしゃいませ。", "display_flag_true"}}, 0, 8, "master speaks"},
        SmallScript{"the cat never placed", {kOpen, {"クロネコ", "クロネコ", "よう。"}}, 0, 8, "cat speaks"},
        SmallScript{"a veil never lifted", {kOpen, {"主人公", "＊＊＊＊＊＊", "暗いね。", "shop_in"}}, 1, 8, "shop_out"},
        SmallScript{"outside with no fade to show it", {kOpen, {"主人公", "＊＊＊＊＊＊", "外へ。", "changehaikei_outside"}}, 1, 7,
                    "no \"black_fade\""}));

INSTANTIATE_TEST_SUITE_P(
    StillsAndWindow, SmallBadScript,
    ::testing::Values(
        SmallScript{"a dish without its plate",
                    {kOpen, {"主人公", "＊＊＊＊＊＊", "どうぞ。", "food_KUSHIYAKI"}, {"主人公", "＊＊＊＊＊＊", "はい。", "still_close", "Dish_name_false"}}, 1,
                    9, "without its plate"},
        SmallScript{"a still closed with its plate up",
                    {kOpen, {"主人公", "＊＊＊＊＊＊", "どうぞ。", "food_KUSHIYAKI", "Dish_name_ツノウサギの串焼き"}, {"主人公", "＊＊＊＊＊＊", "はい。", "still_close"}},
                    2, 9, "only \"Dish_name_false\""},
        SmallScript{"a still left at the end", {kOpen, {"主人公", "＊＊＊＊＊＊", "どうぞ。", "food_KUSHIYAKI", "Dish_name_ツノウサギの串焼き"}}, 1, 9,
                    "still_close"},
        SmallScript{"taps let in with none shut out", {kOpen, {"主人公", "＊＊＊＊＊＊", "さあ。", "enabled_true"}}, 1, 4, "no \"enabled_false\""},
        SmallScript{"a window shut with no dialog", {kOpen, {"主人公", "＊＊＊＊＊＊", "さあ。", "enabled_false"}, {"主人公", "＊＊＊＊＊＊", "どうぞ。"}}, 2, 4,
                    "no dialog"},
        SmallScript{"a line too long for the window",
                    {kOpen, {"主人公", "＊＊＊＊＊＊", "今日はとてもいい天気なので、森のきのこをたくさんとってきて、スープにしてみようと思います。きっと、みんなよろこんでくれますよ。たのしみにしていてくださいね。"}}, 1, 3,
                    "scroll away"},
        SmallScript{"four lines in a window of three", {kOpen, {"主人公", "＊＊＊＊＊＊", "一行目。@二行目。@三行目。@四行目。"}}, 1, 3, "scroll away"},
        SmallScript{"a large size pushes a line over", {kOpen, {"主人公", "＊＊＊＊＊＊", "いらっしゃいませ、ようこそ！", "font_size_60"}}, 1, 3,
                    "at size 60"},
        SmallScript{"a highlight missing from its line", {kOpen, {"主人公", "＊＊＊＊＊＊", "森のきのこだよ。", "impWord_ドラゴン"}}, 1, 4,
                    "not in this line"},
        SmallScript{"the master's own word for I", {kOpen, {"主人公", "＊＊＊＊＊＊", "俺の店へようこそ。"}}, 1, 3, "word for \"I\""},
        SmallScript{"a gendered ending for the master", {kOpen, {"主人公", "＊＊＊＊＊＊", "おいしいかしら。"}}, 1, 3, "gender"},
        SmallScript{"coins outside the upgrade tutorial", {kOpen, {"主人公", "＊＊＊＊＊＊", "どうぞ。", "GET_Money_100"}}, 1, 7, "no other script"}));


// ScenarioList.txt and SubScenarioList.txt are filled with the ASCII "|", so here the box-drawing
// bar is the wrong one. The fourteen-row case puts a blank line before row 15, which cuts MAIN10
// off the list. Some faults show away from the edit: a recipe changed in CookingData.txt is
// reported at the related dishes of kuroneko in CharacterData.txt, and swapping MAIN1 and SUB_05
// is reported in cell 6, because the hints there no longer follow the order of the stories.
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

TEST(StoryFiles, TheStoryWindowShowsThreeLinesOfTwentyOneCharacters) {
    // A measure of its own instead of the shared one, so the result can't depend on what other
    // tests have measured before.
    datacheck::BodyFit fit;
    EXPECT_EQ(fit.lines(), 3);
    // Exactly 21 characters, the widest line that stays whole at size 26. One more character and
    // the line takes two rows, so three such lines would need four.
    const std::string line21 = "あいうえおかきくけこさしすせそたちつてとな";
    EXPECT_TRUE(fit.fits(line21 + "@" + line21 + "@" + line21, 26));
    EXPECT_FALSE(fit.fits(line21 + "あ@" + line21 + "@" + line21, 26)) << "a 22nd character wraps into a fourth line";
    EXPECT_FALSE(fit.fits(line21 + "＠" + line21 + "＠" + line21 + "＠あ", 26));
    EXPECT_TRUE(fit.fits("ドガシャアアアン！！", 50));
    // Larger type costs both width and height. At 36 the 21 characters no longer fit on one line
    // but still fit the box on two; twice as many need a third line, although three lines are fine
    // at 26.
    EXPECT_TRUE(fit.fits(line21, 36)) << "two lines at 36 points";
    EXPECT_FALSE(fit.fits(line21 + line21, 36)) << "three lines at 36 points run out of the box";
}

// Only the master's pictures come in both genders; anyone else on the right takes one per face.
TEST(StoryFiles, AnotherFigureOnTheRightTakesOnePicturePerFace) {
    DataSet data = shipped();
    // Only the pictures are collected here and no checks are run, so it doesn't matter that this
    // script puts a guest in the master's place and leaves her there.
    data.set("SubScenarioData.txt", data.find("SubScenarioData.txt")->text +
                                        scriptText("SUB_99", {{"ティナ", "ティナ", "こんにちは。", "display_flag_true", "name_R_ティナ",
                                                               "chara_R_boukensha", "change_sad"}}));
    datacheck::PictureManifest pictures;
    datacheck::collectStoryPictures(data, pictures);
    // The normal face is wanted as well, although the script sets the sad one in the very row that
    // places her.
    EXPECT_TRUE(pictures.entries().count("boukensha_normal"));
    EXPECT_TRUE(pictures.entries().count("boukensha_sad"));
    EXPECT_FALSE(pictures.entries().count("boukensha_sad_1"));
    // The added script never shows the master, so these two names have to come from the shipped
    // scripts.
    EXPECT_TRUE(pictures.entries().count("suzinkou_sad_1")) << "the master's still come in both";
    EXPECT_TRUE(pictures.entries().count("suzinkou_sad_2"));
}

TEST(StoryFiles, PictureManifestNamesTheStagePortraitsAndStills) {
    datacheck::PictureManifest pictures;
    datacheck::collectStoryPictures(shipped(), pictures);
    for (const char* name : {"suzinkou_normal_1", "suzinkou_normal_2", "suzinkou_surprise_2", "kuroneko_normal", "kuroneko_smile",
                             "kuroneko_sad", "boukensha_1", "boukensha_surprise", "megami_1", "food_KUSHIYAKI", "food_PARFAIT"})
        EXPECT_TRUE(pictures.entries().count(name)) << name;
    // An opening picture cue is no expression, and a closing still names no picture.
    for (const auto& [name, source] : pictures.entries()) {
        // The source is printed with the name, so a wrong entry can be traced to where it was
        // collected.
        EXPECT_EQ(name.find("image_op"), std::string::npos) << name << " from " << source;
        EXPECT_NE(name, "close") << source;
    }
}

}  // namespace
