/*
 * Plays the opening as a state machine: advanceOpeningStat() shows the clips of one stage, and
 * hold() or ChangeImageNo() raises animFlg while something runs. Button handlers store a code in
 * buttonFlg; play_loop() passes it to onButton() and then moves the current hold or fade one step
 * in animStep(). Four dialogs collect the gender, first person and name and ask for confirmation,
 * and the end of a dialog's closing animation raises talkNext. The confirmation can send the
 * player back to any of the other three, which then return straight to it.
 */
#include "game/opening/OpeningPop.h"

#include <string>

#include "game/data/SaveDataManager.h"
#include "game/scenes/ReplayScene.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/SceneController.h"
#include "game/sound/SoundMaster.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/system/TextUtil.h"

namespace game {
namespace {

// An empty parent gives an empty child, so one missing clip leaves everything below it null; later
// code therefore tests the parts before using them.
template <class T = rt::Clip>
std::shared_ptr<T> childOf(const std::shared_ptr<rt::Clip>& parent, std::string_view name) {
    return parent ? parent->child<T>(name) : nullptr;
}

void show(const std::shared_ptr<rt::Node>& node, bool on) {
    if (node) node->setVisible(on);
}

// What a name keeps of the typed text: no spaces of either width, no tabs or breaks.
std::string withoutSpaces(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The wide space takes three bytes in UTF-8, hence the step of 3. Other characters are
        // copied byte by byte, which keeps them whole because the bytes of a multibyte character
        // never equal the ASCII ones tested below. "A", a wide space, "B" and a tab give "AB".
        if (text.compare(i, 3, "\u3000") == 0) {
            i += 3;
            continue;
        }
        const char c = text[i++];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    }
    return out;
}

} // namespace

