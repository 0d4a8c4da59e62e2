/*
 * Judges a data file in two steps and reports the first problem it meets as one sentence. The
 * encoding scan covers the whole text and comes first, so the header comparison and the titles
 * quoted in a message work on valid UTF-8. The header is then parsed by the same TableText parser
 * that reads tables and compared title by title with a fixed list kept per file name. An empty
 * result means that nothing was found.
 */
#include "game/data/DataFileFormat.h"

#include <map>

#include "game/data/TableText.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace {

using Header = std::vector<std::string>;

// headers() copies these lists when it is first called, so that call must come after this file's
// namespace-scope objects are built.
const Header kRoute = {"各席への移動ルート", "席番号", "初期位置", "第一中継", "第二中継",
                       "第三中継",           "第四中継", "第五中継", "第六中継", "第七中継"};
const Header kScript = {"イベントID", "名前", "表示名", "テキスト", "テキスト動作",
                        "SE",         "BGM",  "イベント", "立ち絵", "スチル"};

// Built once and never changed, so pointers to its lists stay valid for the rest of the run. The
// transparent std::less<> lets a string_view be looked up without making a std::string. Titles are
// compared byte for byte, doubled and full-width spaces included.
const std::map<std::string, Header, std::less<>>& headers() {
    static const std::map<std::string, Header, std::less<>> table = {
        {"AttackBonus.txt", {"対象", "BAD", "NICE", "GREAT", "CRITICAL"}},
        {"BookSortList.txt", {"No", "モンスター管理番号"}},
        {"CatStatus.txt", {"レベル", "必要経験値", "累計経験値", "HP", "攻撃力"}},
        {"CharacterData.txt",
         {"管理番号", "タグ", "人物名", "説明書き", "関連料理  数字", "関連シナリオ　タグ", "解放ヒント"}},
        {"CharacterTalkData.txt", {"イベントID", "名前", "表示名", "テキスト", "立ち絵"}},
        {"CookingData.txt",
         {"管理番号", "料理名", "売値", "消費食材まとめ（テキストファイル用）", "スチルとシナリオタグ",
          "料理図鑑文ああああああああああああああああああ"}},
        {"EnemyData.txt",
         {"ID", "管理番号", "モンスター名", "レアリティ", "HP補正値", "敵説明", "出現エリアNo", "入手可能食材番号",
          "ルーレットパターン"}},
        {"EnemyStatus.txt", {"レベル", "取得経験値", "HP", "攻撃力"}},
        {"FacilityCategory.txt", {"[0] 管理番号", "[1] 名称", "[2] 分類タグ"}},
        {"FacilityList.txt",
         {"[0] ID", "[1] 管理番号", "[2] 分類タグ", "[3] タグ", "[4] 名称", "[5] 強化費用", "[6] ボーナス値"}},
        {"GuestMovePatternData.txt", kRoute},
        {"GuestMovePatternDataSubFloor.txt", kRoute},
        {"GuestMovePatternDataVipFloor.txt", kRoute},
        {"IngredientsData.txt", {"管理番号", "食材名", "説明書き", "食材の種類", "カテゴリアイコン番号"}},
        {"MapData.txt",
         {"ID", "エリアNo", "エリア名", "モンスター最低レベル", "モンスター最大レベル", "中ボスレベル", "ボスレベル",
          "解放金額"}},
        {"RankingData.txt", {"管理ナンバー", "店名", "累積収益額", "差分"}},
        {"ScenarioData.txt", kScript},
        {"ScenarioList.txt",
         {"No", "タグ", "タイトル", "条件1(ランキング)", "指定料理(1つ作成済みにする)", "プロフ解放条件",
          "これまでのあらすじ左のmain〇後に表示する", "称号"}},
        {"SubScenarioData.txt", kScript},
        {"SubScenarioList.txt", {"№", "タグ", "タイトル", "条件1(料理1)", "条件2(料理2)", "条件3(メイン進行度)"}},
    };
    return table;
}

// 1-based number of the first line that is not UTF-8, or 0 when every line is. No byte of a
// multi-byte sequence is a line feed, so the lines can be checked one by one.
std::size_t firstBadLine(std::string_view text) {
    std::size_t line = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        // With no line feed left, end is npos and substr takes the whole rest, so a last line
        // without a line break is checked too.
        if (!rt::isValidUtf8(text.substr(0, end))) return line;
        if (end == std::string_view::npos) return 0;
        text.remove_prefix(end + 1);
        ++line;
    }
}

// Row 0 as the table parser reads it, parsing nothing past the first line.
TableText::Row headerRow(std::string_view text) {
    // A byte order mark left in place would become part of the first title and make it differ.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::size_t start = text.find_first_not_of(" \r\n");
    // A blank file gives an empty row, which problemOf reports as a header ending after 0 titles.
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    const TableText::Rows rows = TableText::parse(text.substr(0, text.find_first_of("\r\n")));
    return rows.empty() ? TableText::Row{} : rows.front();
}

// A title as the error screen shows it: short, whatever the file holds there.
std::string shown(std::string_view title) {
    constexpr std::size_t kShown = 40;
    const std::string cut = rt::cutUtf16(title, kShown);
    // Sizes in bytes tell whether anything was cut: a title of exactly 40 UTF-16 units keeps its
    // full size and gets no ellipsis.
    return "\"" + cut + (cut.size() < title.size() ? "…" : "") + "\"";
}

}  // namespace

const std::vector<std::string>* DataFileFormat::header(std::string_view fileName) {
    const auto& table = headers();
    const auto it = table.find(fileName);
    return it == table.end() ? nullptr : &it->second;
}

std::string DataFileFormat::problemOf(std::string_view fileName, std::string_view text) {
    if (const std::size_t line = firstBadLine(text)) {
        return "not UTF-8 text (line " + std::to_string(line) + ")";
    }
    const Header* expected = header(fileName);
    if (!expected) return {};
    const TableText::Row found = headerRow(text);
    for (std::size_t c = 0; c < expected->size(); ++c) {
        // Must come before found[c] is read. With only 対象 and BAD in AttackBonus.txt, c reaches 2
        // and the text says the row ends after 2 of its 5 titles.
        if (c >= found.size()) {
            return "the header row ends after " + std::to_string(found.size()) + " of its " +
                   std::to_string(expected->size()) + " titles";
        }
        if (found[c] != (*expected)[c]) {
            return "the header row is not this file's: title " + std::to_string(c + 1) + " is " + shown(found[c]) +
                   ", expected " + shown((*expected)[c]);
        }
    }
    // Reached only when every expected title matched, so what is left to find is surplus columns
    // at the end.
    if (found.size() > expected->size()) {
        return "the header row has " + std::to_string(found.size()) + " titles, expected " +
               std::to_string(expected->size());
    }
    return {};
}

}  // namespace game
