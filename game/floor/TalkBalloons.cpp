/*
 * Plays rows of the talk table as timed speech lines for the cat and the master. A set function
 * draws a talk id, loads its rows into the copy for that kind and raises a load flag; the matching
 * loop function, meant to run once per frame, then shows the lines and returns false when it is
 * done. Cat talks share one load flag, end flag and frame counter, so one runs at a time, while
 * the master's talk has its own set. tapAnimFlg_ and nekoTalkFlg_ refer to the owner's variables,
 * which must outlive this object.
 */
#include "game/floor/TalkBalloons.h"

#include <cmath>
#include <utility>

#include "game/data/DataTable.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/floor/NekoAnimAll.h"
#include "game/shell/Main.h"
#include "game/sound/SoundMaster.h"
#include "game/shell/Log.h"
#include "game/util/McUtil.h"
#include "game/util/Random.h"
#include "game/util/Str.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextStyle.h"

namespace game {
namespace {

constexpr std::string_view kCat = "クロネコ";
constexpr std::string_view kMaster = "主人公";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kFiller = "│";
constexpr std::string_view kTagFiller = "|";
constexpr double kLetterSpacing = -2;

std::string numbered(std::string_view id, std::int32_t min, std::int32_t max) {
    return std::string(id) + std::to_string(Random::range(min, max));
}

// Gives null when the balloon, its holder or the field is missing, and the users of the result
// test for that. The spacing goes into the default style here, before a line's text is set.
std::shared_ptr<rt::TextField> textIn(const std::shared_ptr<rt::Clip>& balloon, std::string_view holder,
                                      std::string_view field) {
    if (!balloon) return nullptr;
    const auto inner = balloon->child<rt::Clip>(holder);
    auto text = inner ? inner->child<rt::TextField>(field) : nullptr;
    if (text) {
        rt::TextStyle style = text->defaultStyle();
        style.letterSpacing = kLetterSpacing;
        text->setDefaultStyle(style);
    }
    return text;
}

// The balloon is parked on the rest frame whether shown or hidden; showRow opens it later by
// playing from OPEN_LABEL.
void atRest(const std::shared_ptr<rt::Clip>& balloon, bool visible) {
    if (!balloon) return;
    balloon->setVisible(visible);
    balloon->stopAt(TalkBalloons::REST_FRAME);
}

} // namespace

TalkBalloons::TalkBalloons(std::shared_ptr<NekoAnimAll> cat, std::shared_ptr<rt::Clip> masterBalloon,
                           std::int32_t& tapAnimFlg, std::int32_t& nekoTalkFlg)
    : cat_(std::move(cat)), masterBalloon_(std::move(masterBalloon)), tapAnimFlg_(tapAnimFlg),
      nekoTalkFlg_(nekoTalkFlg) {
    if (cat_) catBalloon_ = cat_->talkBalloon();
    text_neko = textIn(catBalloon_, "mc_nekoTalkUI", "text_neko");
    text_player = textIn(masterBalloon_, "mc_playerTalkUI", "text_player");
    if (!catBalloon_ || !text_neko) logOnce("no cat balloon with its text; the cat's lines show nothing");
    if (!masterBalloon_ || !text_player) logOnce("no master balloon with its text; the master's lines show nothing");
    if (catBalloon_) catBalloon_->setVisible(false);
    if (masterBalloon_) masterBalloon_->setVisible(false);
    // It opens over the counter's seats: presses go through it to the guests there.
    Tutility::toEnabled(masterBalloon_, false);
}

std::string TalkBalloons::drawTalkId(Kind kind, std::int32_t chapters, bool thanksDay, std::int32_t newDishes) {
    // Low spirits win over the thanks day: at that chapter count a Day talk is NEXTDAY_DOWN even
    // when thanksDay is true.
    const bool low = chapters == LOW_SPIRITS_CHAPTER;
    switch (kind) {
    case Kind::Depart: return low ? numbered("DEPART_DOWN", 1, 2) : numbered("DEPART", 1, 5);
    case Kind::Home: return newDishes == 0 ? std::string("HOMECOME") : numbered("HOMECOME_NEW", 1, 4);
    case Kind::Day:
        if (low) return numbered("NEXTDAY_DOWN", 1, 2);
        return thanksDay ? numbered("THANKSDAY", 1, 3) : numbered("NEXTDAY", 1, 5);
    case Kind::Talk: return "TALK1";
    case Kind::Tap:
        if (low) return numbered("N_DOWN", 1, 10);
        return numbered("TAP", 1, chapters >= 5 ? 23 : 20);
    case Kind::Houti: return low ? std::string("NEMUIDOWN") : numbered("NEMUI", 1, 3);
    case Kind::Player:
        // From eight chapters on the wider S_RANDOM range applies, and this is tested before low,
        // unlike in the other cases.
        if (chapters >= 8) return numbered("S_RANDOM", 1, 23);
        return low ? numbered("S_DOWN", 1, 6) : numbered("S_RANDOM", 1, 20);
    case Kind::None: break;
    }
    return {};
}

TalkBalloons::Copy& TalkBalloons::copy(Kind kind) { return copies_[static_cast<std::size_t>(kind)]; }
const TalkBalloons::Copy& TalkBalloons::copy(Kind kind) const { return copies_[static_cast<std::size_t>(kind)]; }

// Counts the finished stories rather than finding the highest: with 1, 2 and 4 set the result is
// 3. Without save data it is 0.
std::int32_t TalkBalloons::chapterCount() const {
    const Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return 0;
    std::int32_t n = 0;
    for (std::int32_t story = 1; story <= 10; ++story) n += m->saveDataManager->isMainScenario(story) != 0 ? 1 : 0;
    return n;
}

bool TalkBalloons::thanksDay() const {
    const Main* m = Main::getInstance();
    // The day is recognised by the bonus factor itself, so a change to that factor has to be made
    // here too.
    return m && m->pro && m->pro->kansyaBonus == 1.2;
}

double TalkBalloons::lineFrames() const {
    const Main* m = Main::getInstance();
    // Converts the delay to frames with the current frame rate, or 24 without a Main; a delay of 3
    // at 24 would give 72.
    return (m ? m->fps : 24) * TALK_DELAY;
}

void TalkBalloons::logOnce(const std::string& what) {
    // insert reports true just for a new text, so a problem met again on later frames is logged a
    // single time.
    if (logged_.insert(what).second) Log::logError("TalkBalloons", what);
}

// loadId picks the rows to fetch and is remembered, so asking again with the same one reuses them;
// searchId then finds the talk's first row. The homecoming loads the group HOMECOME_NEW and
// searches for, say, HOMECOME_NEW3. The first row whose id contains searchId wins, so row order
// decides where one id is part of another, as TAP1 is of TAP10.
bool TalkBalloons::load(Kind kind, std::string_view loadId, std::string_view searchId) {
    Copy& c = copy(kind);
    if (c.tag != loadId) {
        Main* m = Main::getInstance();
        c.rows = m && m->dataTable ? m->dataTable->getTalkByTag(loadId) : Tables::Rows{};
        c.tag = std::string(loadId);
    }
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        if (!c.rows[r].empty() && c.rows[r][0].find(searchId) != std::string::npos) {
            c.idx = c.first = r;
            return true;
        }
    }
    logOnce("no talk \"" + std::string(searchId) + "\" in the talk table; it ends at once");
    // Both indexes point past the rows, which makes endsTalk report the end at once and without a
    // second message.
    c.idx = c.first = c.rows.size();
    return false;
}