OpeningPop::OpeningPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    if (frameCount() >= OPEN_END_FRAME) onFrame(OPEN_END_FRAME, [this] { openEnd(); });
    if (frameCount() < OPEN_END_FRAME) logError("OpeningPop() @ the clip has too few frames for its scripts");
    dialogMC = child<rt::Container>("mc_dialog");
    haikeiMC = child<rt::Container>("mc_haikei");
    const auto dialog = child<rt::Clip>("mc_dialog");
    op01Anim_ = childOf(dialog, "op01_Anim");
    op01Fade_ = childOf<rt::Node>(op01Anim_, "op01_fade");
    // Names count from 1 and slots from 0, so pictures_[3] is mc_op01_4.
    for (int i = 0; i < 4; ++i) {
        pictures_[i] = childOf(op01Anim_, "mc_op01_" + std::to_string(i + 1));
        select_[i] = childOf(dialog, "mc_op02_select0" + std::to_string(i + 1));
    }
    haikei1_ = childOf<rt::Node>(op01Anim_, "haikei_1");
    soul1_ = childOf(dialog, "mc_op02_soul_Anim");
    soul2_ = childOf(dialog, "mc_op02_soul_Anim2");
    anim1_ = childOf(dialog, "mc_op03_Anim1");
    anim2_ = childOf(dialog, "mc_op03_Anim2");
    spotlight_ = childOf<rt::Node>(anim1_, "mc_spotlight");
    genderClip_ = childOf(anim2_, "mc_gender");
    const auto genderDialog = childOf(select_[0], "mc_op02_dialog");
    const auto personDialog = childOf(select_[1], "mc_op02_dialog");
    const auto nameDialog = childOf(select_[2], "mc_op03_dialog");
    const auto confirmDialog = childOf(select_[3], "mc_op04_dialog");
    icons_[0] = childOf(genderDialog, "mc_selectIcon01");
    icons_[1] = childOf(genderDialog, "mc_selectIcon02");
    genderButtons_[0] = childOf(genderDialog, "mc_select01_button1");
    genderButtons_[1] = childOf(genderDialog, "mc_select01_button2");
    for (int i = 0; i < 4; ++i) personButtons_[i] = childOf(personDialog, "select_02_button" + std::to_string(i + 1));
    // Same order as select_; keyboardClosed() relies on slot 2 being the OK button of the name
    // dialog.
    okButtons_[0] = childOf(genderDialog, "mc_select01_OKbutton");
    okButtons_[1] = childOf(personDialog, "mc_select02_OKbutton");
    okButtons_[2] = childOf(nameDialog, "mc_select03_OKbutton");
    okButtons_[3] = childOf(confirmDialog, "mc_select04_OKbutton");
    nameDisp_ = childOf<rt::TextField>(nameDialog, "mc_nameDisp");
    charaIcon_ = childOf(confirmDialog, "mc_charaIcon");
    confirmation_ = childOf<rt::TextField>(confirmDialog, "text_confirmation");
    firstPersonClip_ = childOf(confirmDialog, "mc_firstPerson");

    // The dialogs share the same codes, and onButton() tells them apart by the current stage:
    // BUTTON_1 may be a gender, a first person or a way back from the confirmation. The alive
    // token stops a handler that outlives the pop.
    const auto hook = [this](const std::shared_ptr<rt::Clip>& button, std::int32_t code) {
        if (!button) {
            logError("OpeningPop() @ a button is missing");
            return;
        }
        if (!main || !main->buttonManager) return;
        std::weak_ptr<bool> alive = alive_;
        main->buttonManager->addEventListenerDownUp(button, [this, alive, code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        }, 0.9);
    };
    hook(genderButtons_[0], BUTTON_1);
    hook(genderButtons_[1], BUTTON_2);
    for (int i = 0; i < 4; ++i) hook(personButtons_[i], BUTTON_1 + i);
    hook(childOf(confirmDialog, "select_04_button1"), BUTTON_1);
    hook(childOf(confirmDialog, "select_04_button2"), BUTTON_2);
    hook(childOf(confirmDialog, "select_04_button3"), BUTTON_3);
    for (const auto& ok : okButtons_) hook(ok, BUTTON_OK);
    // The first two dialogs have no default answer, so their OK stays hidden until choose()
    // records one.
    show(okButtons_[0], false);
    show(okButtons_[1], false);
    for (const auto& picture : pictures_) show(picture, false);

    // toPlaceholder() and the keyboard handlers use nameDisp_ untested, as they are reached only
    // when the field exists.
    if (nameDisp_) {
        toPlaceholder(DEFAULT_NAME);
        std::weak_ptr<bool> alive = alive_;
        nameDisp_->addListener(rt::EventType::FocusIn, [this, alive](rt::Event& e) {
            if (!alive.expired() && e.target == nameDisp_) keyboardOpened();
        });
        nameDisp_->addListener(rt::EventType::FocusOut, [this, alive](rt::Event& e) {
            if (!alive.expired() && e.target == nameDisp_) keyboardClosed(e);
        });
        nameDisp_->addListener(rt::EventType::KeyDown, [this, alive](rt::Event& e) {
            if (!alive.expired() && e.key == rt::Key::Enter) releaseKeyboard();
        });
    } else {
        logError("OpeningPop() @ no name field");
    }
    for (const auto& d : select_) show(d, false);
    show(soul1_, false);
    show(soul2_, false);
    advanceOpeningStat(STAT_OP01);
}

// Relies on the four dialog stages having consecutive values: STAT_OP02_1 maps to select_[0],
// STAT_OP02_4 to select_[3].
std::shared_ptr<rt::Clip> OpeningPop::dialog(std::int32_t stat) const {
    if (stat < STAT_OP02_1 || stat > STAT_OP02_4) return nullptr;
    return select_[stat - STAT_OP02_1];
}

