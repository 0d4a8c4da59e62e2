/*
 * Types a story line frame by frame and turns script tags, taps and buttons into state that the
 * scene reads. For a new line, resetWriteConfig has to come before tagSet and writeSet, because it
 * clears the text, the colours and the font size; writeStart then starts the writer. play_loop
 * does the rest once a frame: it passes on button presses, runs down the input lock and the start
 * delay, and types. While a start delay runs, the parts stay hidden and nothing is typed, so
 * writeStart leaves showing them to the end of the delay.
 */
#include "game/story/ConversationWindow.h"

#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/McInBmpDisposer.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/story/ScriptTag.h"
#include "game/util/TextWrite.h"
#include "game/util/Tutility.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

// Lightness for the log button while the window takes no input; play_loop passes 0 while it does.
constexpr double kDimmed = -0.5;

Main* root() { return Main::getInstance(); }

// Accepts a null clip, so a part absent from the artwork is skipped.
void show(const std::shared_ptr<rt::Clip>& clip, bool on) {
    if (clip) clip->setVisible(on);
}

// "@" and "＠" break the line.
std::string lineBreaks(std::string_view text) {
    return Tables::xReplace(Tables::xReplace(text, Tables::NEWLINE_CHARACTOR_HANKAKU, "\n"),
                            Tables::NEWLINE_CHARACTOR_ZENKAKU, "\n");
}

} // namespace

ConversationWindow::ConversationWindow()
    : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    // 1. The parts; the marker rests; the frame, the marker and both texts take no taps.
    txt_body = child<rt::TextField>("txt_body");
    mc_name = child<rt::Clip>("mc_name");
    if (mc_name) txt_name = mc_name->child<rt::TextField>("txt_name");
    mc_frame = child<rt::Clip>("mc_frame");
    mc_endSentence = child<rt::Clip>("mc_endSentence");
    mc_dummyHitArea = child<rt::Clip>("mc_dummyHitArea");
    button_skip = child<rt::Clip>("button_skip");
    button_auto = child<rt::Clip>("button_auto");
    button_log = child<rt::Clip>("button_log");
    mc_scenarioEndButton = child<rt::Clip>("mc_scenarioEndButton");
    // Only these parts are reported when absent. The frame, the marker and the end button can be
    // missing without a log entry.
    for (const char* missing : {"txt_body", "mc_name", "mc_dummyHitArea", "button_skip", "button_auto", "button_log"}) {
        if (!getChildByName(missing)) logError(std::string("ConversationWindow() @ no child \"") + missing + "\"");
    }
    if (mc_endSentence) mc_endSentence->stop();
    for (const auto& quiet : {std::static_pointer_cast<rt::Node>(mc_endSentence), std::static_pointer_cast<rt::Node>(mc_frame),
                              std::static_pointer_cast<rt::Node>(txt_body), std::static_pointer_cast<rt::Node>(txt_name)}) {
        Tutility::toEnabled(quiet, false);
    }
    if (txt_body) txt_body->embedFonts = true;
    if (txt_name) txt_name->embedFonts = true;

    // 2. The tap area through the click manager, the buttons through the button manager.
    Main* m = root();
    // The listeners hold only a weak reference to alive_, which ends with the window. An event
    // that comes later finds it expired and returns before it touches this.
    std::weak_ptr<bool> alive = alive_;
    if (m && m->myClickManager && mc_dummyHitArea) {
        m->myClickManager->addEventListener(mc_dummyHitArea, [this, alive](rt::Event&) {
            if (!alive.expired()) onTap();
        });
    }
    if (m && m->buttonManager) {
        ButtonManager& buttons = *m->buttonManager;
        const auto add = [&](const std::shared_ptr<rt::Clip>& button, auto action) {
            if (!button) return;
            buttons.addEventListenerDownUp(button, [alive, action](rt::Event&) {
                if (!alive.expired()) action();
            }, 0.9);
        };
        add(button_skip, [this] { changeSkipFlg(); });
        add(button_auto, [this] { changeAutoFlg(); });
        // The log and end buttons only leave a code here for the next play_loop. They share one
        // field, so of two presses within a frame the later one counts.
        add(button_log, [this] { buttonFlg_ = BUTTON_LOG; });
        add(mc_scenarioEndButton, [this] { buttonFlg_ = BUTTON_END; });
        if (button_log) buttons.changeSoundEfect(button_log, "SE_SLIDE_OPEN");
    }

    // 3. The writer, at one character a frame and empty.
    textWriter_ = std::make_unique<TextWrite>(txt_body);
    textWriter_->setWriteSpeed(1);
    textWriter_->clearText();

    // 4. Below a taller screen's adjustment.
    const std::int32_t down = m && m->pro ? m->pro->dispCorrectionY : 0;
    for (const auto& part : {std::static_pointer_cast<rt::Node>(mc_frame), std::static_pointer_cast<rt::Node>(mc_endSentence),
                             std::static_pointer_cast<rt::Node>(mc_name), std::static_pointer_cast<rt::Node>(txt_body),
                             std::static_pointer_cast<rt::Node>(button_skip), std::static_pointer_cast<rt::Node>(button_auto),
                             std::static_pointer_cast<rt::Node>(button_log),
                             std::static_pointer_cast<rt::Node>(mc_scenarioEndButton)}) {
        if (part && down != 0) part->setY(part->y() + down);
    }

    // 5. Hidden through the first frame's start delay, which shows them.
    changeWriteSpeed();
    // textStartDelayMax starts at 1, so the first play_loop counts to 1, ends the delay and shows
    // the parts in that same frame.
    showParts(false);
    show(button_skip, false);
    show(button_auto, false);
    show(mc_scenarioEndButton, false);
    // The label is the opposite of the mode: the button rests on "ON" while its mode is off and on
    // "OFF" while it is on.
    if (button_skip) button_skip->stopAt("ON");
    if (button_auto) button_auto->stopAt("ON");
}