// A talk is its id row followed by rows with the filler in the id cell. With the ids TAP3, │, end,
// two lines are shown and the third row ends the talk. Leaving the table or meeting another id
// ends it as well, so a missing "end" cannot run on into the next talk.
bool TalkBalloons::endsTalk(const Copy& c, std::size_t idx) {
    if (idx >= c.rows.size() || c.rows[idx].empty()) {
        if (c.first < c.rows.size()) logOnce("talk \"" + c.rows[c.first][0] + "\" runs off the table without \"end\"");
        return true;
    }
    const std::string& id = c.rows[idx][0];
    if (id == kEnd) return true;
    if (idx > c.first && id != kFiller) {
        logOnce("talk \"" + c.rows[c.first][0] + "\" runs into \"" + id + "\" without \"end\"");
        return true;
    }
    return false;
}

// Shows the row at c.idx, or raises the end flag of the cat's or the master's talk if there is
// none left. It does not advance the index; the callers do, before or after.
void TalkBalloons::showRow(Kind kind, Style style) {
    Copy& c = copy(kind);
    if (endsTalk(c, c.idx)) {
        (kind == Kind::Player ? houtitalkEndFlg_ : talkEndFlg_) = 1;
        return;
    }
    const Tables::Row& row = c.rows[c.idx];
    const auto cell = [&](std::size_t i) -> std::string_view { return i < row.size() ? row[i] : kFiller; };
    const std::string text = DataTable::replaceBreaks(cell(3));
    // Tags run before the speaker is looked at, so a row with neither speaker still changes sound
    // or animation while the balloons stay as they are.
    runTags(cell(4));
    Main* m = Main::getInstance();
    const auto sound = [&](const char* name) {
        if (m && m->soundMaster) m->soundMaster->playSE(name);
    };
    if (cell(1) == kCat) {
        if (text_neko) text_neko->setText(text);
        if (catBalloon_) catBalloon_->playFrom(OPEN_LABEL);
        // The set functions reset nekoSEflg_, so the cat's first line in a talk plays SE_NEKO and
        // its later ones SE_PA, even if the master spoke first.
        sound(nekoSEflg_ == 0 ? "SE_NEKO" : "SE_PA");
        nekoSEflg_ = 1;
        // In a two-sided talk the other balloon is emptied and put to rest; Style::One leaves it
        // alone, as the other side may be in a talk of its own.
        if (style == Style::Both) {
            if (text_player) text_player->setText("");
            if (masterBalloon_) masterBalloon_->stopAt(REST_FRAME);
        }
    } else if (cell(1) == kMaster) {
        if (text_player) text_player->setText(text);
        if (masterBalloon_) masterBalloon_->playFrom(OPEN_LABEL);
        sound("SE_PA");
        if (style == Style::Both) {
            if (text_neko) text_neko->setText("");
            if (catBalloon_) catBalloon_->stopAt(REST_FRAME);
        }
    }
}

