// Checks of the story and text files: the two story lists, the main and side story scripts, the
// floor talks and the characters. The players find a script as the first row whose first cell
// contains its id and play it to the next "end"; a tag that no handler knows is dropped without a
// word, and a talk cell stops at its first unknown tag. Mistakes here therefore show up only as a
// story that never starts, starts in the wrong place, runs into the next one or goes mute; these
// checks turn them into messages.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/sound/SoundTable.h"
#include "runtime/system/TextUtil.h"
#include "tools/datacheck/Check.h"
#include "tools/datacheck/TextFit.h"

namespace datacheck {

namespace {

using game::TableText;

// This character takes three bytes in UTF-8, so cells are compared with it as whole strings and
// never byte by byte. A tag cell that equals it holds no tags, and in the id column it marks a row
// that continues the script opened above.
constexpr std::string_view kFiller = "│";  // U+2502: scripts, talks and characters
// The ASCII bar looks much like kFiller but is another character. checkFillers reports either one
// in a file that uses the other, because a reader that compares with its own filler would take it
// for text.
constexpr std::string_view kBar = "|";     // the two story lists
// Script rows of the master must show exactly this in column 2. Texts that checkNoPlaceholder sees
// must not contain it at all.
constexpr std::string_view kPlayerName = "＊＊＊＊＊＊";
constexpr std::string_view kPlayerWord = "▲";
constexpr std::string_view kCat = "クロネコ";
constexpr std::string_view kMaster = "主人公";

// The fixed content of the two lists.
constexpr std::array<int, 10> kMainBorders = {999, 800, 600, 300, 100, 50, 10, 3, 2, 1};
// Parallel to kMainBorders: index k-1 belongs to MAINk. MAIN5 has index 4, so its border is 100
// and its dishes are "76,92"; MAIN9 has index 8, so border 2 and dish 106. The strings are the
// exact cells of ScenarioList, and storyDishes also splits them into numbers, so no spaces may
// slip in around the comma.
constexpr std::array<std::string_view, 10> kMainDishes = {"|", "|", "|", "|", "76,92", "91", "|", "|", "106", "|"};
constexpr std::string_view kFirstClassTitle = "１ツ星の@ただの店";
// One side story's unlock conditions as numbers. A 0 in dish2 or main becomes the bar filler when
// checkSideList compares the cells, while dish1 is written out in every case.
struct SideConditions {
    int dish1;
    int dish2;  // 0: none
    int main;   // 0: none
};
// Entry n-1 belongs to SUB_n. The third entry {17, 0, 4} makes row 3 of SubScenarioList read "17",
// "|", "4". The bound 21 is also written out in sideScriptIds, storyDishes, unlockWord and
// isStoryTag, so a longer table needs those changed with it.
constexpr std::array<SideConditions, 21> kSideConditions = {{
    {26, 68, 0}, {32, 0, 0},  {17, 0, 4}, {25, 0, 0},  {2, 0, 1},   {4, 57, 0},  {78, 0, 0},
    {54, 0, 0},  {71, 35, 0}, {5, 0, 0},  {3, 56, 0},  {15, 65, 0}, {102, 95, 0}, {27, 0, 0},
    {61, 94, 0}, {93, 0, 0},  {89, 0, 0}, {105, 0, 0}, {107, 1, 0}, {81, 0, 0},  {6, 0, 0},
}};
constexpr std::size_t kCharacters = 26;
constexpr std::size_t kStoryButtons = 2;  // the person detail shows two related stories
constexpr std::size_t kDishHolders = 4;   // and four related dishes

// The checks below address these columns by number: 0 id, 1 speaker, 2 name shown, 3 text, 4 text
// action, 5 SE, 6 BGM, 7 event, 8 standing pictures, 9 still. Moving a title here therefore means
// changing rowTags, checkLine and every reported cell number as well.
const std::vector<std::string> kScriptHeader = {"イベントID", "名前", "表示名", "テキスト", "テキスト動作",
                                                "SE",         "BGM",  "イベント", "立ち絵",  "スチル"};
// Shorter than the script header, and column 4 means something else here: it holds the tags for
// the standing picture, where a script has its text action. Code shared by both kinds of file has
// to ask for the talk flag before it reads column 4 or beyond.
const std::vector<std::string> kTalkHeader = {"イベントID", "名前", "表示名", "テキスト", "立ち絵"};
const std::vector<std::string> kListHeader = {"No",
                                              "タグ",
                                              "タイトル",
                                              "条件1(ランキング)",
                                              "指定料理(1つ作成済みにする)",
                                              "プロフ解放条件",
                                              "これまでのあらすじ左のmain〇後に表示する",
                                              "称号"};
const std::vector<std::string> kSideListHeader = {"№", "タグ", "タイトル", "条件1(料理1)", "条件2(料理2)", "条件3(メイン進行度)"};
const std::vector<std::string> kCharacterHeader = {"管理番号",       "タグ",           "人物名",    "説明書き",
                                                   "関連料理  数字", "関連シナリオ　タグ", "解放ヒント"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Every sound a script may name is a name of the game's own sound table.
bool inSoundTable(game::SoundKind kind, std::string_view name) {
    // The whole tag is compared, prefix included, and the kind must match too. A sound effect's
    // name played as music is thus refused although the table holds it.
    for (const auto& row : game::SOUND_TABLE) {
        if (row.kind == kind && row.name == name) return true;
    }
    return false;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// substr stops at the end of a shorter text, so a text shorter than the prefix compares unequal
// and nothing throws.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Pads with one zero below ten: 3 gives "03" and 21 stays "21". Side story ids depend on it, as
// sideTag(3) must be "SUB_03"; main story ids carry no padding.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string mainTag(int k) { return "MAIN" + std::to_string(k); }
std::string sideTag(int n) { return "SUB_" + twoDigits(n); }

// A number as the files write item numbers: digits only.
std::optional<int> itemNumber(std::string_view text) {
    // Six digits at most keep the value well inside int, and the digit test is what lets the next
    // line dereference parseInteger without asking. A sign, a space or an empty text gives
    // nullopt. Leading zeros pass, "05" gives 5, so callers that need the exact spelling rebuild
    // the tag and compare it.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    return static_cast<int>(*parseInteger(text));
}

// checkIds looks for each of these ids in ScenarioData and reports a missing one. The order has no
// effect there, since each id is searched for on its own.
std::vector<std::string> mainScriptIds() {
    std::vector<std::string> ids = {"OP01", "OP02", "TUTORIAL_01", "TUTORIAL_02", "TUTORIAL_03"};
    for (int k = 1; k <= 10; ++k) ids.push_back(mainTag(k));
    for (int n = 1; n <= 4; ++n) ids.push_back("HOMECOME_NEW" + std::to_string(n));
    ids.emplace_back("LAST");
    return ids;
}

std::vector<std::string> sideScriptIds() {
    std::vector<std::string> ids;
    for (int n = 1; n <= 21; ++n) ids.push_back(sideTag(n));
    return ids;
}

// Every id the floor's talk player can draw.
std::vector<std::string> talkIds() {
    // The lambda appends prefix1 up to prefixN without padding, so add("TAP", 23) gives "TAP1" to
    // "TAP23". Several ids are part of others, such as "HOMECOME" in "HOMECOME_NEW1" or "TAP1" in
    // "TAP10"; checkIds then demands that the shorter one stands higher in the file.
    std::vector<std::string> ids;
    const auto add = [&](const std::string& prefix, int last) {
        for (int n = 1; n <= last; ++n) ids.push_back(prefix + std::to_string(n));
    };
    add("DEPART", 5);
    add("DEPART_DOWN", 2);
    ids.emplace_back("HOMECOME");
    add("HOMECOME_NEW", 4);
    add("NEXTDAY", 5);
    add("NEXTDAY_DOWN", 2);
    add("THANKSDAY", 3);
    ids.emplace_back("TALK1");
    add("TAP", 23);
    add("N_DOWN", 10);
    add("NEMUI", 3);
    ids.emplace_back("NEMUIDOWN");
    add("S_RANDOM", 23);
    add("S_DOWN", 6);
    return ids;
}

// What the other files say about dishes and characters, read quietly: their own checks report
// their faults, these only tell whether a story's reference resolves.
struct References {
    // Stays false when CookingData is missing. Checks that look up a dish then skip the lookup, so
    // that one missing file does not turn every reference to it into a problem.
    bool haveDishes = false;
    std::set<int> dishes;
    // A subset of `dishes`, so checkDish can tell an unknown dish from one that exists but lacks
    // an obtainable ingredient.
    std::set<int> cookable;  // every ingredient of the dish drops from a monster
    std::set<std::string, std::less<>> dishNames;
    std::set<std::string, std::less<>> stills;  // "food_…" pictures of dishes with a cooking still
    // Sized by the row count of CookingData, header included, so that the dish number is the
    // index. A reader has to compare the number with size() first, as unlockWord does.
    std::vector<std::string> dishName;          // by dish number, "" where unknown
    std::map<std::string, std::string, std::less<>> stillDish;  // "food_…" still -> the dish's name
    std::map<int, std::string> dishStill;                        // dish number -> its "food_…" still
    bool haveCharacters = false;
    std::set<std::string, std::less<>> characterTags;
    // The people of CharacterData by the names a script may give them as speakers: the name, and the
    // title before the ideographic space ("国王" of "国王　エドワード三世").
    std::set<std::string, std::less<>> people;
};

// Gathers the lookup sets in one pass over each of three files. EnemyData comes before CookingData
// because deciding whether a dish can be cooked needs the finished ingredient set. Row 0 is the
// header and is skipped each time, and cells that are missing or malformed are passed over in
// silence.
References readReferences(const DataSet& data) {
    References refs;
    // An ingredient reaches the stock only as a monster's drop.
    std::set<int> ingredients;
    // Tells "no monster drops this" from "the monster file is not there". Without the file, any
    // ingredient list made of proper numbers counts as obtainable; otherwise every related dish
    // would be reported.
    bool haveIngredients = false;
    if (const DataFile* file = data.find("EnemyData.txt")) {
        haveIngredients = true;
        for (std::size_t r = 1; r < file->rows.size(); ++r)
            if (file->rows[r].size() > 7)
                if (const auto n = itemNumber(file->rows[r][7])) ingredients.insert(*n);
    }
    if (const DataFile* file = data.find("CookingData.txt")) {
        refs.haveDishes = true;
        refs.dishName.resize(file->rows.size());
        for (std::size_t r = 1; r < file->rows.size(); ++r) {
            const auto& cells = file->rows[r];
            const auto n = cells.empty() ? std::nullopt : itemNumber(cells[0]);
            // A dish counts only when its number equals its row. Number 8 in row 7 is left out of
            // all the sets, which keeps dishName[r] and the number in step and rules out
            // duplicates.
            if (!n || *n != static_cast<int>(r)) continue;
            refs.dishes.insert(*n);
            if (cells.size() > 1) {
                refs.dishNames.insert(cells[1]);
                refs.dishName[r] = cells[1];
            }
            if (cells.size() > 3) {
                // A filler means no ingredients, and such a dish is not cookable. One piece that
                // is not a number, such as the empty one in "3,,5", is enough to spoil the list,
                // because `ok` cannot become true again.
                bool ok = !isFiller(cells[3]);
                for (const std::string& item : split(cells[3], ',')) {
                    const auto ingredient = itemNumber(item);
                    ok = ok && ingredient && (!haveIngredients || ingredients.count(*ingredient));
                }
                if (ok) refs.cookable.insert(*n);
            }
            if (cells.size() > 4 && !isFiller(cells[4])) {
                // The cell can list several pictures joined by commas; the first one is taken as
                // the cooking still, and the maps in both directions are built from it alone.
                const std::string still = split(cells[4], ',')[0];
                refs.stills.insert(still);
                refs.dishStill[*n] = still;
                if (cells.size() > 1) refs.stillDish[still] = cells[1];
            }
        }
    }
    if (const DataFile* file = data.find("CharacterData.txt")) {
        refs.haveCharacters = true;
        for (std::size_t r = 1; r < file->rows.size(); ++r) {
            const auto& cells = file->rows[r];
            // Inserted before the skip of row 1, so the master's own picture tag is also a valid
            // family for "chara_R_".
            if (cells.size() > 1) refs.characterTags.insert(cells[1]);
            if (r == 1 || cells.size() < 3 || isFiller(cells[2])) continue;  // row 1 is the master
            const std::string_view name = cells[2];
            // A cell with an ideographic space is split at the first one, and the two parts go in
            // separately. The full cell text is not entered, so a script has to name the speaker
            // by one of the parts.
            const std::size_t space = name.find("　");
            if (space == std::string_view::npos) {
                refs.people.emplace(name);
            } else {
                refs.people.emplace(name.substr(0, space));
                // The space is three bytes long in UTF-8; taking its length from the literal keeps
                // the name from starting in the middle of a character.
                refs.people.emplace(name.substr(space + std::string_view("　").size()));
            }
        }
    }
    return refs;
}

// A related dish of a character must be one the player can cook, or its picture stays a silhouette.
// (The dishes of the two story lists are checked with the dish table.)
void checkDish(const TableView& view, const References& refs, int r, int c, std::string_view text) {
    const auto n = itemNumber(text);
    if (!n) {
        view.problem(r, c, inQuotes(text) + " is not a dish number");
        return;
    }
    // The form of the number has been judged by now. Whether the dish exists can only be said when
    // CookingData was read.
    if (!refs.haveDishes) return;
    if (!refs.dishes.count(*n))
        view.problem(r, c, "dish " + std::to_string(*n) + " is not in CookingData");
    else if (!refs.cookable.count(*n))
        view.problem(r, c, "dish " + std::to_string(*n) + " cannot be cooked: no monster drops some of its ingredients");
}

// Cells of one file must use that file's filler; the other ones are read as text.
void checkFillers(const TableView& view, std::string_view filler) {
    // Starts at row 0, so a wrong filler in the header is reported as well.
    for (std::size_t r = 0; r < view.rowCount(); ++r) {
        const auto* cells = view.row(r);
        for (std::size_t c = 0; c < cells->size(); ++c) {
            const std::string& cell = (*cells)[c];
            if (isFiller(cell) && cell != filler)
                view.problem(static_cast<int>(r), static_cast<int>(c),
                             inQuotes(cell) + " is not this file's filler; write " + inQuotes(filler));
        }
    }
}

// Texts that no reader fills in must not carry the player placeholders.
void checkNoPlaceholder(const TableView& view, int r, int c, std::string_view text) {
    if (contains(text, kPlayerName) || contains(text, kPlayerWord))
        view.problem(r, c, "this text is shown as it stands: the player placeholders are not replaced here");
}

// ---- tags ------------------------------------------------------------------------------------

enum class Arg { None, Number, Bool, Position, Text, Family };

// One way of writing a tag: a fixed prefix and the kind of argument behind it. low and high are
// inclusive and are read only for Arg::Number; opening and fade tie the tag to certain scripts
// through ScriptContext. The prefix must point at text that lives as long as the program, because
// StoryTotals stores views of it.
struct TagForm {
    std::string_view prefix;
    Arg arg;
    int low = 0;
    int high = 0;
    bool opening = false;  // only the opening scripts have the opening pop-up that acts on it
    bool fade = false;
};

// Every tag the story player, the text window and the stage act on. A handler takes a tag when
// the tag contains its word anywhere; the forms below are the way the scripts write them.
constexpr std::array<TagForm, 38> kStoryForms = {{
    {"stop_bgm", Arg::None},
    {"stop_se", Arg::None},
    {"log_separator", Arg::None},
    {"GET_Money_", Arg::Number, 0, 999999},
    {"moneyTutorial", Arg::None},
    {"changehaikei_outside", Arg::None},
    {"change_image_op", Arg::Number, 0, 4, true},
    {"op_pop_", Arg::Number, 1, 5, true},
    {"op_anim_", Arg::Number, 1, 2, true},
    {"black_fade", Arg::None, 0, 0, false, true},
    {"op_blackfade", Arg::None, 0, 0, true, true},
    {"white_fade", Arg::None, 0, 0, false, true},
    {"op_whitefade", Arg::None, 0, 0, true, true},
    {"font_size_", Arg::Number, 8, 120},
    {"write_speed_", Arg::Number, 0, 60},
    {"impWord_", Arg::Text},
    {"op_delay_", Arg::Number, 1, 2400},
    {"delay_", Arg::Number, 1, 2400},
    {"enabled_", Arg::Bool, 0, 0, true},
    {"display_flag_", Arg::Bool},
    {"name_R_", Arg::Text},
    {"name_L_", Arg::Text},
    {"neko_R_False", Arg::None},
    {"neko_R", Arg::None},
    {"chara_R_", Arg::Family},
    {"chara_L_", Arg::Family},
    {"change_", Arg::Text},
    {"fade_out_", Arg::Position},
    {"shop_in", Arg::None},
    {"shop_out", Arg::None},
    {"still_close", Arg::None},
    {"still_", Arg::Text},
    {"food_", Arg::Text},
    {"Dish_name_", Arg::Text},
    {"steam_", Arg::Bool},
    {"light_", Arg::Bool},
    {"BGM_", Arg::None},
    {"SE_", Arg::None},
}};

// The words the floor's talk player tests, in its order; the first unknown tag ends the cell.
constexpr std::array<std::string_view, 6> kTalkWords = {"BGM_", "stop_bgm", "stop_se", "SE_", "ANIM_", "change_"};
// Inclusive upper bound: "ANIM_12" passes, "ANIM_13" and "ANIM_0" are reported.
constexpr int kCatAnimations = 12;

// The sound a tag starts, by the players' first test: "BGM_" before the stop words before "SE_".
std::optional<std::string> soundProblem(std::string_view tag) {
    // The order of the tests follows the players, so a tag holding several sound words is judged
    // by the first test that matches. The comparison is case-sensitive, which is why "stop_bgm"
    // does not fall into the "BGM_" branch. nullopt means no objection, and a tag without any
    // sound word gets it too.
    if (contains(tag, "BGM_")) {
        if (!inSoundTable(game::SoundKind::BGM, tag)) return inQuotes(tag) + " is played as music but is no music of the sound table";
        return std::nullopt;
    }
    if (contains(tag, "stop_bgm") || contains(tag, "stop_se")) {
        if (tag != "stop_bgm" && tag != "stop_se") return inQuotes(tag) + ": write \"stop_bgm\" or \"stop_se\" alone";
        return std::nullopt;
    }
    if (contains(tag, "SE_") && !inSoundTable(game::SoundKind::SE, tag))
        return inQuotes(tag) + " is played as a sound effect but is no sound effect of the sound table";
    return std::nullopt;
}

// Has to name the same words as soundProblem. The tag checkers use it to send sounds there before
// they look at any other form, so a word missing here would be judged as an ordinary tag.
bool isSoundTag(std::string_view tag) {
    return contains(tag, "BGM_") || contains(tag, "SE_") || contains(tag, "stop_bgm") || contains(tag, "stop_se");
}

// The longest matching prefix wins, because several prefixes begin alike: "neko_R_False" fits both
// "neko_R" and itself, and "change_image_op1" fits both "change_" and "change_image_op". The
// result points into the constant table and is null when no prefix fits.
const TagForm* storyForm(std::string_view tag) {
    const TagForm* best = nullptr;
    for (const TagForm& form : kStoryForms)
        if (startsWith(tag, form.prefix) && (!best || form.prefix.size() > best->prefix.size())) best = &form;
    return best;
}

// Cuts a trailing "_2" or "_3" that picks another drawing of the same person: "abc_2" gives "abc",
// while "abc_1" and "abc" stay as they are. The size test keeps a bare "_2" from becoming empty.
std::string familyOf(std::string_view argument) {
    std::string family(argument);
    if (family.size() > 2 && family[family.size() - 2] == '_' && (family.back() == '2' || family.back() == '3'))
        family.resize(family.size() - 2);
    return family;
}

// What the id of the open script permits. walkScripts sets both flags anew whenever an id opens a
// script, so they hold for all of its rows.
struct ScriptContext {
    bool opening = false;     // OP01, OP02, TUTORIAL_01: the opening pop-up exists
    bool homecoming = false;  // HOMECOME_NEW…: a fade would send its end down the story path
};

// Gives the first objection to a tag, or nullopt. Sounds are settled first, then the form, then
// stray words of other handlers, the argument, the kind of script and last the dish names. In the
// test for stray words, a prefix that is itself part of the chosen one is excused: "op_delay_30"
// contains "delay_", but so does "op_delay_". A tag such as "impWord_light_x" is reported, since
// it also holds "light_".
std::optional<std::string> storyTagProblem(std::string_view tag, const ScriptContext& where, const References& refs) {
    if (tag.empty()) return "an empty tag (a stray comma)";
    if (isSoundTag(tag)) return soundProblem(tag);
    const TagForm* form = storyForm(tag);
    if (!form) return inQuotes(tag) + " is no tag the story player knows";
    // A tag that also holds another handler's word is taken by that handler as well.
    for (const TagForm& other : kStoryForms)
        if (&other != form && contains(tag, other.prefix) && !contains(form->prefix, other.prefix))
            return inQuotes(tag) + " also reads as " + inQuotes(other.prefix) + " to the game";
    // A view into `tag`, so it is valid only as long as the tag's own text. For "fade_out_NEKO" it
    // is "NEKO"; for a tag that consists of its prefix it is empty.
    const std::string_view arg = tag.substr(form->prefix.size());
    switch (form->arg) {
        case Arg::None:
            if (!arg.empty()) return inQuotes(tag) + ": " + inQuotes(form->prefix) + " takes nothing after it";
            break;
        // itemNumber refuses signs and more than six digits, so the range test sees plain values
        // only. With the limits 8 and 120, "font_size_8" passes while "font_size_7" and
        // "font_size_" are reported.
        case Arg::Number: {
            const auto n = itemNumber(arg);
            if (!n || *n < form->low || *n > form->high)
                return inQuotes(tag) + ": " + inQuotes(form->prefix) + " needs a number from " + std::to_string(form->low) +
                       " to " + std::to_string(form->high);
            break;
        }
        // Lower case is required. The capital in "neko_R_False" is no exception to this: that tag
        // is a form of its own without an argument.
        case Arg::Bool:
            if (arg != "true" && arg != "false") return inQuotes(tag) + ": write \"true\" or \"false\" after the prefix";
            break;
        case Arg::Position:
            if (arg != "R" && arg != "L" && arg != "NEKO") return inQuotes(tag) + ": the position is \"R\", \"L\" or \"NEKO\"";
            break;
        case Arg::Text:
            if (arg.empty()) return inQuotes(tag) + ": " + inQuotes(form->prefix) + " needs a word after it";
            break;
        // The suffix of another drawing is cut before the lookup, so "chara_L_abc_2" needs the
        // character tag "abc". "kuroneko" passes without a lookup, and without CharacterData any
        // word does.
        case Arg::Family:
            if (arg.empty()) return inQuotes(tag) + ": " + inQuotes(form->prefix) + " needs a picture family";
            if (refs.haveCharacters && arg != "kuroneko" && !refs.characterTags.count(familyOf(arg)))
                return inQuotes(tag) + ": " + inQuotes(familyOf(arg)) + " is the tag of no character in CharacterData";
            break;
    }
    if (form->opening && !where.opening)
        return inQuotes(tag) + " acts on the opening pop-up, which exists only in OP01, OP02 and TUTORIAL_01";
    if (form->fade && where.homecoming)
        return inQuotes(tag) + ": a fade in a homecoming script sends its end down the story path instead of the new-dish announcement";
    // The set holds the stills under their full "food_" names, so the whole tag is looked up here.
    // The dish names below are stored bare, and there only the part after the prefix is compared.
    if (form->prefix == "food_" && refs.haveDishes && !refs.stills.count(tag))
        return inQuotes(tag) + " is the cooking still of no dish in CookingData";
    // "Dish_name_false" hides the plate and names no dish, hence the exception.
    if (form->prefix == "Dish_name_" && arg != "false" && refs.haveDishes && !refs.dishNames.count(arg))
        return inQuotes(tag) + ": " + inQuotes(arg) + " is the name of no dish in CookingData";
    return std::nullopt;
}

// The counterpart of storyTagProblem for the talk file, with a much smaller set of tags. Since
// sounds return early, the word found further down can only be "ANIM_" or "change_".
std::optional<std::string> talkTagProblem(std::string_view tag) {
    if (tag.empty()) return "an empty tag (a stray comma)";
    if (isSoundTag(tag)) return soundProblem(tag);
    const auto word = std::find_if(kTalkWords.begin(), kTalkWords.end(), [&](std::string_view w) { return contains(tag, w); });
    if (word == kTalkWords.end())
        return inQuotes(tag) + " is no talk tag (\"ANIM_\" n, \"change_\" face or a sound); the rest of the cell is skipped";
    if (*word == "ANIM_") {
        // The word may have been found anywhere in the tag, but the number is read only when the
        // tag starts with it. "xANIM_3" therefore ends up without a number and is reported.
        const auto n = startsWith(tag, "ANIM_") ? itemNumber(tag.substr(5)) : std::nullopt;
        if (!n || *n < 1 || *n > kCatAnimations)
            return inQuotes(tag) + ": the cat has animations 1 to " + std::to_string(kCatAnimations) + "; any other hides it";
    } else if (!startsWith(tag, "change_") || tag.size() == 7) {
        return inQuotes(tag) + ": write \"change_\" and the face";
    }
    return std::nullopt;
}

// ---- how a script stages its lines -----------------------------------------------------------

// The faces every figure is drawn with; an expression tag names one of them.
constexpr std::array<std::string_view, 6> kFaces = {"normal", "smile", "surprise", "trouble", "sad", "angry"};
// Used in two ways by checkNames: a speaker of this type needs no entry in CharacterData, and a
// known character other than the master may be shown under it while still unnamed.
constexpr std::string_view kUnknown = "？？？";
constexpr std::string_view kPasserby = "通行人";
constexpr std::string_view kImpact = "衝撃音";
// The speakers the run state turns away from the name colours; the others take them in file order.
constexpr std::array<std::string_view, 8> kUncoloured = {"主人", "クロネコ", "？？？", "|", "│", "", "通行人", "衝撃音"};
// checkColourSlots stops reading speakers once this many different ones are found.
constexpr std::size_t kColourSlots = 4;

// The master is any gender and says "I" with the word the player chose ("▲"), so the master's
// lines hold no other word for "I" and none of the endings and words that mark one gender.
constexpr std::array<std::string_view, 12> kOwnWords = {"俺", "僕", "私", "わたし", "あたし", "ぼく",
                                                        "おれ", "オレ", "ボク", "ワタシ", "わし", "ワシ"};
// The words are searched as plain substrings. That is why "ぜ" is listed with the mark that follows
// it: alone it would also hit ordinary words that begin with it, such as "ぜんぶ".
constexpr std::array<std::string_view, 12> kGenderedWords = {"かしら", "わよ", "わね", "だわ", "だぜ", "ぜ！",
                                                             "ぜ。", "ぜ？", "ぜ、", "ぜ…", "おまえ", "お前"};

// A talk line stands 1.7 s; read at 12 characters a second, that is 20 characters, on two lines of
// the balloon at most.
constexpr std::size_t kTalkChars = 20;
// Counted after splitting at the line marks, so a mark at the very end of a text opens an empty
// line that counts too.
constexpr std::size_t kTalkLines = 2;

// Reports the first word found, so a line with several of them yields one message at a time. The
// flag changes nothing but the advice in the message: story text may use "▲", talk text may not,
// because nothing replaces it there.
std::optional<std::string> masterWordProblem(std::string_view text, bool placeholderAllowed) {
    for (const std::string_view word : kOwnWords)
        if (contains(text, word))
            return inQuotes(word) + " is one word for \"I\"; the master says " +
                   (placeholderAllowed ? std::string("\"▲\", the one the player chose") : std::string("none in a talk"));
    for (const std::string_view word : kGenderedWords)
        if (contains(text, word)) return inQuotes(word) + " gives the master a gender; the player chooses it";
    return std::nullopt;
}

// Splits at "@" and at its full-width form, and drops the marks. The result has at least one line,
// even for an empty text. Copying byte by byte is sound for UTF-8, since no byte inside a longer
// character equals the ASCII "@". The full-width mark is three bytes, hence the comparison and the
// step of three.
std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '@') {
            lines.emplace_back();
            ++i;
        } else if (text.substr(i, 3) == "＠") {
            lines.emplace_back();
            i += 3;
        } else {
            lines.back() += text[i++];
        }
    }
    return lines;
}

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, as an empty text is found at every position and the
// loop would not end.
std::string replaced(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// What the story files share across their scripts: the window's measure and the tags in use.
struct StoryTotals {
    // Borrowed from the caller, not owned. When it is null, checkText leaves out the measuring and
    // keeps its other checks.
    BodyFit* fit = nullptr;
    // Views of the table's prefixes and of string literals, which outlive every script. A view of
    // a tag must not be stored here, because the tag strings go away with the check of their
    // script.
    std::set<std::string_view> usedForms;
};

// A script as the players run it: its id and its lines, the "end" row not included.
struct ScriptRun {
    // The id as written in column 0. Two scripts with the same id give two runs, and each is
    // checked.
    std::string id;
    // Row numbers in the file, the row with the id included, since that row is also the script's
    // first line.
    std::vector<std::size_t> rows;
};

// The tags of a row in the order the player hands them out: BGM, SE, text, event, stage, still.
std::vector<std::pair<int, std::string>> rowTags(const TableText::Row& cells) {
    // Each tag is kept with its column, so a problem can name the cell. The row must have all ten
    // cells; walkScripts sees to that by recording no shorter row. The order decides what checkRow
    // sees first: a tag of the event cell, 7, comes before a figure's tag in cell 8.
    std::vector<std::pair<int, std::string>> tags;
    for (const int c : {6, 5, 4, 7, 8, 9})
        if (cells[static_cast<std::size_t>(c)] != kFiller)
            for (std::string& tag : split(cells[static_cast<std::size_t>(c)], ',')) tags.emplace_back(c, std::move(tag));
    return tags;
}

// Walks one script as the stage and the window would show it, row by row, and reports what the
// game would show wrongly: a figure that never appears or lingers into the next story, a plate
// that stays, a window that takes no taps, a line that scrolls away.
class ScriptRules {
public:
    // Everything is held by reference, so the view, the references, the run and the totals must
    // outlive the object. It serves one script only, because its state is not reset between runs.
    ScriptRules(const TableView& view, const References& refs, const ScriptRun& run, StoryTotals& totals)
        : view_(view), refs_(refs), run_(run), totals_(totals) {}

    // All rows are loaded before any is judged: "name_L_" may place a figure some rows before its
    // first line, so checkRow needs the speakers of the whole script. checkEnd and checkFixedCues
    // then read the state the last row left behind. A run without rows returns at once, since both
    // take the first and last row.
    void check() {
        if (run_.rows.empty()) return;
        for (const std::size_t r : run_.rows) {
            const auto& cells = *view_.row(r);
            speakers_.insert(cells[1]);
            rows_.push_back({static_cast<int>(r), &cells, rowTags(cells)});
        }
        for (std::size_t k = 0; k < rows_.size(); ++k) checkRow(k);
        checkEnd();
        checkFixedCues();
    }

private:
    // A row together with its split tags. `cells` points into the loaded DataSet and is not owned;
    // `row` is the number in the file, which differs from the line's index in rows_.
    struct Line {
        int row;
        const TableText::Row* cells;
        std::vector<std::pair<int, std::string>> tags;
        // Matches the whole tag in any cell of the row, so the column it stands in plays no part.
        // hasPrefix does the same for tags with an argument.
        bool has(std::string_view tag) const {
            return std::any_of(tags.begin(), tags.end(), [&](const auto& t) { return t.second == tag; });
        }
        bool hasPrefix(std::string_view prefix) const {
            return std::any_of(tags.begin(), tags.end(), [&](const auto& t) { return startsWith(t.second, prefix); });
        }
    };

    bool is(std::string_view id) const { return run_.id == id; }
    // The opening's scripts show the opening pop-up; every later one shows the stage.
    bool staged() const { return !is("OP01") && !is("OP02"); }
    int lastRow() const { return rows_.back().row; }

    // Follows the row's tags in the order the player hands them out and updates the stage state as
    // it goes, so a face change sees the figures placed earlier on the same row. k is the index in
    // rows_ and serves to compare distances between rows; line.row is used for the reports.
    void checkRow(std::size_t k) {
        const Line& line = rows_[k];
        const auto& cells = *line.cells;
        checkNames(line);
        checkText(line);
        bool placesLeft = false;
        bool placesRight = false;
        bool placesCat = false;
        // Updated at the end of each turn of the loop, so checkDisplay learns whether a figure's
        // tag came before it, not whether one follows.
        bool seenStage = false;
        for (const auto& [c, tag] : line.tags) {
            noteUse(tag);
            const bool standingTag = startsWith(tag, "name_") || startsWith(tag, "chara_") || startsWith(tag, "neko_R");
            if (startsWith(tag, "display_flag_")) {
                checkDisplay(line, k, c, tag, seenStage);
            } else if (startsWith(tag, "name_R_")) {
                if (tag != "name_R_主人公") view_.problem(line.row, c, inQuotes(tag) + ": the right is the master's place, \"name_R_主人公\"");
                // Seven bytes are "name_R_". The name is stored even after a complaint, so the
                // later face checks follow what the script really does.
                right_ = tag.substr(7);
                placesRight = true;
            } else if (startsWith(tag, "name_L_")) {
                const std::string name = tag.substr(7);
                if (!speakers_.count(name) || name == kPasserby || name == kImpact || name == kUnknown || name == kMaster)
                    view_.problem(line.row, c, inQuotes(tag) + ": the left figure is lit when " + inQuotes(name) +
                                                   " speaks, and no line of this script has that speaker");
                if (!line.hasPrefix("chara_L_"))
                    view_.problem(line.row, c, inQuotes(tag) + " without \"chara_L_\" on its row: the left figure keeps the last picture, or stays hidden");
                left_ = name;
                placesLeft = true;
            } else if (tag == "neko_R_False") {
                cat_ = false;
            } else if (tag == "neko_R") {
                cat_ = true;
                placesCat = true;
            } else if (startsWith(tag, "chara_L_")) {
                placesLeft = true;
            } else if (startsWith(tag, "chara_R_")) {
                placesRight = true;
            } else if (startsWith(tag, "change_image_op")) {
                // This branch has to come before the one for "change_", whose prefix fits as well.
                // Otherwise "change_image_op1" would be checked as a face called "image_op1".
                if (!is("OP01")) view_.problem(line.row, c, inQuotes(tag) + ": the opening pictures belong to OP01");
                if (stands(cells[1]))
                    view_.problem(line.row, c, inQuotes(tag) + " also reads as a face change, and " + inQuotes(cells[1]) + " stands on the stage");
                // Fifteen bytes are "change_image_op", so "3" is kept of "change_image_op3".
                // checkFixedCues compares the collected order.
                images_.push_back(tag.substr(15));
            } else if (startsWith(tag, "change_")) {
                checkFace(line.row, c, tag, cells[1]);
            } else if (startsWith(tag, "fade_out_")) {
                const std::string where = tag.substr(9);
                // Keeps the latest fade of each place, which the test for figures placed too soon
                // reads after the loop.
                fadedAt_[where] = k;
                if (where == "L") {
                    leftFaded_ = k;
                    left_.clear();
                } else if (where == "R") {
                    right_.clear();
                } else if (where == "NEKO") {
                    cat_ = false;
                }
            } else if (tag == "shop_in") {
                // The row is stored rather than a flag, so that checkEnd can point at the tag that
                // was left open.
                veil_ = line.row;
            } else if (tag == "shop_out") {
                veil_.reset();
            } else if (tag == "changehaikei_outside") {
                // Remembered until a later "black_fade" clears it. Within one row the tag order
                // counts: a fade handled before this tag does not clear it.
                outside_ = std::pair{line.row, c};
            } else if (tag == "black_fade") {
                outside_.reset();
            } else if (startsWith(tag, "food_")) {
                // A still that belongs to no dish is passed over here, because storyTagProblem
                // reports it. For a known one the plate must carry exactly that dish's name on the
                // same row.
                const auto dish = refs_.stillDish.find(tag);
                if (dish != refs_.stillDish.end() && !line.has("Dish_name_" + dish->second))
                    view_.problem(line.row, c, inQuotes(tag) + " shows a dish without its plate: add \"Dish_name_" + dish->second + "\"");
                foods_.insert(tag);
                stillOpen_ = true;
            } else if (tag == "still_close") {
                // Must be tested before the general "still_" branch, which would fit as well and
                // mark a still as open instead of closed.
                if (!line.has("Dish_name_false"))
                    view_.problem(line.row, c, "\"still_close\" leaves the dish plate standing: only \"Dish_name_false\" hides it");
                stillOpen_ = false;
            } else if (startsWith(tag, "still_")) {
                stillOpen_ = true;
            } else if (startsWith(tag, "op_pop_")) {
                pops_.push_back({k, tag.substr(7)});
            } else if (startsWith(tag, "op_anim_")) {
                anims_.push_back({k, tag.substr(8)});
            }
            seenStage = seenStage || standingTag;
        }
        // Set once per row, whether "name_L_" or "chara_L_" did the placing. checkEnd compares it
        // with the row of the last fade on the left.
        if (placesLeft) leftPlaced_ = k;
        // A fade-out runs ten frames and ends by hiding its place, whoever stands there by then.
        const auto refade = [&](const char* where, bool places, const char* tag) {
            const auto faded = fadedAt_.find(where);
            if (!places || faded == fadedAt_.end()) return;
            if (faded->second == k)
                view_.problem(line.row, 8, std::string("the figure placed here fades out at once: \"") + tag + "\" and \"fade_out_" + where + "\" on one row");
            else if (faded->second + 1 == k)
                view_.problem(line.row, 8, std::string("placed on the row after \"fade_out_") + where +
                                               "\": a quick tap lets that fade, ten frames long, hide the new figure");
        };
        // The three places are tested apart, after the loop, so a fade of this same row is already
        // recorded. With a fade at index 4, a figure placed at 4 or 5 is reported and one placed
        // at 6 passes.
        refade("L", placesLeft, "chara_L_");
        refade("R", placesRight, "name_R_");
        refade("NEKO", placesCat, "neko_R");
        checkLock(line);
    }

    // An empty name means the place is free; testing for it keeps an empty speaker from matching a
    // free place. The cat can stand at its own place or, under its name, at the left.
    bool stands(std::string_view speaker) const {
        return (!right_.empty() && right_ == speaker) || (!left_.empty() && left_ == speaker) || (cat_ && speaker == kCat);
    }

    // A sound counts for its word and every other tag for its longest form. The sounds go first
    // because the players look for those words anywhere in the tag, while storyForm looks at the
    // beginning only.
    void noteUse(std::string_view tag) {
        for (const std::string_view sound : {"BGM_", "stop_bgm", "stop_se", "SE_"})
            if (contains(tag, sound)) {
                totals_.usedForms.insert(sound);
                return;
            }
        if (const TagForm* form = storyForm(tag)) totals_.usedForms.insert(form->prefix);
    }

    // Each row gets at most one message, as every finding ends the method. Without CharacterData
    // the whole check is skipped, the rules for the master included.
    void checkNames(const Line& line) const {
        if (!refs_.haveCharacters) return;
        const std::string& type = (*line.cells)[1];
        const std::string& shown = (*line.cells)[2];
        if (type == kMaster) {
            if (shown != kPlayerName) view_.problem(line.row, 2, "the master is shown under the player's name, \"＊＊＊＊＊＊\"");
            return;
        }
        if (shown == kPlayerName) {
            view_.problem(line.row, 2, "\"＊＊＊＊＊＊\" is the player's name, and only \"主人公\" speaks under it");
            return;
        }
        // These three are no characters and need no entry. They may be shown under any name but
        // the player's, which has been ruled out above.
        if (type == kUnknown || type == kPasserby || type == kImpact) return;
        if (type != kCat && !refs_.people.count(type)) {
            view_.problem(line.row, 1, inQuotes(type) + " is no one of CharacterData; a passer-by speaks as \"通行人\", a sound as \"衝撃音\"");
            return;
        }
        if (shown != type && shown != kUnknown)
            view_.problem(line.row, 2, inQuotes(type) + " is shown as " + inQuotes(shown) +
                                           ": the name plate and the log colour a speaker by the name shown, so show the speaker's own (or \"？？？\")");
    }

    void checkText(const Line& line) const {
        const auto& cells = *line.cells;
        const std::string& text = cells[3];
        for (const auto& [c, tag] : line.tags)
            if (startsWith(tag, "impWord_") && tag.size() > 8 && !contains(text, std::string_view(tag).substr(8)))
                view_.problem(line.row, c, inQuotes(tag) + ": the word is not in this line, so nothing lights up");
        if (cells[1] == kMaster)
            if (const auto problem = masterWordProblem(text, true)) view_.problem(line.row, 3, *problem);
        if (!totals_.fit) return;
        // The window's normal size holds unless the row sets another; with several size tags on
        // one row, the last one counts. The size is not carried over to the next row.
        int size = BodyField::kFontSize;
        for (const auto& [c, tag] : line.tags)
            if (startsWith(tag, "font_size_"))
                if (const auto n = itemNumber(std::string_view(tag).substr(10)); n && *n >= 1) size = *n;
        // The widest a name of six characters and a word for "I" can be.
        const std::string shown = replaced(text, kPlayerWord, "私");
        // Only "▲" was replaced for the measuring. The six marks of the player's name stay in the
        // text and take the room of a six-character name.
        if (!totals_.fit->fits(shown, size))
            view_.problem(line.row, 3, "longer than the story window shows: " + std::to_string(totals_.fit->lines()) +
                                           " lines of " + std::to_string(static_cast<int>(BodyField::kWidth)) +
                                           " px at size " + std::to_string(size) + "; the first line would scroll away while it types");
    }

    // Scripts without the stage, and MAIN8, may not use either form of the tag. For the rest only
    // "display_flag_true" has a fixed place; "display_flag_false" passes.
    void checkDisplay(const Line& line, std::size_t k, int c, std::string_view tag, bool afterStageTag) {
        if (!staged() || is("MAIN8")) {
            view_.problem(line.row, c, inQuotes(tag) + (is("MAIN8") ? ": MAIN8 begins outside, and opening the stage hides that view"
                                                                     : ": the opening's scripts show the opening pop-up, not the stage"));
            return;
        }
        if (tag != "display_flag_true") return;
        // TUTORIAL_01 begins on the opening pop-up and changes to the stage during its black fade.
        // Every other staged script opens the stage on its first row, index 0.
        const bool wanted = is("TUTORIAL_01") ? line.has("black_fade") : k == 0;
        if (!wanted || displayed_)
            view_.problem(line.row, c, std::string("\"display_flag_true\" belongs ") +
                                           (is("TUTORIAL_01") ? "on the row of TUTORIAL_01's black fade" : "on the first row") +
                                           ", once: opening again sets every figure back and hides the cat");
        if (afterStageTag)
            view_.problem(line.row, c, "\"display_flag_true\" after a figure's tag on its row: opening sets the figures back");
        // Set even when the tag stood in the wrong place, so checkEnd does not also report that
        // the stage was never opened.
        displayed_ = true;
    }

    // Two separate rules: the face must be one of the six drawn, and the row's speaker must be
    // standing when the tag is reached. One tag can break both and then gives two messages.
    void checkFace(int row, int c, std::string_view tag, std::string_view speaker) const {
        const std::string_view face = tag.substr(7);
        if (std::find(kFaces.begin(), kFaces.end(), face) == kFaces.end())
            view_.problem(row, c, inQuotes(tag) + ": the faces drawn are normal, smile, surprise, trouble, sad and angry");
        if (!stands(speaker))
            view_.problem(row, c, inQuotes(tag) + " changes the face of the row's speaker, and " + inQuotes(speaker) + " stands nowhere");
    }

    // The window takes no taps while "enabled_false" holds; only an opening dialog moves it on then.
    void checkLock(const Line& line) {
        // Runs over the tags first and judges the lock afterwards, so what counts is the state at
        // the end of the row. A row may keep the lock only if it opens one of the dialogs 1 to 4;
        // "op_pop_5" does not count.
        for (const auto& [c, tag] : line.tags) {
            if (tag == "enabled_false") {
                locked_ = true;
            } else if (tag == "enabled_true") {
                if (!locked_) view_.problem(line.row, c, "\"enabled_true\" with no \"enabled_false\" before it");
                locked_ = false;
            }
        }
        if (locked_ && !line.has("op_pop_1") && !line.has("op_pop_2") && !line.has("op_pop_3") && !line.has("op_pop_4"))
            view_.problem(line.row, 4, "the window takes no taps here and no dialog moves the story on: \"enabled_true\" first");
    }

    // Looks at what the rows left open. Each story should hand over a clear stage, so a held lock,
    // an open still, a veil or a figure on the left is reported at the last row or at the tag that
    // caused it.
    void checkEnd() const {
        const int last = lastRow();
        if (locked_) view_.problem(last, 4, "the script ends with the window taking no taps: \"enabled_true\" before \"end\"");
        if (stillOpen_) view_.problem(last, 9, "a still is shown at the end: \"still_close\" before \"end\"");
        if (veil_) view_.problem(*veil_, 8, "\"shop_in\" is never taken off: the veil outlasts the script without \"shop_out\"");
        if (outside_)
            view_.problem(outside_->first, outside_->second, "\"changehaikei_outside\" with no \"black_fade\" after it: the outside shows at some later fade");
        if (leftPlaced_ && (!leftFaded_ || *leftFaded_ < *leftPlaced_))
            view_.problem(last, 8, "the left figure still stands at the end, and the next story would show it: \"fade_out_L\" before \"end\"");
        // The pop-up scripts end here. What follows concerns figures, the stage and dishes; the
        // tests above hold for them as well.
        if (!staged()) return;
        if (!is("MAIN8") && !displayed_) view_.problem(rows_.front().row, 8, "the stage is never opened: \"display_flag_true\" on the first row");
        // Asks whether the tag occurs on any row, not whether it comes before the speaker's first
        // line.
        const auto anyTag = [&](std::string_view prefix) {
            return std::any_of(rows_.begin(), rows_.end(), [&](const Line& l) { return l.hasPrefix(prefix); });
        };
        if (speakers_.count(std::string(kMaster)) && (!anyTag("name_R_主人公") || !anyTag("chara_R_")))
            view_.problem(rows_.front().row, 8, "the master speaks but never stands: every script places \"name_R_主人公\" and \"chara_R_\" anew");
        if (speakers_.count(std::string(kCat)) && !anyTag("neko_R") && !anyTag("name_L_クロネコ"))
            view_.problem(rows_.front().row, 8, "the cat speaks but never stands: every script places \"neko_R\" anew");
        // A dish without a known cooking still is passed over, because there would be no picture
        // to ask for.
        const auto dishes = storyDishes(run_.id);
        for (const int dish : dishes) {
            const auto still = refs_.dishStill.find(dish);
            if (still != refs_.dishStill.end() && !foods_.count(still->second))
                view_.problem(rows_.front().row, 9, run_.id + " is about dish " + std::to_string(dish) + ": show it, " + inQuotes(still->second));
        }
    }

    // The dishes a story is told around: those a main story grants, those that bring a side story.
    static std::vector<int> storyDishes(std::string_view id) {
        // The number is turned back into a tag and compared with the id, so "MAIN05" gives nothing
        // although it parses as 5. MAIN5 reads index 4, "76,92", and gives 76 and 92; SUB_03 reads
        // index 2 and gives 17 alone, since its second dish is 0. Scripts of other kinds give an
        // empty list.
        std::vector<int> out;
        if (startsWith(id, "MAIN")) {
            const auto k = itemNumber(id.substr(4));
            if (k && *k >= 1 && *k <= 10 && id == mainTag(*k) && kMainDishes[static_cast<std::size_t>(*k) - 1] != kBar)
                for (const std::string& dish : split(kMainDishes[static_cast<std::size_t>(*k) - 1], ','))
                    if (const auto n = itemNumber(dish)) out.push_back(*n);
        } else if (startsWith(id, "SUB_")) {
            const auto n = itemNumber(id.substr(4));
            if (n && *n >= 1 && *n <= 21 && id == sideTag(*n)) {
                const SideConditions& side = kSideConditions[static_cast<std::size_t>(*n) - 1];
                out.push_back(side.dish1);
                if (side.dish2) out.push_back(side.dish2);
            }
        }
        return out;
    }

    // The cues the fixed scripts need where the scene and the replays expect them.
    void checkFixedCues() const {
        // Only these rules depend on the script's fixed id. They run after the walk because they
        // compare the collected pictures, dialogs and animations with the one order allowed.
        const int first = rows_.front().row;
        const int last = lastRow();
        for (const Line& line : rows_) {
            const bool firstRow = line.row == first;
            for (const auto& [c, tag] : line.tags) {
                if (tag == "op_blackfade" && !(is("OP02") && firstRow))
                    view_.problem(line.row, c, "\"op_blackfade\" belongs on OP02's first row only: elsewhere it ends a replay");
                if (tag == "op_whitefade" && !(is("OP02") && line.row == last))
                    view_.problem(line.row, c, "\"op_whitefade\" ends the opening: it belongs on OP02's last row only");
                if ((tag == "black_fade" || tag == "white_fade") && (is("OP01") || is("OP02")))
                    view_.problem(line.row, c, inQuotes(tag) + " in the opening: a replay of OP01 must reach OP02's black fade before any other fade");
                if (startsWith(tag, "op_pop_") && !is("OP02")) view_.problem(line.row, c, inQuotes(tag) + ": the creation dialogs belong to OP02");
                if (startsWith(tag, "op_anim_") && !is("TUTORIAL_01"))
                    view_.problem(line.row, c, inQuotes(tag) + ": the rebirth animations belong to TUTORIAL_01");
                if (startsWith(tag, "GET_Money_") && !(is("TUTORIAL_02") && tag == "GET_Money_100"))
                    view_.problem(line.row, c, inQuotes(tag) + ": the 100 coins of TUTORIAL_02 are \"GET_Money_100\", and no other script pays");
            }
        }
        if (is("OP01") && images_ != std::vector<std::string>{"1", "2", "3", "4", "0"})
            view_.problem(first, 7, "OP01 shows its pictures once each, in order: \"change_image_op1\" to \"4\", then \"change_image_op0\"");
        if (is("OP02")) checkCreation();
        if (is("TUTORIAL_01")) checkRebirth();
        if (is("TUTORIAL_02") &&
            std::none_of(rows_.begin(), rows_.end(), [](const Line& l) { return l.has("GET_Money_100"); }))
            view_.problem(first, 7, "TUTORIAL_02 hands over the 100 coins of the upgrade tutorial: \"GET_Money_100\"");
    }

    // Reads the dialogs collected by checkRow as pairs of row index and number. The first rule
    // stands alone; the later ones index pops_ and are reached only with exactly five dialogs in
    // order.
    void checkCreation() const {
        const int first = rows_.front().row;
        if (!rows_.front().has("op_blackfade")) view_.problem(first, 7, "OP02 opens with \"op_blackfade\": its replay and the soul's first picture need it");
        std::vector<std::string> order;
        for (const auto& [k, n] : pops_) order.push_back(n);
        if (order != std::vector<std::string>{"1", "2", "3", "4", "5"}) {
            view_.problem(first, 7, "OP02 opens the dialogs \"op_pop_1\" to \"op_pop_5\" once each, in order");
            return;
        }
        // The first four dialogs must lock the window on their own row. The fifth is not asked for
        // it.
        for (std::size_t i = 0; i < 4; ++i) {
            const Line& asking = rows_[pops_[i].first];
            if (!asking.has("enabled_false"))
                view_.problem(asking.row, 4, "a row that opens a creation dialog takes no taps: \"enabled_false\"");
        }
        // The unlocking belongs to the row directly after the fourth dialog: with "op_pop_4" at
        // index 9, index 10 must hold "enabled_true". If the dialog stands on the last row there
        // is no such row, and that is reported too.
        const std::size_t after = pops_[3].first + 1;
        if (after >= rows_.size() || !rows_[after].has("enabled_true"))
            view_.problem(rows_[pops_[3].first].row, 4, "the row after the last dialog takes taps again: \"enabled_true\" on it");
    }

    void checkRebirth() const {
        const int first = rows_.front().row;
        std::vector<std::string> order;
        for (const auto& [k, n] : anims_) order.push_back(n);
        // The comparison of the order comes first and guarantees two entries before anims_ is
        // indexed.
        if (order != std::vector<std::string>{"1", "2"} || anims_[0].first == anims_[1].first) {
            view_.problem(first, 7, "TUTORIAL_01 plays \"op_anim_1\", then \"op_anim_2\" on a later row");
            return;
        }
        std::vector<std::size_t> fades;
        for (std::size_t k = 0; k < rows_.size(); ++k)
            if (rows_[k].has("black_fade")) fades.push_back(k);
        // Exactly one fade, on a row after the second animation; on the same row it would be too
        // early.
        if (fades.size() != 1 || fades[0] <= anims_[1].first)
            view_.problem(first, 7, "TUTORIAL_01 has one \"black_fade\", after its two animations: it hides the opening pop-up");
    }

    const TableView& view_;
    const References& refs_;
    const ScriptRun& run_;
    StoryTotals& totals_;
    // The script's lines in order. The indexes kept in leftPlaced_, leftFaded_, fadedAt_, pops_
    // and anims_ refer to this vector, not to rows of the file.
    std::vector<Line> rows_;
    std::set<std::string> speakers_;
    // The names of the figures now standing; empty when the place is free or has faded out.
    std::string right_, left_;
    bool cat_ = false;
    bool displayed_ = false;
    bool locked_ = false;
    bool stillOpen_ = false;
    std::optional<int> veil_;
    // Row and cell of the last "changehaikei_outside" that no black fade has followed yet.
    std::optional<std::pair<int, int>> outside_;
    std::optional<std::size_t> leftPlaced_, leftFaded_;
    // Keyed by the argument of "fade_out_": "R", "L" or "NEKO".
    std::map<std::string, std::size_t> fadedAt_;
    // Every "food_" still shown anywhere in the script, compared at the end with the dishes the
    // story is about.
    std::set<std::string> foods_;
    std::vector<std::string> images_;
    std::vector<std::pair<std::size_t, std::string>> pops_, anims_;
};

// ---- script and talk files -------------------------------------------------------------------

struct ScriptFileSpec {
    std::string_view name;
    // Cells per row that the reader takes. Every method that indexes a row relies on rows having
    // at least this many.
    std::size_t width;
    const std::vector<std::string>* header;
    std::vector<std::string> ids;  // every id the game's callers name
    bool talk = false;
    // An empty value allows no script to run on. It cannot match by accident, because walkScripts
    // compares it only while a script is open.
    std::string_view runsThrough;  // the one script allowed to run on into the next one
};

// Only the first `width` cells have to be fillers; further cells do not matter here. The size test
// comes first, so the range passed to all_of exists.
bool isSeparator(const TableText::Row& row, std::size_t width) {
    return row.size() >= width && std::all_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(width),
                                              [](const std::string& c) { return c == kFiller; });
}

class ScriptFileCheck {
public:
    ScriptFileCheck(const DataSet& data, const ScriptFileSpec& def, const References& refs, StoryTotals& totals,
                    Problems& problems)
        : view_(data, def.name, problems), spec_(def), refs_(refs), totals_(totals) {}