// Walks a slash-separated path down from mc_dialog: "a/b" looks for a in the dialog, then b in a.
// A missing name, or a step below something that is not a container, gives null.
std::shared_ptr<rt::Node> OpeningPop::part(std::string_view path) const {
    std::shared_ptr<rt::Node> node = child<rt::Node>("mc_dialog");
    std::size_t from = 0;
    while (node && from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const auto name = path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
        const auto* container = dynamic_cast<rt::Container*>(node.get());
        node = container ? container->child<rt::Node>(name) : nullptr;
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    return node;
}

bool OpeningPop::inReplay() const {
    Main* m = Main::getInstance();
    if (!m || !m->sceneController) return false;
    const auto current = m->sceneController->getStartClass();
    return current && *current == SceneClass::of<ReplayScene>();
}

void OpeningPop::popOpen() {
    openCommon();
    // The replay skips the pop's own opening: frame 46 ends it at once.
    if (_stat > 0 && inReplay()) stopAt(OPEN_END_FRAME);
}

void OpeningPop::openEnd() {
    BasePop::openEnd();
    startFlg = 1;
}

// Waits for the clip just started. animStep() polls it through watchAnimation(); after the tick
// that sees the end, the state takes one tick to reach END and another to drop animFlg.
void OpeningPop::hold() {
    animFlg = true;
    fadeStat = ANIM_PLAY;
}

// Hides the parts of all stages before showing those of the new one, so stages can be entered in
// any order, as the confirmation's way back needs. Clearing talkNext keeps the end of an earlier
// dialog from counting for this stage.
void OpeningPop::advanceOpeningStat(std::int32_t stat) {
    OpeningStat = stat;
    talkNext = 0;
    show(op01Anim_, false);
    show(soul1_, false);
    show(soul2_, false);
    for (const auto& d : select_) show(d, false);
    show(anim1_, false);
    show(anim2_, false);
    const bool replay = inReplay();
    switch (stat) {
    case STAT_OP01: show(op01Anim_, true); break;
    case STAT_OP02_0: show(soul1_, true); break;
    case STAT_OP02_1:
    case STAT_OP02_2:
    case STAT_OP02_3:
    case STAT_OP02_4: {
        show(soul1_, true);
        // A replay opens no dialog and starts no hold here; it only shows the soul clip.
        if (replay) break;
        const auto d = dialog(stat);
        if (!d) break;
        // Filled in at each opening, so an answer changed after going back shows up. The gender
        // doubles as the icon's frame number, and the first-person word is itself the frame label.
        if (stat == STAT_OP02_4) {
            if (charaIcon_ && (gender == 1 || gender == 2)) charaIcon_->stopAt(gender);
            if (confirmation_) confirmation_->setText(playerName);
            if (firstPersonClip_ && firstPersonClip_->frameOfLabel(firstPerson) > 0) firstPersonClip_->stopAt(firstPerson);
        }
        // OK switched the dialog's input off, so reopening must switch it on again. The
        // confirmation starts disabled and is enabled by watchAnimation() once fully open.
        dialogInput(stat, stat != STAT_OP02_4);
        d->setVisible(true);
        d->playFrom("POP_OPEN");
        hold();
        break;
    }
    case STAT_OP02_5:
        show(soul1_, true);
        if (soul2_) {
            // Takes the first soul clip's height before showing, so the two line up.
            if (soul1_) soul2_->setY(soul1_->y());
            soul2_->setVisible(true);
            soul2_->playFrom(2);
        }
        break;
    case STAT_OP03:
        if (anim1_) {
            anim1_->setVisible(true);
            anim1_->stopAt(2);
        }
        break;
    case STAT_OP03_ANIM_1:
        if (anim1_) {
            anim1_->setVisible(true);
            anim1_->playFrom(2);
            hold();
        }
        break;
    case STAT_OP03_ANIM_2: {
        show(anim1_, true);
        std::int32_t shown = gender;
        // A replay chooses no gender: the player's own stands in.
        if (replay && shown == 0 && main && main->saveDataManager) shown = main->saveDataManager->charaGender();
        if (genderClip_ && (shown == 1 || shown == 2)) genderClip_->stopAt(shown);
        if (anim2_) {
            anim2_->setVisible(true);
            anim2_->playFrom(2);
            hold();
        }
        break;
    }
    default: break;
    }
}

// Picture 0 hides the whole clip, 1 to 3 are swapped behind a fade, and 4 is swapped at once and
// held until its own animation ends. Any other number is logged and changes nothing.
void OpeningPop::ChangeImageNo(std::int32_t num) {
    if (num < 0 || num > 4) {
        logError("ChangeImageNo() @ no picture " + std::to_string(num));
        return;
    }
    changeImageNo = num;
    if (num == 0) {
        show(op01Anim_, false);
        // Held until the next tick.
        animFlg = true;
        fadeStat = END;
    } else if (num == 4) {
        ChangeImage();
        hold();
    } else {
        show(op01Fade_, true);
        animFlg = true;
        fadeStat = FADE_IN;
    }
}

void OpeningPop::ChangeImage() {
    for (const auto& picture : pictures_) show(picture, false);
    switch (changeImageNo) {
    case 0: show(op01Anim_, false); break;
    case 1: show(pictures_[0], true); break;
    case 2: show(pictures_[1], true); break;
    case 3:
        // ChangeImage() never shows haikei1_ again, so it stays hidden from picture 3 on.
        show(haikei1_, false);
        show(pictures_[2], true);
        break;
    case 4:
        if (pictures_[3]) {
            pictures_[3]->setVisible(true);
            pictures_[3]->playFrom(2);
        }
        break;
    default: break;
    }
}

void OpeningPop::play_loop() {
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg != 0) onButton(flg);
    // Latched once the confirmation is reached and not reset in this class; from then on OK in an
    // earlier dialog leads back to the confirmation.
    if (OpeningStat == STAT_OP02_4) lastChangeFlg = 1;
    animStep();
}