// Words are matched anywhere in a tag, with case, and the first match decides.
void TalkBalloons::runTags(std::string_view cell) {
    if (cell == kTagFiller) return;
    Main* m = Main::getInstance();
    SoundMaster* sound = m ? m->soundMaster.get() : nullptr;
    const auto has = [](const std::string& tag, std::string_view word) { return tag.find(word) != std::string::npos; };
    for (const std::string& tag : Str::splitAndTrim(cell)) {
        if (has(tag, "BGM_")) {
            if (sound) sound->playFadeBGM(tag);
        } else if (has(tag, "stop_bgm")) {
            if (sound) sound->stopFadeBGM();
        } else if (has(tag, "stop_se")) {
            if (sound) sound->stopSEAll();
        } else if (has(tag, "SE_")) {
            if (sound) sound->playSE(tag);
        } else if (has(tag, "ANIM_")) {
            // Whatever is no number reads 0, which hides the cat until the next switch.
            if (cat_) cat_->Anim(DataTable::toWhole(tag.substr(tag.find("ANIM_") + 5)));
        } else if (has(tag, "change_")) {
            // The 7 is the length of "change_": change_smile passes "smile", which Image looks up
            // as kuroneko_smile.
            if (cat_) cat_->Image(tag.substr(tag.find("change_") + 7));
        } else {
            // An unknown tag ends the whole cell, so tags after it are not run.
            return;
        }
    }
}

// Moves a talk on by one frame and returns false once its end flag is up. With counting false the
// counter stands still, which holds the next line back until the animation before the talk is
// over.
bool TalkBalloons::stepLines(Kind kind, bool counting) {
    std::int32_t& counter = kind == Kind::Player ? playerAnimCnt_ : nekoAnimCnt_;
    const std::int32_t& ended = kind == Kind::Player ? houtitalkEndFlg_ : talkEndFlg_;
    const Style later = kind == Kind::Depart || kind == Kind::Home || kind == Kind::Day ? Style::Both : Style::One;
    if (counter >= lineFrames()) {
        Copy& c = copy(kind);
        // A departure has shown nothing yet when its first step comes, so it shows the current row
        // and then advances. The other kinds have their first row on screen already and must
        // advance first, or that line would appear twice.
        if (kind == Kind::Depart) {
            showRow(kind, later);
            ++c.idx;
        } else {
            ++c.idx;
            showRow(kind, later);
        }
        // Also reached when showRow has just ended the talk, so the next cat talk starts its first
        // line with a full wait.
        counter = 0;
    }
    if (ended != 0) return false;
    if (counting) ++counter;
    return true;
}