ConversationWindow::~ConversationWindow() = default;

// Compares the name of the scene controller's start class. With no root, controller or scene the
// answer is false.
bool ConversationWindow::inScene(std::string_view className) {
    const Main* m = root();
    if (!m || !m->sceneController) return false;
    const auto current = m->sceneController->getStartClass();
    return current && current->name() == className;
}

// Any non-zero opening flag counts as unfinished. Without save data the answer is false, so the
// skip and auto buttons are shown.
bool ConversationWindow::openingUnfinished() {
    const Main* m = root();
    return m && m->saveDataManager && m->saveDataManager->openingFlg() != 0;
}

// --- per frame -------------------------------------------------------------------------------

void ConversationWindow::play_loop() {
    // 1. The buttons' reports.
    if (buttonFlg_ == BUTTON_LOG) notifyParentLog = CONTENT_LOG;
    else if (buttonFlg_ == BUTTON_END) notifyParentEnd = BUTTON_END;
    // Cleared every frame so that one press is reported once; the notify flags stay set until the
    // scene clears them.
    buttonFlg_ = 0;
    // 2. The input lock after an advance.
    if (tapDelayFlg_ != 0) {
        ++tapDelayCnt_;
        // With TAP_DELAY_MAX at 1, the first play_loop after a receipt brings the count to 1 and
        // lifts the lock. This stands ahead of the start delay's return, so the lock also runs
        // down while the window is hidden.
        if (tapDelayCnt_ >= TAP_DELAY_MAX) {
            tapDelayFlg_ = 0;
            tapDelayCnt_ = 0;
            setInput(enabledFlg_);
        }
    }
    // 3. The start delay: nothing types until it has run out.
    if (textStartDelayMax > 0) {
        ++textStartDelayCnt;
        // A delay of 3 returns here on the first two frames. On the third the count reaches 3, the
        // parts appear and typing starts within the same frame.
        if (textStartDelayCnt < textStartDelayMax) return;
        textStartDelayMax = 0;
        textStartDelayCnt = 0;
        showParts(true);
        showModeButtons();
        showEndButton();
    }
    // 4-5. One frame of typing; the marker once the line is whole.
    if (!textWriter_->isStart()) return;
    // This call can finish the line, which is why isStart is asked again below. Still true keeps
    // the marker hidden; false is the frame that shows it, as later frames return above.
    textWriter_->writeLoop();
    if (mc_endSentence) {
        if (textWriter_->isStart()) {
            mc_endSentence->setVisible(false);
            mc_endSentence->stop();
        } else if (enabledFlg_) {
            // The marker invites a tap, so it stays hidden when a tag has switched input off.
            mc_endSentence->setVisible(true);
            mc_endSentence->play();
        }
    }
    // 6.
    meidoChange(button_log, inputOn_ ? 0 : kDimmed);
}