void OpeningPop::onButton(std::int32_t code) {
    switch (OpeningStat) {
    case STAT_OP02_1:
    case STAT_OP02_2:
        if (code == BUTTON_OK) {
            dialogInput(OpeningStat, false);
            // Skips the closing animation, since advanceOpeningStat() hides the dialog at once.
            if (lastChangeFlg == 1) advanceOpeningStat(STAT_OP02_4);
            else closeDialog(OpeningStat);
        } else {
            choose(code);
        }
        break;
    case STAT_OP02_3:
        // A rejected name keeps the dialog open with the replaced text, and OK has to be pressed
        // again.
        if (code != BUTTON_OK || !ketteiSyori()) break;
        // Stored before the stage changes, because the confirmation copies playerName when it
        // opens.
        playerName = nameDisp_ ? nameDisp_->text() : std::string(DEFAULT_NAME);
        dialogInput(OpeningStat, false);
        releaseKeyboard();
        if (lastChangeFlg == 1) advanceOpeningStat(STAT_OP02_4);
        else closeDialog(OpeningStat);
        saveCharacter();
        break;
    case STAT_OP02_4:
        // The codes do not follow the stage order: BUTTON_2 goes to the name and BUTTON_3 to the
        // first person.
        if (code == BUTTON_1) advanceOpeningStat(STAT_OP02_1);
        else if (code == BUTTON_2) advanceOpeningStat(STAT_OP02_3);
        else if (code == BUTTON_3) advanceOpeningStat(STAT_OP02_2);
        else if (code == BUTTON_OK) {
            dialogInput(OpeningStat, false);
            closeDialog(OpeningStat);
            changeMainPopPlayer = 1;
            saveCharacter();
        }
        break;
    default: break;
    }
}