void TalkBalloons::showBalloons(bool cat, bool master) {
    if (cat) atRest(catBalloon_, true);
    if (master) atRest(masterBalloon_, true);
}

void TalkBalloons::hideBalloons(bool cat, bool master) {
    if (cat) atRest(catBalloon_, false);
    if (master) atRest(masterBalloon_, false);
}

// Common ending of the cat's talks that send it back to walking. departPlay_Loop clears its flags
// itself, so the departure animation keeps running.
void TalkBalloons::endCatTalk(bool cat, bool master) {
    hideBalloons(cat, master);
    talkEndFlg_ = 0;
    talkLoadFlg_ = 0;
    animEndFlg_ = 0;
    if (cat_) cat_->Anim(NekoAnimAll::ANIM_MOVE);
}

// houtiSetScenario turns the cat's taps off, and a talk that is cut short never reaches the end of
// houtiPlay_Loop that turns them on again. Call this before clearing talkLoadFlg_, which it reads.
void TalkBalloons::unloadDrowsyTalk() {
    if (talkLoadFlg_ != 0 && catLoaded_ == Kind::Houti && cat_) McUtil::enableTap(cat_, false);
}

// --- departure ---------------------------------------------------------------------------------

void TalkBalloons::departSetScenario() {
    // While a cat talk is loaded a further set call does nothing, so a running talk keeps its
    // place.
    if (talkLoadFlg_ != 0) return;
    const std::string id = drawTalkId(Kind::Depart, chapterCount(), thanksDay());
    const bool found = load(Kind::Depart, id, id);
    showBalloons(true, true);
    nekoSEflg_ = 0;
    talkEndFlg_ = found ? 0 : 1;
    // Starting with a full counter lets departPlay_Loop show the first line without waiting a
    // line's length.
    nekoAnimCnt_ = static_cast<std::int32_t>(lineFrames());
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Depart;
    nekoTalkFlg_ = 0;
}

bool TalkBalloons::departPlay_Loop() {
    if (cat_) cat_->Anim_Loop();
    if (stepLines(Kind::Depart, true)) return true;
    hideBalloons(true, true);
    talkEndFlg_ = 0;
    talkLoadFlg_ = 0;
    return false;
}

// --- homecoming --------------------------------------------------------------------------------

void TalkBalloons::homeSetScenario(std::int32_t n) {
    if (talkLoadFlg_ != 0) return;
    showBalloons(true, true);
    if (cat_) cat_->Anim(NekoAnimAll::ANIM_SCREW_RETURN);
    nekoSEflg_ = 0;
    // The Home case of drawTalkId looks at newDishes alone, so the chapter count and the thanks
    // day are passed as 0 and false.
    const bool found = load(Kind::Home, n == 0 ? "HOMECOME" : "HOMECOME_NEW", drawTalkId(Kind::Home, 0, false, n));
    talkEndFlg_ = found ? 0 : 1;
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Home;
    nekoTalkFlg_ = 0;
}

bool TalkBalloons::homePlay_Loop() {
    if (cat_) cat_->Anim_Loop();
    // The first line waits for the return animation to reach its end; the counter runs from then
    // on. Clearing AnimEndFlg keeps the next frame from showing the line again.
    if (cat_ && cat_->AnimEndFlg != 0) {
        showRow(Kind::Home, Style::Both);
        animEndFlg_ = 1;
        cat_->AnimEndFlg = 0;
    }
    if (stepLines(Kind::Home, animEndFlg_ == 1)) return true;
    endCatTalk(true, true);
    return false;
}

void TalkBalloons::homeSetScenarioShort(std::int32_t n) {
    if (talkLoadFlg_ != 0) return;
    showBalloons(true, true);
    nekoSEflg_ = 0;
    const bool found = load(Kind::Home, n == 0 ? "HOMECOME" : "HOMECOME_NEW", drawTalkId(Kind::Home, 0, false, n));
    talkEndFlg_ = 0;
    showRow(Kind::Home, Style::Both);
    if (!found) talkEndFlg_ = 1;
    if (cat_) cat_->Anim_Skip();
    // The first line is already up, so homeShortPlay_Loop goes straight to counting.
    animEndFlg_ = 1;
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Home;
    nekoTalkFlg_ = 0;
}