// --- tags ------------------------------------------------------------------------------------

void ConversationWindow::tagSet(std::string_view tag) {
    using T = ScriptTag;
    // The first match wins and the rest are not tried, so the order counts for a tag that matches
    // two of them: TAG_OP_DELAY is tested ahead of TAG_DELAY. A tag that matches none is ignored.
    if (T::has(tag, Tables::TAG_FONT_SIZE)) {
        // A size below 1 would make the line invisible: the line keeps its size.
        const std::int32_t size = T::number(tag, Tables::TAG_FONT_SIZE);
        if (size >= 1) textWriter_->setFontSize(size);
    } else if (T::has(tag, Tables::TAG_WRITE_SPEED)) {
        // Goes to the writer only. writeSpeed_ keeps its value, and the next resetWriteConfig
        // restores it.
        textWriter_->setWriteSpeed(T::number(tag, Tables::TAG_WRITE_SPEED));
    } else if (T::has(tag, Tables::TAG_IMP_WORD)) {
        // An empty word would be looked for forever.
        const std::string_view word = T::after(tag, Tables::TAG_IMP_WORD);
        if (!word.empty()) textWriter_->setColor(word, Tables::IMP_COLOR);
    } else if (T::has(tag, Tables::TAG_SE)) {
        Main* m = root();
        // Skip mode starts no sound effects; changeSkipFlg stops those already playing when it
        // switches skip on.
        if (!isSkip() && m && m->soundMaster) m->soundMaster->playSE(std::string(tag));
    } else if (T::has(tag, Tables::TAG_OP_DELAY)) {
        startDelay(T::number(tag, Tables::TAG_OP_DELAY));
    } else if (T::has(tag, Tables::TAG_DELAY)) {
        startDelay(T::number(tag, Tables::TAG_DELAY));
    } else if (T::has(tag, Tables::TAG_OP_ENABLED_CHANGE)) {
        // Only the exact text "true" allows input; any other text forbids it. The change is not
        // applied here: setInput picks it up when the next input lock ends. Outside MainScene the
        // tag has no effect.
        if (inScene("MainScene")) enabledFlg_ = T::after(tag, Tables::TAG_OP_ENABLED_CHANGE) == "true";
    }
}

void ConversationWindow::startDelay(std::int32_t frames) {
    // A delay below one frame would never run out, and the window would stay hidden.
    if (frames < 1) return;
    // A maximum above 0 is what isDelay reports. A second delay replaces the running one: with 2
    // frames left of 5, a new delay of 10 counts all 10 from 0.
    textStartDelayMax = frames;
    textStartDelayCnt = 0;
    showParts(false);
    show(button_skip, false);
    show(button_auto, false);
    show(mc_scenarioEndButton, false);
}

// --- lines -----------------------------------------------------------------------------------

void ConversationWindow::resetWriteConfig() {
    textWriter_->setDefaultFontSize();
    textWriter_->setWriteSpeed(writeSpeed_);
    textWriter_->clearColor();
    textWriter_->clearText();
}

void ConversationWindow::writeSet(std::string_view name, std::string_view text) {
    if (txt_name) txt_name->setText(std::string(name));
    textWriter_->addText(lineBreaks(text));
    Main* m = root();
    // The slot number doubles as the plate's frame number, so slot 3 stops the plate on frame 3.
    const std::int32_t slot = m && m->pro ? m->pro->checkCharAlready(name) : 0;
    // A name without a slot keeps the plate's colour.
    if (slot != 0 && mc_name) mc_name->stopAt(slot);
}

void ConversationWindow::writeStart() {
    textWriter_->writeStart();
    setVisible(true);
    // A start delay keeps every part hidden, buttons too; its end shows them.
    if (!isDelay()) {
        showModeButtons();
        show(button_log, true);
    }
    // Speed 0 stands for no typing at all: the whole line is written at once. The stored speed
    // decides this, not one set by a tag.
    if (writeSpeed_ == 0) textWriter_->textAllWrite();
    if (!isDelay()) showEndButton();
}