    // walkScripts has to run before the last step, because it fills runs_. ScriptRules is kept
    // away from talk files: it reads cells up to 9, and a talk row needs only five.
    void run() {
        if (!view_.present()) return;
        view_.expectHeader(*spec_.header);
        checkFillers(view_, kFiller);
        checkWidths();
        walkScripts();
        checkIds();
        checkFirstRow();
        if (!spec_.talk)
            for (const ScriptRun& script : runs_) ScriptRules(view_, refs_, script, totals_).check();
    }

private:
    void checkWidths() const {
        for (std::size_t r = 0; r < view_.rowCount(); ++r)
            if (view_.row(r)->size() < spec_.width)
                view_.problem(static_cast<int>(r), -1,
                              std::to_string(view_.row(r)->size()) + " cells; the script reader cuts every row to " +
                                  std::to_string(spec_.width) + " and fails on a shorter one");
    }

    // One pass in file order, as the players read: an id opens a script, "end" closes it.
    void walkScripts() {
        // Tells between rows whether a line has a script to belong to. An "end" row clears it and
        // an id sets it.
        std::string open;  // id of the script being read, "" between scripts
        ScriptContext where;
        bool afterEnd = false;
        for (std::size_t r = 1; r < view_.rowCount(); ++r) {
            const auto& cells = *view_.row(r);
            // Reported by checkWidths already. Skipping the row here lets everything below read
            // any cell up to the width, and keeps the row out of the runs that ScriptRules reads.
            if (cells.size() < spec_.width) continue;
            const int row = static_cast<int>(r);
            const std::string& first = cells[0];
            if (first == "end") {
                if (open.empty()) view_.problem(row, 0, "an \"end\" row outside any script");
                if (spec_.talk)
                    for (std::size_t c = 1; c < spec_.width; ++c)
                        if (cells[c] != kFiller) view_.problem(row, static_cast<int>(c), "the \"end\" row of a talk holds only fillers");
                open.clear();
                afterEnd = true;
                continue;
            }
            // Has to be tested before the id, because the first cell of such a row is a filler and
            // the row would pass for a line without speaker and text.
            if (spec_.talk && isSeparator(cells, spec_.width)) {
                if (!afterEnd) view_.problem(row, -1, "a row of fillers belongs only after a talk's \"end\" row");
                // Clearing the flag means one separator per "end": a second one right after it is
                // reported.
                afterEnd = false;
                continue;
            }
            if (spec_.talk && afterEnd) view_.problem(row, -1, "a talk's \"end\" row is followed by a row of five fillers");
            afterEnd = false;
            if (first != kFiller) {
                // Reported at the row where the new script begins, since that is where the missing
                // "end" belongs. OP01 is let through in ScenarioData by its spec.
                if (!open.empty() && open != spec_.runsThrough)
                    view_.problem(row, 0, "script " + inQuotes(open) + " has no \"end\" row before " + inQuotes(first) + " begins");
                open = first;
                // The row that carries the id goes on to checkLine and is then added to this new
                // run.
                runs_.push_back({first, {}});
                where.opening = open == "OP01" || open == "OP02" || open == "TUTORIAL_01";
                where.homecoming = startsWith(open, "HOMECOME_NEW");
            } else if (open.empty()) {
                view_.problem(row, 0, "a line outside any script: no id above it since the last \"end\"");
            }
            checkLine(row, cells, where);
            // A stray line has had its cells checked but joins no run, so the rules for whole
            // scripts do not see it.
            if (!open.empty()) runs_.back().rows.push_back(r);
        }
        if (!open.empty()) view_.problem(-1, -1, "script " + inQuotes(open) + " has no \"end\" row before the end of the file");
    }