bool TalkBalloons::homeShortPlay_Loop() {
    if (cat_) cat_->Anim_Loop();
    // Applies to a talk loaded by homeSetScenario whose animation has not ended: the animation is
    // cut to its rest frame and the first line shown now.
    if (animEndFlg_ == 0) {
        if (cat_) {
            cat_->Anim_Skip();
            cat_->AnimEndFlg = 0;
        }
        showRow(Kind::Home, Style::Both);
        animEndFlg_ = 1;
    }
    if (stepLines(Kind::Home, animEndFlg_ == 1)) return true;
    endCatTalk(true, true);
    return false;
}

// --- day start -----------------------------------------------------------------------------------

void TalkBalloons::daySetScenario() {
    if (talkLoadFlg_ != 0) return;
    showBalloons(true, true);
    // The jump must start before showRow, because Anim sets the face to "normal" and would undo a
    // change_ tag of the first row.
    if (cat_) cat_->Anim(NekoAnimAll::ANIM_JUMP);
    nekoSEflg_ = 0;
    const std::string id = drawTalkId(Kind::Day, chapterCount(), thanksDay());
    const bool found = load(Kind::Day, id, id);
    showRow(Kind::Day, Style::Both);
    talkEndFlg_ = found ? 0 : 1;
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Day;
}

bool TalkBalloons::DayPlay_Loop() {
    if (cat_) cat_->Anim_Loop();
    if (stepLines(Kind::Day, true)) return true;
    endCatTalk(true, true);
    return false;
}

// --- tap and the long talk -------------------------------------------------------------------------

void TalkBalloons::tapSetScenario() {
    if (talkLoadFlg_ != 0) return;
    showBalloons(true, false);
    nekoSEflg_ = 0;
    const std::string id = drawTalkId(Kind::Tap, chapterCount(), thanksDay());
    const bool found = load(Kind::Tap, id, id);
    showRow(Kind::Tap, Style::One);
    talkEndFlg_ = found ? 0 : 1;
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Tap;
    nekoTalkFlg_ = 0;
}

bool TalkBalloons::TapPlay_Loop() {
    if (cat_) cat_->Anim_Loop();
    if (stepLines(Kind::Tap, true)) return true;
    endCatTalk(true, false);
    return false;
}

void TalkBalloons::talkSetScenario() {
    if (talkLoadFlg_ != 0) return;
    showBalloons(true, false);
    nekoSEflg_ = 0;
    load(Kind::Talk, "TALK1", "TALK1");
    // The result of load is not needed: with no row found, TalkPlay_Loop ends the talk after one
    // wait.
    talkEndFlg_ = 0;
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Talk;
}

// Plays a single line per run and returns false after it, even if the talk goes on. talkLoadFlg_
// then stays up, so the next talkSetScenario loads nothing and the next run continues at the kept
// index.
bool TalkBalloons::TalkPlay_Loop() {
    if (cat_) cat_->Anim_Loop();
    Copy& c = copy(Kind::Talk);
    if (talkAnimFlg_ == 0) {
        showRow(Kind::Talk, Style::One);
        ++c.idx;
        nekoAnimCnt_ = 0;
        talkAnimFlg_ = 1;
    }
    if (nekoAnimCnt_ < lineFrames()) {
        ++nekoAnimCnt_;
        return true;
    }
    // The index already points at the following row, so the talk is unloaded together with its
    // last line and no empty run follows.
    if (endsTalk(c, c.idx)) {
        atRest(catBalloon_, false);
        talkLoadFlg_ = 0;
        nekoTalkFlg_ = 0;
        nekoAnimCnt_ = 0;
    }
    if (catBalloon_) catBalloon_->stopAt(REST_FRAME);
    talkEndFlg_ = 0;
    talkAnimFlg_ = 0;
    if (cat_) cat_->Anim(NekoAnimAll::ANIM_MOVE);
    return false;
}

// --- drowsy ------------------------------------------------------------------------------------------

void TalkBalloons::houtiSetScenario() {
    if (talkLoadFlg_ != 0) return;
    if (cat_) McUtil::disableTap(cat_);
    showBalloons(true, false);
    if (cat_) {
        cat_->Anim(NekoAnimAll::ANIM_SLEEP);
        // Drops an end reported by an earlier animation, which would otherwise open the talk
        // before the sleep clip has played.
        cat_->AnimEndFlg = 0;
    }
    nekoSEflg_ = 0;
    const std::string id = drawTalkId(Kind::Houti, chapterCount(), thanksDay());
    const bool found = load(Kind::Houti, id, id);
    talkEndFlg_ = found ? 0 : 1;
    talkLoadFlg_ = 1;
    catLoaded_ = Kind::Houti;
    tapAnimFlg_ = 0;
    nekoTalkFlg_ = 0;
    nekoAnimCnt_ = 0;
    animEndFlg_ = 0;
}