// Records an answer without leaving the dialog, so the player can change it until OK. The chosen
// button goes to frame 3 and the others to frame 2: BUTTON_3 in the second dialog gives index 2
// and the word 我.
void OpeningPop::choose(std::int32_t code) {
    if (OpeningStat == STAT_OP02_1) {
        if (code != BUTTON_1 && code != BUTTON_2) return;
        const int chosen = code - BUTTON_1;
        for (int i = 0; i < 2; ++i) {
            if (genderButtons_[i]) genderButtons_[i]->stopAt(i == chosen ? 3 : 2);
            meidoChange(icons_[i], i == chosen ? 0 : -0.5);
        }
        show(okButtons_[0], true);
        gender = code;
    } else {
        static constexpr std::string_view kWords[] = {"私", "僕", "我", "俺"};
        if (code < BUTTON_1 || code > BUTTON_4) return;
        const int chosen = code - BUTTON_1;
        for (int i = 0; i < 4; ++i) {
            if (personButtons_[i]) personButtons_[i]->stopAt(i == chosen ? 3 : 2);
        }
        show(okButtons_[1], true);
        firstPerson = std::string(kWords[chosen]);
    }
}

// The dialog stays visible while it closes; talkNext follows when watchAnimation() meets
// CLOSE_END.
void OpeningPop::closeDialog(std::int32_t stat) {
    const auto d = dialog(stat);
    if (!d) return;
    d->playFrom("POP_CLOSE");
    hold();
}

void OpeningPop::dialogInput(std::int32_t stat, bool on) {
    if (const auto d = dialog(stat)) Tutility::toEnabled(d, on);
}

// Called on OK of the name and of the confirmation. A gender or first person changed after going
// back is therefore saved only by the next of these two.
void OpeningPop::saveCharacter() {
    if (main && main->saveDataManager) main->saveDataManager->charaDataSave(gender, firstPerson, playerName);
}

// Moves one state per tick. A fade from clear to full takes about 20 ticks at 0.05 each, the
// picture changes at full cover, and after a short delay the cover fades away again. animFlg falls
// only in END.
void OpeningPop::animStep() {
    switch (fadeStat) {
    case END: animFlg = false; break;
    case ANIM_PLAY: watchAnimation(); break;
    case ANIM_END: fadeStat = END; break;
    case FADE_IN:
        if (op01Fade_ && op01Fade_->visible()) op01Fade_->setAlpha(op01Fade_->alpha() + 0.05);
        // Without a fade clip the picture is swapped on the first tick.
        if (!op01Fade_ || op01Fade_->alpha() >= 1) {
            ChangeImage();
            // Repeated steps of 0.05 can overshoot, so the value is set exactly.
            if (op01Fade_) op01Fade_->setAlpha(1);
            sceneDelayCnt = 0;
            fadeStat = FADE_DELAY;
        }
        break;
    case FADE_DELAY: {
        const std::int32_t fps = main ? main->fps : 24;
        // At 24 fps the limit is 4.8 cut to 4, so the cover stays for four ticks.
        if (++sceneDelayCnt >= static_cast<std::int32_t>(fps * 0.2)) fadeStat = FADE_OUT;
        break;
    }
    case FADE_OUT:
        if (op01Fade_ && op01Fade_->visible()) op01Fade_->setAlpha(op01Fade_->alpha() - 0.05);
        if (!op01Fade_ || op01Fade_->alpha() <= 0) {
            show(op01Fade_, false);
            if (op01Fade_) op01Fade_->setAlpha(0);
            sceneDelayCnt = 0;
            fadeStat = FADE_AFTER_DELAY;
        }
        break;
    case FADE_AFTER_DELAY: fadeStat = END; break;
    default: fadeStat = END; break;
    }
}

