/*
 * Shows a banner with a story's kind, number and title, and reports when its opening animation is
 * through. The public openers build the text from the data tables and hand it to one private
 * `open`, which places the banner, fits the title and starts the bar. A frame script set in the
 * constructor later calls `openEnd`, which raises `notifyParentTitleAnimEnd` and brings the clips
 * to rest. The field's width, font size and height position are taken once, at construction, and
 * each later fit starts from them.
 */
#include "game/opening/ScenarioTitleAnimPop.h"

#include <string>

#include "game/data/Pro.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace game {

ScenarioTitleAnimPop::ScenarioTitleAnimPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    if (frameCount() >= OPEN_END_FRAME) onFrame(OPEN_END_FRAME, [this] { openEnd(); });
    if (frameCount() >= FRAME_END_FRAME) onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    if (frameCount() < FRAME_END_FRAME) logError("ScenarioTitleAnimPop() @ the clip has too few frames for its scripts");
    titleBar_ = child<rt::Clip>("mc_titleBar");
    titleText_ = titleBar_ ? titleBar_->child<rt::TextField>("text_title") : nullptr;
    if (!titleText_) {
        logError("ScenarioTitleAnimPop() @ no title field");
        // The measures stay 0 here; `open` checks the field again before it uses them.
        return;
    }
    // The width as drawn: autosize, set up next, would change it.
    titleDefaultWidth_ = titleText_->boxWidth();
    titleText_->setInputEnabled(false);
    titleText_->embedFonts = true;
    titleText_->setMultiline(true);
    titleText_->setWordWrap(false);
    titleText_->setAutoSize(rt::TextAutoSize::Center);
    defaultFontSize_ = static_cast<int>(titleText_->resolvedDefaultStyle().size);
    defaultTextY_ = titleText_->y();
}

void ScenarioTitleAnimPop::setMainTitle(std::int32_t scenarioNo) {
    const Main* m = Main::getInstance();
    const std::string title = m && m->dataTable ? m->dataTable->getStageTitle(scenarioNo) : "";
    // The argument is a list row, and main stories begin at row 6: row 8 is announced as story 3.
    const std::string text = "メインストーリー" + std::to_string(scenarioNo - 5) + "「" + title + "」";
    open(&text);
}

void ScenarioTitleAnimPop::setSubTitle(std::int32_t scenarioNo) {
    const Main* m = Main::getInstance();
    const std::string title = m && m->dataTable ? m->dataTable->getSubStageTitle(scenarioNo) : "";
    const std::string text = "サブストーリー" + std::to_string(scenarioNo) + "「" + title + "」";
    open(&text);
}

void ScenarioTitleAnimPop::popOpen() {
    const Main* m = Main::getInstance();
    const std::int32_t main = m && m->pro ? m->pro->scenarioNo : 0;
    const std::int32_t sub = m && m->pro ? m->pro->subScenarioNo : 0;
    if (main != 0) {
        const std::string title = m->dataTable ? m->dataTable->getStageTitle(main + 5) : "";
        // Pro holds the story's own number, not its row, so the lookup adds 5: story 3 reads the
        // title in row 8. A number other than 0 also proves that `m` is not null.
        const std::string text = "メインストーリー" + std::to_string(main) + "「" + title + "」";
        open(&text);
    } else if (sub != 0) {
        const std::string title = m->dataTable ? m->dataTable->getSubStageTitle(sub) : "";
        const std::string text = "サブストーリー" + std::to_string(sub) + "「" + title + "」";
        open(&text);
    } else {
        open(nullptr);
    }
}

void ScenarioTitleAnimPop::open(const std::string* text) {
    // Taken before `openCommon`, so that the states before and after the call can be compared.
    const bool wasShown = _stat > 0;
    openCommon();
    // Only an opening places it: moving a shown banner again would walk it off the top.
    const Main* m = Main::getInstance();
    if (!wasShown && _stat > 0 && m && m->pro) setY(y() - m->pro->dispCorrectionY);
    if (titleText_) {
        // Measured at the default size every time: a short title after a long one gets it back.
        const std::string shown = text ? *text : titleText_->text();
        titleText_->setText(shown);
        // A title that is too wide goes down by one step: size 30 at y 10 becomes size 26 at y 14.
        // Both values come from the stored defaults, so repeated openings don't add up.
        if (titleText_->textWidth() > titleDefaultWidth_) {
            rt::TextStyle smaller;
            smaller.size = defaultFontSize_ - SMALLER_BY;
            titleText_->setStyle(smaller);
            titleText_->setY(defaultTextY_ + SMALLER_BY);
        } else {
            titleText_->setY(defaultTextY_);
        }
    }
    if (titleBar_ && titleBar_->frameOfLabel("ANIM_START") > 0) titleBar_->playFrom("ANIM_START");
    // Clears the report of the previous opening, which the owner would otherwise take for this
    // one's.
    notifyParentTitleAnimEnd = 0;
}

// No button code is acted on here; clearing it keeps one from lingering.
void ScenarioTitleAnimPop::play_loop() { buttonFlg = 0; }

void ScenarioTitleAnimPop::openEnd() {
    BasePop::openEnd();
    notifyParentTitleAnimEnd = 1;
    Tutility::toEnabled(self(), false);
    stopAt("ANIM_STAND");
    if (titleBar_) titleBar_->stopAt(titleBar_->frameCount());
}

} // namespace game