void ConversationWindow::textAllWrite() { textWriter_->textAllWrite(); }

bool ConversationWindow::isWriteStart() const { return textWriter_->isStart(); }

void ConversationWindow::closeWindow() { setVisible(false); }

void ConversationWindow::changeWriteSpeed() {
    Main* m = root();
    // Only stores the speed; the writer receives it at the next resetWriteConfig. Without a data
    // table the old value stays, which is 1 at first.
    if (m && m->dataTable) writeSpeed_ = m->dataTable->getWriteSpeed();
}

// --- input -----------------------------------------------------------------------------------

void ConversationWindow::onTap() {
    // Set even when the tap also ends skip or auto mode, so the scene sees every tap that reaches
    // the window.
    tapFlg = 1;
    if (isSkip()) {
        textSkipFlg = 0;
        if (button_skip) button_skip->stopAt("ON");
    }
    if (isAuto()) {
        textAutoFlg = 0;
        if (button_auto) button_auto->stopAt("ON");
    }
}

void ConversationWindow::changeSkipFlg() {
    if (isSkip()) {
        textSkipFlg = 0;
        if (button_skip) button_skip->stopAt("ON");
    } else {
        textSkipFlg = 1;
        if (button_skip) button_skip->stopAt("OFF");
        if (Main* m = root(); m && m->soundMaster) m->soundMaster->stopSEAll();
    }
    // Auto ends whichever way skip was switched, which keeps the two modes exclusive.
    // changeAutoFlg does the same the other way round.
    if (isAuto()) {
        textAutoFlg = 0;
        if (button_auto) button_auto->stopAt("ON");
    }
}

void ConversationWindow::changeAutoFlg() {
    if (isAuto()) {
        textAutoFlg = 0;
        if (button_auto) button_auto->stopAt("ON");
    } else {
        textAutoFlg = 1;
        if (button_auto) button_auto->stopAt("OFF");
    }
    if (isSkip()) {
        textSkipFlg = 0;
        if (button_skip) button_skip->stopAt("ON");
    }
}

void ConversationWindow::tapReceipt() {
    // Input goes off at once and only play_loop brings it back, so the window must keep getting
    // its frames. A second receipt during the lock starts the count again.
    setInput(false);
    tapDelayFlg_ = 1;
    tapDelayCnt_ = 0;
}

void ConversationWindow::autoReceipt() { tapReceipt(); }

void ConversationWindow::setInput(bool on) {
    inputOn_ = on;
    // The texts, the frame and the marker are left out because the constructor disabled them for
    // good.
    for (const auto& part : {mc_dummyHitArea, button_skip, button_auto, button_log, mc_scenarioEndButton}) {
        Tutility::toEnabled(part, on);
    }
}

// --- looks -----------------------------------------------------------------------------------

void ConversationWindow::showParts(bool shown) {
    // The skip, auto and end buttons are not handled here, since showing them depends on the
    // opening flag or the scene. Whoever ends a delay must also call showModeButtons and
    // showEndButton.
    show(mc_name, shown);
    show(mc_frame, shown);
    show(mc_endSentence, shown);
    if (txt_body) txt_body->setVisible(shown);
    show(button_log, shown);
}

void ConversationWindow::showModeButtons() {
    const bool shown = !openingUnfinished();
    show(button_skip, shown);
    show(button_auto, shown);
}

void ConversationWindow::showEndButton() { show(mc_scenarioEndButton, inScene("ReplayScene")); }

void ConversationWindow::meidoChange(const std::shared_ptr<rt::Node>& clip, double lightness) {
    if (Main* m = root(); m && m->pro) m->pro->meidoChange(clip.get(), lightness);
}

void ConversationWindow::remove() {
    if (txt_name) txt_name->setText("");
    if (txt_body) txt_body->setText("");
    if (textWriter_) textWriter_->_remove();
    const McInBmpDisposer disposer;
    // The lock gives null when no shared_ptr owns the window; the display object is then left
    // alone.
    if (auto self = weak_from_this().lock()) disposer.deleteDisplayObject(self);
}

} // namespace game
