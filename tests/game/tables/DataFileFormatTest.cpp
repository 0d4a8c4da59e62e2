#include "game/data/DataFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TablesFixture.h"
#include "game/shell/Main.h"

namespace game::test {
namespace {

const std::string& delivered(const std::string& name) { return deliveredTexts().at(name); }

TEST(DataFileFormat, EveryDeliveredFileHasItsOwnHeaderAndPasses) {
    ASSERT_EQ(deliveredTexts().size(), Main::dataFileNames().size());
    for (const auto& name : Main::dataFileNames()) {
        ASSERT_NE(DataFileFormat::header(name), nullptr) << name;
        EXPECT_EQ(DataFileFormat::problemOf(name, delivered(name)), "") << name;
    }
    EXPECT_EQ(DataFileFormat::header("Other.txt"), nullptr);
}

struct Case {
    const char* what;
    const char* file;
    std::function<std::string(std::string)> damage;
    const char* problem;  // "" when the file must pass
};

std::string replaceFirstLine(const std::string& text, const std::string& line) {
    return line + text.substr(text.find('\n'));
}

// A fixed spread of high bytes over the middle of the text, as a damaged copy would have.
std::string randomised(std::string text) {
    std::uint32_t state = 12345;
    for (std::size_t i = text.size() / 2; i < text.size() / 2 + 64 && i < text.size(); ++i) {
        state = state * 1103515245u + 12345u;
        text[i] = static_cast<char>(0x80 | (state >> 16));
    }
    return text;
}

std::size_t lineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

TEST(DataFileFormat, AGarbledOrForeignFileIsNamedByItsProblem) {
    const std::string cooking = delivered("CookingData.txt");
    const std::string badLine = "not UTF-8 text (line " + std::to_string(lineOf(cooking, cooking.size() / 2)) + ")";
    const std::vector<Case> cases{
        {"bytes randomised", "CookingData.txt", randomised, badLine.c_str()},
        {"a legacy encoding's header", "MapData.txt",
         [](std::string t) { return replaceFirstLine(t, "ID\t\x83\x47\x83\x8A\x83\x41No"); }, "not UTF-8 text (line 1)"},
        {"another file under its name", "ScenarioList.txt", [](std::string) { return delivered("SubScenarioList.txt"); },
         "the header row is not this file's: title 1 is \"№\", expected \"No\""},
        {"a title misspelt", "EnemyStatus.txt",
         [](std::string t) { return replaceFirstLine(t, "レベル\t取得経験値\tＨＰ\t攻撃力"); },
         "title 3 is \"ＨＰ\", expected \"HP\""},
        {"a title missing", "RankingData.txt", [](std::string t) { return replaceFirstLine(t, "管理ナンバー\t店名\t累積収益額"); },
         "the header row ends after 3 of its 4 titles"},
        {"a title too many", "AttackBonus.txt",
         [](std::string t) { return replaceFirstLine(t, "対象\tBAD\tNICE\tGREAT\tCRITICAL\tMISS"); },
         "the header row has 6 titles, expected 5"},
        {"a long foreign title is shown cut", "CatStatus.txt",
         [](std::string t) { return replaceFirstLine(t, std::string(300, 'x') + "\tb"); },
         "title 1 is \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\""},
        {"a byte-order mark, CR LF line ends and blank lines first pass", "CatStatus.txt",
         [](std::string t) {
             std::string out = "\xEF\xBB\xBF\r\n  \r\n";
             for (const char c : t) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return out;
         },
         ""},
        {"a number cell holding a word passes: its table logs it when used", "CatStatus.txt",
         [](std::string t) {
             const auto at = t.find("\n1\t") + 3;
             return t.substr(0, at) + "abc" + t.substr(t.find('\t', at));
         },
         ""},
        {"another file's name gets the encoding check only", "Notes.txt", [](std::string) { return "a\tb\n1\t2\n"; }, ""},
        {"... which it can fail", "Notes.txt", [](std::string) { return "a\tb\n1\t\xFF\n"; }, "not UTF-8 text (line 2)"},
    };
    for (const auto& c : cases) {
        const auto known = deliveredTexts().find(c.file);
        const std::string text = c.damage(known == deliveredTexts().end() ? std::string() : known->second);
        const std::string problem = DataFileFormat::problemOf(c.file, text);
        if (*c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        } else {
            EXPECT_EQ(problem, "") << c.what;
        }
    }
}

}  // namespace
}  // namespace game::test