    void checkLine(int row, const TableText::Row& cells, const ScriptContext& where) const {
        if (cells[1] == kFiller) view_.problem(row, 1, "a line needs its speaker");
        if (!spec_.talk && cells[2] == kFiller) view_.problem(row, 2, "a line needs the name shown");
        if (cells[3] == kFiller) view_.problem(row, 3, "a line needs its text");
        if (spec_.talk) {
            if (cells[1] != kCat && cells[1] != kMaster)
                view_.problem(row, 1, inQuotes(cells[1]) + " has no balloon: the speaker is \"クロネコ\" or \"主人公\"");
            checkNoPlaceholder(view_, row, 3, cells[3]);
            checkTags(row, 4, cells[4], where);
            checkTalkLine(row, cells);
            // The columns judged below exist only in the ten-cell scripts.
            return;
        }
        if (contains(cells[2], kPlayerWord)) view_.problem(row, 2, "\"▲\" is replaced only in the text, not in the name shown");
        for (std::size_t c = 4; c < spec_.width; ++c) checkTags(row, static_cast<int>(c), cells[c], where);
    }

    void checkTalkLine(int row, const TableText::Row& cells) const {
        if (cells[1] == kMaster)
            if (const auto problem = masterWordProblem(cells[3], false)) view_.problem(row, 3, *problem);
        const auto lines = textLines(cells[3]);
        std::size_t chars = 0;
        // Decodes first so that characters are counted and not bytes, and the line marks are gone
        // by now. Two lines of 10 characters make 20 and pass; 12 and 9 make 21 and are reported,
        // as are three lines of any length.
        for (const std::string& line : lines) chars += rt::decodeUtf8(line).size();
        if (lines.size() > kTalkLines || chars > kTalkChars)
            view_.problem(row, 3, std::to_string(chars) + " characters on " + std::to_string(lines.size()) +
                                      " lines: a talk line stands 1.7 s, time to read " + std::to_string(kTalkChars) +
                                      " characters on " + std::to_string(kTalkLines) + " lines");
        if (cells[4] == kFiller) return;
        // The face is compared here because talkTagProblem accepts any word after "change_".
        for (const std::string& tag : split(cells[4], ','))
            if (startsWith(tag, "change_") && std::find(kFaces.begin(), kFaces.end(), std::string_view(tag).substr(7)) == kFaces.end())
                view_.problem(row, 4, inQuotes(tag) + ": the cat's faces are normal, smile, surprise, trouble, sad and angry");
    }

