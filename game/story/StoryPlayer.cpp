/*
 * Plays a story script row by row: it loads the rows, runs each row's tags, and hands its name and
 * text to the log and the conversation window. load sets scenarioIdx_ to the first row, storyStart
 * presents it, and moveOn steps to the next until the "end" row or the end of the data. The scene
 * calls one of the step methods per frame, and these decide from taps, skip, auto mode or the
 * opening pop-up when to move on. A tag that starts a fade raises conversationDelayFlg, which
 * holds the line back until a later step.
 */
#include "game/story/StoryPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/opening/OpeningPop.h"
#include "game/story/LogPop.h"
#include "game/story/ConversationWindow.h"
#include "game/story/ScriptTag.h"
#include "game/story/StoryHost.h"
#include "game/story/TalkStandingCharaPop.h"
#include "game/util/Str.h"

namespace game {
namespace {

constexpr std::string_view kName = "StoryPlayer";
constexpr std::string_view kEnd = "end";
// The state whose fades an opening black fade may not start in the replay.
constexpr std::int32_t kStatMain = 1;

// A stage number of the opening from a tag's number and its offset, kept in the int range.
std::int32_t openingStage(std::int32_t n, std::int32_t offset) {
    // Added in 64 bits, so a huge number in a tag is clamped instead of overflowing: 3 with offset
    // 2 gives 5, while the largest int stays the largest int.
    const std::int64_t stage = static_cast<std::int64_t>(n) + offset;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stage, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The pieces of a tag cell between its commas, as they stand.
std::vector<std::string> splitCell(std::string_view cell) {
    // Gives at least one piece: an empty cell yields one empty string, and "a,,b" yields "a", ""
    // and "b". Spaces are kept.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = cell.find(',', from);
        out.emplace_back(cell.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return out;
        from = comma + 1;
    }
}

// A borrowed pointer, null while there is no Main or no sound master; callers test it.
SoundMaster* sound() {
    Main* m = Main::getInstance();
    return m ? m->soundMaster.get() : nullptr;
}

} // namespace

StoryPlayer::StoryPlayer(StoryHost& host) : StoryPlayer(host, Rules{}) {}

// The host is kept by reference and must outlive the player.
StoryPlayer::StoryPlayer(StoryHost& host, Rules rules) : host_(host), rules_(rules) {}

// --- loading ---------------------------------------------------------------------------------

bool StoryPlayer::changescenarioData(std::string_view id) { return load(id, false); }

bool StoryPlayer::changescenarioDataSub(std::string_view id) { return load(id, true); }

// Reloads only for a new id, but findStart runs every time, so loading the same id again rewinds
// it to its first row. `sub` only picks the table to ask.
bool StoryPlayer::load(std::string_view id, bool sub) {
    Main* m = Main::getInstance();
    Tables* tables = m ? m->dataTable.get() : nullptr;
    if (!tables) {
        Log::logError(kName, "load() @ no data tables");
        return false;
    }
    // The loaded id is tested before the table is asked: the side story is looked for every
    // tick of the time-up, and the table hands out a fresh copy of the whole file each time.
    if (id != stageScenarioTag_) {
        Rows rows = sub ? tables->getSubScenarioByTag(id) : tables->getStageScenarioByTag(id);
        stageScenarioTag_ = std::string(id);
        tables->setCharNameOrders(id);
        stageScenarios_.clear();
        stageScenarios_.reserve(rows.size() + 1);
        // Each row gets one extra empty cell and the list one extra empty row. scenarioLengthY_
        // counts the rows without that last one; the elements were moved out, but the size of
        // `rows` is unchanged.
        for (auto& r : rows) {
            r.emplace_back();
            stageScenarios_.push_back(std::move(r));
            r.clear();
        }
        stageScenarios_.emplace_back();
        scenarioLengthY_ = static_cast<std::int32_t>(rows.size());
    }
    return findStart(id);
}

// The start is the first row whose first cell contains the id anywhere. An end still pending from
// the script before is dropped.
bool StoryPlayer::findStart(std::string_view id) {
    endPending_ = false;
    for (std::int32_t i = 0; i < scenarioLengthY_; ++i) {
        const auto& r = stageScenarios_[static_cast<std::size_t>(i)];
        if (!r.empty() && r.front().find(id) != std::string::npos) {
            scenarioIdx_ = i;
            return true;
        }
    }
    // Never the rows of another script: the copy is emptied, and stays empty for this id.
    logOnce("no row holds the script \"" + std::string(id) + "\"");
    // With a length of 0, row() returns null for every index, so a storyStart after a failed load
    // sets endPending_ and the script ends in the next step.
    stageScenarios_.assign(1, {});
    scenarioLengthY_ = 0;
    scenarioIdx_ = 0;
    return false;
}

// The pointer leads into stageScenarios_ and is invalid once another script is loaded. The bound
// is scenarioLengthY_, so the extra empty row is never handed out.
const std::vector<std::string>* StoryPlayer::row(std::int32_t index) const {
    if (index < 0 || index >= scenarioLengthY_) return nullptr;
    return &stageScenarios_[static_cast<std::size_t>(index)];
}

// Rows may be short: a column past the end reads as "". A negative column becomes a huge index and
// reads the same.
std::string StoryPlayer::cell(const std::vector<std::string>& r, std::int32_t column) const {
    const auto c = static_cast<std::size_t>(column);
    return c < r.size() ? r[c] : std::string();
}

void StoryPlayer::logOnce(const std::string& what) {
    // insert reports true only for a text not seen before, so a problem met on every tick is
    // logged once.
    if (logged_.insert(what).second) Log::logError(kName, what);
}

// --- presenting ------------------------------------------------------------------------------

std::string StoryPlayer::replacePlaceholders(std::string_view text, std::string_view name,
                                             std::string_view firstPerson) {
    // A single pass from left to right: inserted names are not scanned again, so a player name
    // that itself contains a mark stays as typed.
    const std::string_view nameMark = Tables::NAME_CHARACTOR_ZENKAKU;
    const std::string_view personMark = Tables::PERSON_CHARACTOR_ZENKAKU;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        // substr shortens itself near the end of the text, so the comparison simply fails there
        // instead of reading past it.
        if (rest.substr(0, nameMark.size()) == nameMark) {
            out += name;
            i += nameMark.size();
        } else if (rest.substr(0, personMark.size()) == personMark) {
            out += firstPerson;
            i += personMark.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

void StoryPlayer::storyStart() {
    if (parts_.window) parts_.window->writeStart();
    conversationNext();
}

// Presents the row at scenarioIdx_ without moving the index; moveOn has already stepped it. The
// order is fixed: reset the window, run the tags, add to the log, then set the text.
void StoryPlayer::conversationNext() {
    const auto* r = row(scenarioIdx_);
    if (!r) {
        // An empty script: its state ends it when it next steps.
        endPending_ = true;
        return;
    }
    const Main* m = Main::getInstance();
    const SaveDataManager* save = m ? m->saveDataManager.get() : nullptr;
    const std::string player = save ? save->playerName() : std::string();
    const std::string word = save ? save->firstPerson() : std::string();
    ConversationWindow* window = parts_.window.get();

    // Reset before the tags run, since they reach the window through tagSet and their settings are
    // meant for this row.
    if (window) window->resetWriteConfig();
    const std::string speaker = cell(*r, SCENARIO_CHARACTOR_TYPE);
    const std::string name = Tables::xReplace(cell(*r, SCENARIO_CHARACTOR_NAME), Tables::NAME_CHARACTOR_ZENKAKU, player);
    const std::string text = replacePlaceholders(cell(*r, SCENARIO_TEXT), player, word);
    // The cells are copied first: a tag may load another script into this copy.
    const std::string cells[] = {cell(*r, SCENARIO_BGMTAG),   cell(*r, SCENARIO_SETAG),
                                 cell(*r, SCENARIO_TEXTTAG),  cell(*r, SCENARIO_EVENTTAG),
                                 cell(*r, SCENARIO_CHARATAG), cell(*r, SCENARIO_STILLTAG)};
    for (const std::string& c : cells) scenarioEventSort(c, speaker);
    // Index 2 is the text tag cell, so the order of the array above matters here. From the tags
    // on, `r` may point into replaced rows and is not read again.
    if (parts_.log) parts_.log->pushLogTxt(name, text, cells[2]);
    if (window) {
        window->writeSet(name, text);
        // A fade tag in this row has raised the flag by now: the text is set but the window stays
        // closed, and startHeldLine starts it in a later step.
        if (conversationDelayFlg == 0) window->writeStart();
        else window->closeWindow();
    }
}

// Offers each tag to the window, the characters and checkScenarioTag in turn. For "A,B" the
// characters receive A, B and then an empty tag, all with the same speaker.
void StoryPlayer::scenarioEventSort(std::string_view cell, std::string_view speakerType) {
    if (cell != "|") {
        for (const std::string& tag : splitCell(cell)) {
            if (parts_.window) parts_.window->tagSet(tag);
            if (parts_.charaPop) parts_.charaPop->tagSet(speakerType, tag);
            checkScenarioTag(tag);
        }
    }
    // The speaker is recorded even for a cell without tags.
    if (parts_.charaPop) parts_.charaPop->tagSet(speakerType, "");
}

// A prefix may stand anywhere in the tag, and the first branch that matches wins, so the order of
// the branches counts where one prefix could contain another. A tag that no branch knows is
// ignored here.
void StoryPlayer::checkScenarioTag(std::string_view tag) {
    using T = ScriptTag;
    SoundMaster* sm = sound();
    const std::string name(tag);
    if (T::has(tag, "BGM_")) {
        if (sm) sm->playFadeBGM(name, 1000);
    } else if (T::has(tag, "stop_bgm")) {
        if (sm) sm->stopFadeBGM(1000);
    } else if (T::has(tag, "stop_se")) {
        if (sm) sm->stopSEAll();
    } else if (T::has(tag, Tables::TAG_SE)) {
        // Sound effects are left out during skip.
        if (sm && !(parts_.window && parts_.window->isSkip())) sm->playSE(name);
    } else if (T::has(tag, "log_separator")) {
        if (rules_.logSeparator && parts_.log) parts_.log->changeScenario();
    } else if (T::has(tag, "GET_Money_")) {
        // Always 100, whatever number follows.
        Main* m = Main::getInstance();
        if (rules_.grantsMoney && m && m->dataTable) m->dataTable->setMoney(100);
    } else if (T::has(tag, "moneyTutorial")) {
        // consumed without effect
    } else if (T::has(tag, "changehaikei_outside")) {
        talkshophaikeiFlg = 1;
    } else if (T::has(tag, Tables::TAG_OP_IMAGE_CHANGE) || T::has(tag, Tables::TAG_OP_POP) || T::has(tag, Tables::TAG_OP_ANIM)) {
        OpeningPop* op = host_.storyOpeningPop();
        if (!op) {
            logOnce("\"" + std::string(tag) + "\" with no opening pop-up: ignored");
        } else if (T::has(tag, Tables::TAG_OP_IMAGE_CHANGE)) {
            op->ChangeImageNo(T::number(tag, Tables::TAG_OP_IMAGE_CHANGE));
        } else if (T::has(tag, Tables::TAG_OP_POP)) {
            // The two kinds of tag share one stage scale with different offsets: number 3 gives
            // stage 5 here and stage 13 for the animation tag below.
            op->advanceOpeningStat(openingStage(T::number(tag, Tables::TAG_OP_POP), 2));
        } else {
            op->advanceOpeningStat(openingStage(T::number(tag, Tables::TAG_OP_ANIM), 10));
        }
    } else if (T::has(tag, Tables::TAG_BLACK_FADE_CHANGE)) {
        // The flag is read after all cells of the row have run, so the line is held back wherever
        // the fade tag stands in them.
        conversationDelayFlg = 1;
        host_.startStatBlackFade();
    } else if (T::has(tag, Tables::TAG_OP_BLACK_FADE_CHANGE)) {
        // Leaves before the flag is raised: with no fade started, this tag does not hold the line.
        if (!rules_.opBlackFadeAtHome && host_.storyOldSceneStat() == kStatMain) return;
        conversationDelayFlg = 1;
        host_.startOpStatBlackFade();
    } else if (T::has(tag, Tables::TAG_WHITE_FADE_CHANGE)) {
        conversationDelayFlg = 1;
        host_.startStatWhiteFade();
    } else if (T::has(tag, Tables::TAG_OP_WHITE_FADE_CHANGE)) {
        conversationDelayFlg = 1;
        host_.startOpStatWhiteFade();
    }
}

// Steps to the next row and either ends the script or presents that row. Data that runs out
// without an "end" row is logged and ends like a normal script, so the scene is not left waiting.
void StoryPlayer::moveOn(bool opening) {
    ++scenarioIdx_;
    const auto* r = row(scenarioIdx_);
    if (!r) {
        logOnce("the script \"" + stageScenarioTag_ + "\" has no \"end\" row");
        conversationEnd();
        return;
    }
    if (cell(*r, SCENARIO_TAG) == kEnd) {
        conversationEnd();
        return;
    }
    const ConversationWindow* window = parts_.window.get();
    // The button sound answers a tap. It is left out when skip or auto moves the story, and when
    // the opening pop-up asked for the next line; dialogAdvance clears that request only after
    // this call, so it can still be read here.
    bool quiet = window && (window->isSkip() || window->isAuto());
    if (opening) {
        const OpeningPop* op = host_.storyOpeningPop();
        quiet = quiet || (op && op->isTalkNext() != 0);
    }
    if (!quiet) {
        if (SoundMaster* sm = sound()) sm->playSE("SE_BUTTON");
    }
    conversationNext();
}

void StoryPlayer::conversationContinuationCheck() { moveOn(false); }

void StoryPlayer::conversationContinuationCheckOpening() { moveOn(true); }

void StoryPlayer::conversationEnd() {
    endPending_ = false;
    if (parts_.window) {
        parts_.window->closeWindow();
    }
    if (parts_.charaPop) parts_.charaPop->popClose();
    // Skip ends with every script; auto carries on into the next.
    if (parts_.window && parts_.window->isSkip()) parts_.window->changeSkipFlg();
    // The host comes last because it relies on the window being closed, the characters leaving and
    // skip being off, and it may go straight on to something else.
    host_.storyEnded();
}

// --- per frame -------------------------------------------------------------------------------

bool StoryPlayer::takeEndPending() {
    // True means the script has just ended and the caller must do nothing more in this step.
    if (!endPending_) return false;
    conversationEnd();
    return true;
}

void StoryPlayer::startHeldLine() {
    // Called before the window's play_loop in each step, so a line held by a fade starts in the
    // first step the scene makes after it was presented.
    if (conversationDelayFlg == 0) return;
    if (parts_.window) parts_.window->writeStart();
    conversationDelayFlg = 0;
}

// The caller must have tested the window for null. False means the step was used up, by writing a
// line out or by a lost tap, and the opening pop-up's request must wait; true lets the caller go
// on to it.
bool StoryPlayer::advanceRules(bool allowSkipAndAuto) {
    ConversationWindow& window = *parts_.window;
    if (allowSkipAndAuto && window.isSkip()) {
        // A tap in the very frame of the press that switched skip on is dropped.
        window.tapFlg = 0;
        // Skip takes two steps per line: one writes the rest of it out, the next moves on.
        if (window.isWriteStart()) {
            window.textAllWrite();
            return false;
        }
        conversationContinuationCheck();
    }
    if (allowSkipAndAuto && window.isAuto()) {
        window.tapFlg = 0;
        if (!window.isWriteStart()) {
            // The wait counts only while nothing is being written. At 24 fps, 24 steps bring the
            // count from 0 to 24 and the 25th moves on. While the window reports a delay, the full
            // count stays and is tested again in each step.
            std::int32_t& count = host_.storyDelayCnt();
            const Main* m = Main::getInstance();
            const std::int32_t fps = m ? m->fps : 24;
            if (count >= fps) {
                if (!window.isDelay()) {
                    window.autoReceipt();
                    conversationContinuationCheck();
                    count = 0;
                }
            } else {
                ++count;
            }
        }
        return true;
    }
    if (window.tapFlg != 0) {
        window.tapFlg = 0;
        // A tap while the line waits to start is lost.
        if (window.isDelay()) return false;
        // The first tap on a line still being written completes it; a tap on a finished line moves
        // on.
        window.tapReceipt();
        if (window.isWriteStart()) {
            window.textAllWrite();
            return false;
        }
        conversationContinuationCheck();
    }
    return true;
}

void StoryPlayer::dialogAdvance() {
    OpeningPop* op = host_.storyOpeningPop();
    // While the window is delayed the request is not cleared, so it is tried again in the next
    // step.
    if (!op || op->isTalkNext() == 0 || !parts_.window || parts_.window->isDelay()) return;
    parts_.window->tapReceipt();
    conversationContinuationCheckOpening();
    // Cleared after moving on, because moveOn reads the request to keep the button sound quiet.
    op->setTalkNext(0);
}

// A pending end comes first, then the held line, then the window's own step, and only then the
// rules, which read the state the window has just reached. Without a window nothing happens, and a
// pending end stays pending.
void StoryPlayer::storyStep() {
    if (!parts_.window || takeEndPending()) return;
    startHeldLine();
    parts_.window->play_loop();
    advanceRules(true);
}

void StoryPlayer::openingStep() {
    if (!parts_.window || takeEndPending()) return;
    startHeldLine();
    parts_.window->play_loop();
    // The opening passes false, so skip and auto do not move it; taps and the pop-up's requests
    // do.
    if (!advanceRules(false)) return;
    dialogAdvance();
}

void StoryPlayer::episodeStep() {
    if (!parts_.window || takeEndPending()) return;
    startHeldLine();
    parts_.window->play_loop();
    if (!advanceRules(true)) return;
    // With auto on, the pop-up's request is left standing and does not move the script from here.
    if (!parts_.window->isAuto()) dialogAdvance();
}

// --- saves -----------------------------------------------------------------------------------

void StoryPlayer::saveStoryEnd() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    // Number 0 means no main story to record. The dish list is looked up five past the story's
    // number, so story 3 reads entry 8.
    if (pro.scenarioNo != 0) {
        save.setMainScenarioEndFlg(pro.scenarioNo);
        const std::string dishes = m->dataTable ? m->dataTable->getStageUnlook_2(pro.scenarioNo + 5) : std::string();
        for (const std::string& entry : Str::splitAndTrim(dishes)) {
            const double dish = Value(entry).toNumber();
            // Tested before the cast, since converting a double outside the int range is
            // undefined. "3" passes; "2.5", "0" and text that is no number are skipped, and the
            // rest of the list still counts.
            if (std::isnan(dish) || dish != std::trunc(dish) || dish < 1 || dish > Pro::COOKING_MAX) continue;
            const auto no = static_cast<std::int32_t>(dish);
            save.SetcookingCnt(no, 1);
            // Hunt and upgrade saves reload every list from the store: the grant is stored now.
            save.saveCookingCnt(no);
        }
    }
    // Independent of the main story above: one call can record both, either or neither.
    if (pro.subScenarioNo != 0) save.setSubScenario(pro.subScenarioNo);
}

} // namespace game