bool TalkBalloons::houtiPlay_Loop() {
    // Another cat talk is loaded (the long talk between taps, a tap talk): the set loaded nothing.
    if (catLoaded_ != Kind::Houti) return false;
    if (cat_) cat_->Anim_Loop();
    // animEndFlg_ limits this to the first end of the sleep animation; later lines come from
    // stepLines.
    if (cat_ && cat_->AnimEndFlg != 0 && animEndFlg_ == 0) {
        showRow(Kind::Houti, Style::Both);
        cat_->AnimEndFlg = 0;
        animEndFlg_ = 1;
    }
    if (stepLines(Kind::Houti, animEndFlg_ == 1)) return true;
    endCatTalk(true, false);
    // endCatTalk does not touch the taps that houtiSetScenario turned off, so they are restored
    // here.
    if (cat_) McUtil::enableTap(cat_, false);
    return false;
}

// --- master --------------------------------------------------------------------------------------------

void TalkBalloons::playerSetScenario() {
    // The master's own flag is tested, so this talk can start while a cat talk is running.
    if (houtitalkLoadFlg_ != 0) return;
    if (masterBalloon_) {
        masterBalloon_->setVisible(true);
        masterBalloon_->playFrom(REST_FRAME);
    }
    nekoSEflg_ = 0;
    const std::string id = drawTalkId(Kind::Player, chapterCount(), thanksDay());
    const bool found = load(Kind::Player, id, id);
    showRow(Kind::Player, Style::One);
    houtitalkEndFlg_ = found ? 0 : 1;
    houtitalkLoadFlg_ = 1;
}

bool TalkBalloons::S_RandamPlay_Loop() {
    if (stepLines(Kind::Player, true)) return true;
    if (masterBalloon_) {
        masterBalloon_->setVisible(false);
        masterBalloon_->playFrom(REST_FRAME);
    }
    houtitalkEndFlg_ = 0;
    houtitalkLoadFlg_ = 0;
    return false;
}

// --- resets, walk and taps -----------------------------------------------------------------------------

void TalkBalloons::FlgReset() {
    // Has to come before the flags are cleared. Unlike talkSkip, this reset leaves the balloons
    // and the cat's animation as they are.
    unloadDrowsyTalk();
    talkLoadFlg_ = 0;
    talkEndFlg_ = 0;
    houtitalkLoadFlg_ = 0;
    houtitalkEndFlg_ = 0;
    nekoAnimCnt_ = 0;
    playerAnimCnt_ = 0;
}

void TalkBalloons::talkSkip() {
    unloadDrowsyTalk();
    for (const auto& balloon : {catBalloon_, masterBalloon_}) {
        if (!balloon) continue;
        balloon->setVisible(false);
        balloon->playFrom(REST_FRAME);
    }
    if (cat_) cat_->Anim(NekoAnimAll::ANIM_MOVE);
    talkEndFlg_ = 0;
    talkLoadFlg_ = 0;
    houtitalkEndFlg_ = 0;
    houtitalkLoadFlg_ = 0;
    nekoAnimCnt_ = 0;
    playerAnimCnt_ = 0;
    nekoTalkFlg_ = 0;
    tapAnimFlg_ = 0;
}

void TalkBalloons::Move(bool tapped) {
    if (cat_) {
        cat_->Move();
        // Outside the walk catPos stays the same, so the balloon waits where the cat stopped.
        if (catBalloon_) catBalloon_->setX(cat_->catPos());
    }
    if (!tapped || tapAnimFlg_ != 0) return;
    // With at most four chapters, one accepted tap in ten raises nekoTalkFlg_. Once it is up no
    // further draw is made, and TalkPlay_Loop lowers it when TALK1 is finished.
    if (nekoTalkFlg_ == 0 && chapterCount() <= 4 && Random::range(1, 10) == 10) nekoTalkFlg_ = 1;
    tapAnimFlg_ = 1;
}

std::string TalkBalloons::catText() const { return text_neko ? text_neko->text() : std::string(); }
std::string TalkBalloons::masterText() const { return text_player ? text_player->text() : std::string(); }

} // namespace game