    // Splits a cell and sends each tag to the checker for this kind of file. The id's context
    // matters only to the story tags.
    void checkTags(int row, int c, std::string_view cell, const ScriptContext& where) const {
        if (cell == kFiller) return;
        for (const std::string& tag : split(cell, ',')) {
            const auto problem = spec_.talk ? talkTagProblem(tag) : storyTagProblem(tag, where, refs_);
            if (problem) view_.problem(row, c, *problem);
            // The log lights a word only from the text-action cell.
            if (!spec_.talk && c != 4 && startsWith(tag, "impWord_"))
                view_.problem(row, c, inQuotes(tag) + " outside the text-action cell: the log would not light the word");
        }
    }

    // The script reader starts every copy at the column of row 1 that holds the id it was asked
    // for, so an id anywhere but in column 0 there would shift every script of the file.
    void checkFirstRow() const {
        // Row 1 is the first row after the header. Columns from 1 on are compared with the ids as
        // whole cells, so a text that merely mentions an id is not reported.
        if (view_.rowCount() < 2 || view_.row(1)->size() < spec_.width) return;
        const auto& cells = *view_.row(1);
        for (std::size_t c = 1; c < spec_.width; ++c)
            if (std::find(spec_.ids.begin(), spec_.ids.end(), cells[c]) != spec_.ids.end())
                view_.problem(1, static_cast<int>(c), inQuotes(cells[c]) + " in row 1: the reader would copy every script from this column");
    }