// Called only during a hold. A missing clip counts as finished, so it cannot keep animFlg raised.
void OpeningPop::watchAnimation() {
    switch (OpeningStat) {
    case STAT_OP01:
        if (pictures_[3] && pictures_[3]->frameLabel() == "Anim_End") fadeStat = ANIM_END;
        else if (!pictures_[3]) fadeStat = ANIM_END;
        break;
    case STAT_OP02_1:
    case STAT_OP02_2:
    case STAT_OP02_3:
    case STAT_OP02_4: {
        const auto d = dialog(OpeningStat);
        const std::string_view label = d ? d->frameLabel() : "CLOSE_END";
        // The same hold serves opening and closing, and the label tells which has ended; only a
        // close raises talkNext.
        if (label == "OPEN_END") {
            if (OpeningStat == STAT_OP02_4) dialogInput(OpeningStat, true);
            fadeStat = ANIM_END;
        } else if (label == "CLOSE_END") {
            talkNext = 1;
            fadeStat = ANIM_END;
        }
        break;
    }
    case STAT_OP03_ANIM_1:
        if (!anim1_ || anim1_->frameLabel() == "ANIM_END") {
            if (main && main->soundMaster) main->soundMaster->playSE("SE_SHOP_FALL2");
            fadeStat = ANIM_END;
        }
        break;
    case STAT_OP03_ANIM_2:
        // The spotlight dims over about five ticks from full, and the stage ends only when it is
        // dark and the animation has finished.
        if (spotlight_) spotlight_->setAlpha(spotlight_->alpha() - 0.2);
        if ((!anim2_ || anim2_->frameLabel() == "ANIM_END") && (!spotlight_ || spotlight_->alpha() <= 0)) fadeStat = ANIM_END;
        break;
    default:
        // A hold with nothing to wait for would never end.
        fadeStat = ANIM_END;
        break;
    }
}

// Judges the name on OK. Stray spaces are removed and the name accepted, but an empty or overlong
// one is replaced and refused, so the player sees the new text before confirming it. placeholder_
// is not consulted, so an untouched placeholder is judged like typed text. With no field it
// accepts, and onButton() falls back to DEFAULT_NAME.
bool OpeningPop::ketteiSyori() {
    if (!nameDisp_) return true;
    const std::string name = withoutSpaces(nameDisp_->text());
    if (name.empty()) {
        toPlaceholder(DEFAULT_NAME);
        return false;
    }
    // Length counts UTF-16 units, so a character outside the basic plane counts as two.
    if (rt::utf16Length(name) > NAME_LENGTH_MAX) {
        toPlaceholder(rt::cutUtf16(name, NAME_LENGTH_MAX));
        return false;
    }
    if (name != nameDisp_->text()) nameDisp_->setText(name);
    return true;
}

// Text set here is wiped when the field next gains focus, and that includes a name cut to length
// by ketteiSyori().
void OpeningPop::toPlaceholder(std::string_view text) {
    placeholder_ = true;
    nameDisp_->setText(text);
    nameDisp_->setAlpha(PLACEHOLDER_ALPHA);
}

// Only placeholder text is cleared; a typed name stays for further editing.
void OpeningPop::keyboardOpened() {
    if (!placeholder_) return;
    placeholder_ = false;
    nameDisp_->setAlpha(1);
    nameDisp_->setText("");
}

// Tidies the text when focus leaves. An overlong name is cut but remains typed text, whereas
// ketteiSyori() turns it into a placeholder.
void OpeningPop::keyboardClosed(const rt::Event& e) {
    // A press on OK keeps the keyboard: OK judges the text as typed.
    if (okButtons_[2] && okButtons_[2]->visible() && okButtons_[2]->hitTestPoint(e.stagePos)) return;
    std::string name = withoutSpaces(nameDisp_->text());
    if (!placeholder_ && name.empty()) {
        toPlaceholder(DEFAULT_NAME);
        return;
    }
    if (rt::utf16Length(name) > NAME_LENGTH_MAX) name = rt::cutUtf16(name, NAME_LENGTH_MAX);
    if (name != nameDisp_->text()) nameDisp_->setText(name);
}

// Does nothing unless the field has focus, so callers need not check first.
void OpeningPop::releaseKeyboard() {
    if (!nameDisp_ || !nameDisp_->hasFocus()) return;
    if (rt::Stage* stage = nameDisp_->stage()) rt::InputDispatcher::releaseFocus(*stage);
}

void OpeningPop::remove() {
    // Needs the field's stage, so it comes before the base class removes the pop.
    releaseKeyboard();
    BasePop::remove();
}

} // namespace game