    // The players take the first row whose first cell contains the id, so an id that is part of
    // another (MAIN1 of MAIN10) must stand above it.
    void checkIds() const {
        // For each id two rows are found: the first whose cell contains it, which is where the
        // game would start, and the first that equals it. They must be the same row. With MAIN10
        // in row 40 and MAIN1 in row 60, a search for "MAIN1" stops at 40 and is reported.
        for (const std::string& id : spec_.ids) {
            std::optional<std::size_t> firstHit;
            std::optional<std::size_t> exact;
            // Includes row 0, because the header would be found first too if its first cell
            // contained an id.
            for (std::size_t r = 0; r < view_.rowCount(); ++r) {
                const auto& cells = *view_.row(r);
                if (cells.empty()) continue;
                if (!firstHit && contains(cells[0], id)) firstHit = r;
                if (cells[0] == id) {
                    if (exact) view_.problem(static_cast<int>(r), 0, inQuotes(id) + " begins twice; this one is never played");
                    else exact = r;
                }
            }
            if (!exact) {
                view_.problem(-1, -1, "no script " + inQuotes(id) + ", which the game plays");
            } else if (firstHit != exact) {
                // An equal cell also contains the id, so whenever `exact` is set `firstHit` is set
                // as well and lies at or above it.
                view_.problem(static_cast<int>(*firstHit), 0,
                              "the game looks for " + inQuotes(id) + " and finds this row first, since " +
                                  inQuotes((*view_.row(*firstHit))[0]) + " contains it: move " + inQuotes(id) + " above it");
            }
        }
    }

    TableView view_;
    const ScriptFileSpec& spec_;
    const References& refs_;
    StoryTotals& totals_;
    // Filled by walkScripts in file order, one entry for each id row.
    std::vector<ScriptRun> runs_;
};

// The name colours: the speakers of the main script table in file order, the master and the cat
// passed over, fill the four slots, whatever story plays. The master's plate shows the player's
// name and takes no colour from its slot, so the other three go to people the stories come back to.
void checkColourSlots(const DataSet& data, const References& refs, Problems& problems) {
    const TableView view(data, "ScenarioData.txt", problems);
    if (!view.present() || !refs.haveCharacters) return;
    std::vector<std::pair<std::string, int>> slots;
    for (std::size_t r = 1; r < view.rowCount() && slots.size() < kColourSlots; ++r) {
        const auto& cells = *view.row(r);
        if (cells.size() < 2) continue;
        const std::string& name = cells[1];
        // Whole names are compared. "主人" is on the list but "主人公" is not, so the master does take
        // a slot, which is why the test at the end excuses kMaster.
        if (std::find(kUncoloured.begin(), kUncoloured.end(), name) != kUncoloured.end()) continue;
        if (std::none_of(slots.begin(), slots.end(), [&](const auto& s) { return s.first == name; }))
            slots.emplace_back(name, static_cast<int>(r));
    }
    if (slots.size() < kColourSlots)
        view.problem(-1, -1, std::to_string(slots.size()) + " speakers take the " + std::to_string(kColourSlots) +
                                 " name colours; the colours of the others stay unused");
    for (const auto& [name, row] : slots)
        if (name != kMaster && !refs.people.count(name))
            view.problem(row, 1, inQuotes(name) + " takes one of the four name colours: the first speakers of ScenarioData get them, so let a character speak first");
}

// A tag that no script uses leaves its part of the story player untried by the data.
void checkFormsUsed(const StoryTotals& totals, Problems& problems) {
    // The forms were counted over both story files, but the report names ScenarioData and no row,
    // since an absent tag has no place of its own.
    for (const TagForm& form : kStoryForms)
        if (!totals.usedForms.count(form.prefix))
            problems.add("ScenarioData.txt", -1, -1,
                         "no script uses " + inQuotes(form.prefix) + ", which the story player handles");
}

// ---- story lists -----------------------------------------------------------------------------

bool isClassTitle(std::string_view title) {
    // "１ツ星の@ただの店" has two parts that are not empty and passes. No mark, two marks or a mark at
    // either end fail, and so does the full-width form anywhere.
    const auto marks = split(title, '@');
    return marks.size() == 2 && !marks[0].empty() && !marks[1].empty() && !contains(title, "＠");
}

void checkMainList(const DataSet& data, Problems& problems) {
    const TableView view(data, "ScenarioList.txt", problems);
    if (!view.present()) return;
    view.expectHeader(kListHeader);
    // Five opening and tutorial scripts, then MAIN1 to MAIN10.
    view.expectDataRows(15);
    checkFillers(view, kBar);
    const std::array<std::string_view, 5> fixed = {"OP01", "OP02", "TUTORIAL_01", "TUTORIAL_02", "TUTORIAL_03"};
    // Stops at row 15 even when the file is longer, because the constant arrays end there; the
    // surplus is reported by the row count above.
    for (std::size_t r = 1; r < std::min<std::size_t>(view.rowCount(), 16); ++r) {
        const int row = static_cast<int>(r);
        view.expectCell(r, 0, std::to_string(r));
        view.expectCell(r, 1, r <= 5 ? std::string(fixed[r - 1]) : mainTag(row - 5));
        if (const auto* title = view.text(r, 2)) checkNoPlaceholder(view, row, 2, *title);
        if (r <= 5) {
            for (const std::size_t c : {3u, 4u, 5u, 7u}) view.expectCell(r, c, kBar);
            // Among the first five rows only the last, TUTORIAL_03, carries a synopsis; the four
            // above it hold the filler.
            if (r < 5) view.expectCell(r, 6, kBar);
            else if (const auto* synopsis = view.text(r, 6)) checkNoPlaceholder(view, row, 6, *synopsis);
            continue;
        }
        // Row 6 is MAIN1 and reads index 0, so 999; row 15 is MAIN10 and reads index 9, so 1.
        view.expectCell(r, 3, std::to_string(kMainBorders[r - 6]));
        view.expectCell(r, 4, kMainDishes[r - 6]);
        for (const std::size_t c : {5u, 6u})
            if (const auto* text = view.text(r, c)) checkNoPlaceholder(view, row, static_cast<int>(c), *text);
        if (const auto* title = view.text(r, 7)) {
            if (!isClassTitle(*title)) view.problem(row, 7, "a class title is two parts joined by one \"@\"");
            if (r == 6 && *title != kFirstClassTitle) view.expectCell(r, 7, kFirstClassTitle);
        }
    }
}

void checkSideList(const DataSet& data, Problems& problems) {
    const TableView view(data, "SubScenarioList.txt", problems);
    if (!view.present()) return;
    view.expectHeader(kSideListHeader);
    view.expectDataRows(kSideConditions.size());
    checkFillers(view, kBar);
    // The smaller of the two bounds keeps a short file from being read past its end and a long one
    // from running past kSideConditions.
    for (std::size_t r = 1; r < std::min(view.rowCount(), kSideConditions.size() + 1); ++r) {
        const int row = static_cast<int>(r);
        const SideConditions& want = kSideConditions[r - 1];
        view.expectCell(r, 0, std::to_string(r));
        view.expectCell(r, 1, sideTag(row));
        if (const auto* title = view.text(r, 2)) checkNoPlaceholder(view, row, 2, *title);
        view.expectCell(r, 3, std::to_string(want.dish1));
        view.expectCell(r, 4, want.dish2 ? std::to_string(want.dish2) : std::string(kBar));
        view.expectCell(r, 5, want.main ? std::to_string(want.main) : std::string(kBar));
    }
}

// ---- characters ------------------------------------------------------------------------------

bool isPictureTag(std::string_view tag) {
    // Digits and underscores are refused. This keeps familyOf clear: a "_2" in a script's tag can
    // only be the suffix of a drawing, not a piece of the character's own tag.
    return !tag.empty() && tag.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

// What a hint must name so that the hints stand in the order of their stories: the rank border of
// a main story, the dish that brings a side story.
std::optional<std::string> unlockWord(std::string_view story, const References& refs) {
    // MAIN3 reads index 2 and gives "600"; SUB_02 gives the name of dish 32 as CookingData has it.
    // nullopt means there is nothing to look for, as with an unknown dish or a malformed tag, and
    // the caller then leaves the hint alone.
    if (startsWith(story, "MAIN")) {
        const auto k = itemNumber(story.substr(4));
        if (k && *k >= 1 && *k <= 10) return std::to_string(kMainBorders[static_cast<std::size_t>(*k) - 1]);
    } else if (startsWith(story, "SUB_") && story.size() == 6) {
        const auto n = itemNumber(story.substr(4));
        if (n && *n >= 1 && *n <= 21) {
            const int dish = kSideConditions[static_cast<std::size_t>(*n) - 1].dish1;
            if (refs.haveDishes && static_cast<std::size_t>(dish) < refs.dishName.size() && !refs.dishName[dish].empty())
                return refs.dishName[static_cast<std::size_t>(dish)];
        }
    }
    return std::nullopt;
}

// Parsing alone would let other spellings through, so the number is written back and compared:
// "MAIN05" and "SUB_3" fail, "MAIN5" and "SUB_03" pass.
bool isStoryTag(std::string_view story) {
    if (startsWith(story, "MAIN")) {
        const auto k = itemNumber(story.substr(4));
        return k && *k >= 1 && *k <= 10 && story == mainTag(*k);
    }
    if (startsWith(story, "SUB_")) {
        const auto n = itemNumber(story.substr(4));
        return n && *n >= 1 && *n <= 21 && story == sideTag(*n);
    }
    return false;
}

void checkCharacters(const DataSet& data, const References& refs, Problems& problems) {
    const TableView view(data, "CharacterData.txt", problems);
    if (!view.present()) return;
    view.expectHeader(kCharacterHeader);
    view.expectDataRows(kCharacters);
    checkFillers(view, kFiller);
    for (std::size_t r = 1; r < std::min(view.rowCount(), kCharacters + 1); ++r) {
        const int row = static_cast<int>(r);
        view.expectCell(r, 0, std::to_string(r));
        if (const auto* tag = view.text(r, 1); tag && !isPictureTag(*tag))
            view.problem(row, 1, "a picture tag is one lower-case romanised word");
        // The cat's place in the table is fixed, and its pictures are named after this tag
        // elsewhere.
        if (r == 2) view.expectCell(r, 1, "kuroneko");
        for (const std::size_t c : {2u, 3u})
            if (const auto* text = view.text(r, c)) checkNoPlaceholder(view, row, static_cast<int>(c), *text);
        // The master has no related dishes, stories or hints, so these cells must be fillers and
        // the row is done.
        if (r == 1) {
            for (const std::size_t c : {4u, 5u, 6u}) view.expectCell(r, c, kFiller);
            continue;
        }
        // Read with cell() instead of text() because a filler is a proper answer here: the person
        // has no related dish. Stories and hints below have no such way out.
        if (const auto* dishes = view.cell(r, 4); dishes && *dishes != kFiller) {
            const auto list = split(*dishes, ',');
            if (list.size() > kDishHolders) view.problem(row, 4, "the person detail shows four related dishes at most");
            for (const std::string& dish : list) checkDish(view, refs, row, 4, dish);
        }
        // Both cells are fetched before either is tested, so a row that lacks both gets both
        // reports at once.
        const auto* stories = view.text(r, 5);
        const auto* hints = view.text(r, 6);
        if (!stories) continue;
        const auto storyList = split(*stories, ',');
        if (storyList.size() > kStoryButtons) view.problem(row, 5, "the person detail has buttons for two related stories");
        for (const std::string& story : storyList)
            if (!isStoryTag(story)) view.problem(row, 5, inQuotes(story) + " is no story tag (\"MAIN\" 1-10 or \"SUB_\" 01-21)");
        if (!hints) continue;
        checkNoPlaceholder(view, row, 6, *hints);
        // Cut by hand because split takes a single character. "a##b" gives "a" and "b"; a text
        // without the mark gives one hint, the whole text, and the loop ends there.
        std::vector<std::string> hintList;
        std::string_view rest = *hints;
        for (std::size_t at = rest.find("##");; at = rest.find("##")) {
            hintList.emplace_back(rest.substr(0, at));
            if (at == std::string_view::npos) break;
            rest.remove_prefix(at + 2);
        }
        // The pairing below goes by position and indexes storyList with the hint's number, so
        // unequal counts must stop here.
        if (hintList.size() != storyList.size()) {
            view.problem(row, 6, std::to_string(hintList.size()) + " hints for " + std::to_string(storyList.size()) +
                                     " related stories; one per story, in their order, joined by \"##\"");
            continue;
        }
        for (std::size_t i = 0; i < hintList.size(); ++i) {
            if (hintList[i].empty()) view.problem(row, 6, "hint " + std::to_string(i + 1) + " is empty");
            const auto word = unlockWord(storyList[i], refs);
            if (word && !contains(hintList[i], *word))
                view.problem(row, 6, "hint " + std::to_string(i + 1) + " should tell how " + storyList[i] +
                                         " unlocks (" + inQuotes(*word) + "): the hints follow the order of the stories");
        }
    }
}

// ---- pictures --------------------------------------------------------------------------------

// The standing pictures the stage builds from a script, followed row by row as the stage does.
class StagePictures {
public:
    StagePictures(PictureManifest& pictures, std::string source) : pictures_(pictures), source_(std::move(source)) {}

    // Has to be called before the tags of a row are handed over, because a face change applies to
    // whoever speaks on that row.
    void speaker(std::string_view type) { speaker_ = type; }

    // Follows the same tags as ScriptRules but reports nothing; it only works out which file names
    // the stage would ask for. Tags that show no picture, sounds among them, match no branch. The
    // name tag has to come before the figure's tag, since the name decides which pictures belong
    // to the master.
    void tag(std::string_view tag) {
        if (startsWith(tag, "name_R_")) right_ = tag.substr(7);
        else if (startsWith(tag, "name_L_")) left_ = tag.substr(7);
        else if (tag == "neko_R") { cat_ = true; add("kuroneko_normal"); }
        else if (tag == "neko_R_False") cat_ = false;
        else if (startsWith(tag, "chara_R_")) {
            rightType_ = tag.substr(8);
            // Only a figure named as the master has its pictures in two versions, ending in "_1"
            // and "_2"; both are needed because the player picks one.
            if (right_ == kMaster) { add(rightType_ + "_normal_1"); add(rightType_ + "_normal_2"); }
            else add(rightType_ + "_normal");
        } else if (startsWith(tag, "chara_L_")) {
            const std::string arg(tag.substr(8));
            // The left side has three cases. The cat uses "kuroneko_normal". "abc_2" is itself the
            // picture's name, and the family "abc" is kept for later faces. A plain "abc" starts
            // with "abc_1". A following "change_smile" gives "abc_smile" in the last two cases.
            if (arg == "kuroneko") { leftType_ = arg; add("kuroneko_normal"); }
            else if (familyOf(arg) != arg) { leftType_ = familyOf(arg); add(arg); }
            else { leftType_ = arg; add(arg + "_1"); }
        } else if (startsWith(tag, "change_") && !startsWith(tag, "change_image_op")) {
            const std::string face(tag.substr(7));
            if (!right_.empty() && right_ == speaker_ && !rightType_.empty()) {
                // Only the master's pictures come in both genders.
                if (right_ == kMaster) {
                    add(rightType_ + "_" + face + "_1");
                    add(rightType_ + "_" + face + "_2");
                } else {
                    add(rightType_ + "_" + face);
                }
            }
            // Right, cat and left are tested independently, because the speaker can match more
            // than one place and each figure then needs its picture.
            if (cat_ && speaker_ == kCat) add("kuroneko_" + face);
            if (!left_.empty() && left_ == speaker_ && !leftType_.empty()) add(leftType_ + "_" + face);
        } else if (startsWith(tag, "food_")) add(std::string(tag));
        else if (startsWith(tag, "still_") && tag != "still_close") add(std::string(tag.substr(6)));
    }

private:
    void add(std::string name) { pictures_.add(std::move(name), source_); }

    PictureManifest& pictures_;
    std::string source_;
    std::string speaker_, right_, left_, rightType_, leftType_;
    bool cat_ = false;
};

// Reads the rows directly instead of using TableView, so faults in the file stay silent here;
// checkStoryFiles reports them.
void collectScriptPictures(const DataSet& data, std::string_view name, PictureManifest& pictures) {
    const DataFile* file = data.find(name);
    if (!file) return;
    std::optional<StagePictures> stage;
    for (std::size_t r = 1; r < file->rows.size(); ++r) {
        const auto& cells = file->rows[r];
        if (cells.size() < 10) continue;
        // A new id starts with an empty stage, so figures of the script before it cannot lend
        // their names to this one. Rows above the first id have no stage and are passed over.
        if (cells[0] != kFiller && cells[0] != "end") stage.emplace(pictures, std::string(name) + " " + cells[0]);
        if (!stage || cells[0] == "end") continue;
        stage->speaker(cells[1]);
        // The sound cells are included but add nothing. The other cells come in the same order as
        // in rowTags: text action, event, standing pictures, still.
        for (std::size_t c = 4; c < 10; ++c)
            if (cells[c] != kFiller)
                for (const std::string& tag : split(cells[c], ',')) stage->tag(tag);
    }
}

}  // namespace

void checkStoryFiles(const DataSet& data, Problems& problems) {
    // Lives until the call below returns, which is long enough: the checks keep only a pointer to
    // it while they run.
    BodyFit fit;
    checkStoryFiles(data, problems, fit);
}

void checkStoryFiles(const DataSet& data, Problems& problems, BodyFit& fit) {
    // Read first and once, because the characters, the scripts and the colour slots all look
    // things up in it.
    const References refs = readReferences(data);
    checkMainList(data, problems);
    checkSideList(data, problems);
    checkCharacters(data, refs, problems);
    const std::vector<ScriptFileSpec> scripts = {
        {"ScenarioData.txt", 10, &kScriptHeader, mainScriptIds(), false, "OP01"},
        {"SubScenarioData.txt", 10, &kScriptHeader, sideScriptIds(), false, ""},
        {"CharacterTalkData.txt", 5, &kTalkHeader, talkIds(), true, ""},
    };
    // One object for all three files, so a tag used only in the side stories still counts as used.
    StoryTotals totals{&fit, {}};
    for (const ScriptFileSpec& def : scripts) ScriptFileCheck(data, def, refs, totals, problems).run();
    checkColourSlots(data, refs, problems);
    // With one of the two story files missing, the tags used only there would be reported as
    // unused, so the count is judged only when both were read.
    if (data.find("ScenarioData.txt") && data.find("SubScenarioData.txt")) checkFormsUsed(totals, problems);
}

void collectStoryPictures(const DataSet& data, PictureManifest& pictures) {
    if (const DataFile* file = data.find("CharacterData.txt")) {
        for (std::size_t r = 1; r < file->rows.size(); ++r) {
            const auto& cells = file->rows[r];
            if (cells.size() < 2 || isFiller(cells[1])) continue;
            const std::string source = "CharacterData.txt row " + std::to_string(r);
            // The master's pictures are listed under a fixed name in both versions and do not
            // depend on the tag cell, which only has to be filled.
            if (r == 1) {
                pictures.add("suzinkou_normal_1", source);
                pictures.add("suzinkou_normal_2", source);
            } else if (cells[1] == "kuroneko") {
                pictures.add("kuroneko_normal", source);
            } else {
                // The first drawing of a character, the same "_1" name that StagePictures uses for
                // a plain "chara_L_" tag.
                pictures.add(cells[1] + "_1", source);
            }
        }
    }
    collectScriptPictures(data, "ScenarioData.txt", pictures);
    collectScriptPictures(data, "SubScenarioData.txt", pictures);
    if (const DataFile* file = data.find("CharacterTalkData.txt")) {
        for (std::size_t r = 1; r < file->rows.size(); ++r) {
            const auto& cells = file->rows[r];
            if (cells.size() < 5 || cells[4] == kFiller) continue;
            const std::string source = "CharacterTalkData.txt row " + std::to_string(r);
            for (const std::string& tag : split(cells[4], ',')) {
                // Of the numbered animations only this one adds a picture to the list; the others
                // are passed over.
                if (tag == "ANIM_12") pictures.add("kuroneko_normal", source);
                // In the talks the only face that changes is the cat's, so "change_smile" gives
                // "kuroneko_smile" whoever speaks on the row.
                if (startsWith(tag, "change_")) pictures.add("kuroneko_" + tag.substr(7), source);
            }
        }
    }
}

}  // namespace datacheck
