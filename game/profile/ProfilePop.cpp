/*
 * Fills the profile panel from the save data and the tables, and runs the two dialogs that change
 * the player's name and first-person word. The handlers recorded here only store a code in a flag;
 * play_loop reads the panel's flag each frame, opens a dialog if asked, and lets stepDialog run
 * nameStep or personStep while that dialog rests at its open frame. A confirmed change is saved at
 * once, and the panel then shows the value read back from the save. ProfileUpdateData does the
 * full refresh and ends the bar's part with dispbar, which relies on the mask size measured in the
 * constructor.
 */
#include "game/profile/ProfilePop.h"

#include <algorithm>
#include <string>

#include "game/battle/BattleParts.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/ranking/RankTexts.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/sound/SoundVolume.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace bp = battle_parts;

namespace {

// Removes the first occurrence of `space`, if any.
void removeFirst(std::string& text, std::string_view space) {
    if (const auto at = text.find(space); at != std::string::npos) text.erase(at, space.size());
}

// Pasted tabs have no place in a one-line name.
std::string withoutTabs(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    return text;
}

} // namespace

ProfilePop::ProfilePop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = bp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = bp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    // A bare pointer is enough for the lookups below, because dialogMC keeps the container alive
    // for them.
    const rt::Container* d = dialogMC.get();
    close_ = bp::require<rt::Clip>(d, "mc_CloseButton", CLASS_NAME);
    name_ = bp::require<rt::TextField>(d, "text_name", CLASS_NAME);
    nameButton_ = bp::require<rt::Clip>(d, "mc_nameChangeButton", CLASS_NAME);
    firstPerson_ = bp::require<rt::Clip>(d, "mc_firstPerson", CLASS_NAME);
    personButton_ = bp::require<rt::Clip>(d, "mc_firstPersonChangeButton", CLASS_NAME);
    charHolder_ = bp::require<rt::Container>(d, "mc_char", CLASS_NAME);
    if (charHolder_) {
        // Whatever the holder came with is dropped, and an empty node takes its place;
        // ProfileUpdateData gives it a picture once the saved gender is known.
        charHolder_->removeChildren();
        portrait_ = std::make_shared<rt::PictureNode>(nullptr, true);
        charHolder_->addChild(portrait_);
    }
    rank_ = bp::require<rt::TextField>(d, "text_Ranking", CLASS_NAME);
    for (std::size_t i = 0; i < stars_.size(); ++i)
        stars_[i] = RankTexts::putStar(bp::require<rt::Container>(d, "mc_star" + std::to_string(i + 1), CLASS_NAME));
    level_ = bp::require<rt::TextField>(d, "text_Level", CLASS_NAME);
    barMask_ = bp::require<rt::Node>(d, "mc_barmask", CLASS_NAME);
    if (barMask_) {
        // Width and scale are taken here, before dispbar first changes the mask. Measured after a
        // refresh, they would describe a partly filled bar, and each later fill would be computed
        // from too small a full width. The fraction is cut off: 196.7 counts as 196.
        fullWidth_ = std::trunc(barMask_->width());
        maskScale_ = barMask_->scaleX();
        if (auto fill = d ? d->child<rt::Node>("mc_bar") : nullptr) fill->setMask(barMask_);
    }
    nextExp_ = bp::require<rt::TextField>(d, "text_nextLevelExp", CLASS_NAME);
    storyName_ = bp::require<rt::TextField>(d, "text_storyName", CLASS_NAME);
    nextStory_ = bp::require<rt::TextField>(d, "text_nextStoryRanking", CLASS_NAME);
    if (auto kaihou = bp::require<rt::Node>(d, "mc_kaihou", CLASS_NAME)) kaihou->setVisible(false);

    namePop_ = bp::require<rt::Clip>(this, "mc_nameChangePop", CLASS_NAME);
    const auto nameDialog = bp::require<rt::Container>(namePop_.get(), "mc_nameChangedialog", CLASS_NAME);
    nameField_ = bp::require<rt::TextField>(nameDialog.get(), "mc_nameDisp", CLASS_NAME);
    nameOk_ = bp::require<rt::Clip>(nameDialog.get(), "mc_select03_OKbutton", CLASS_NAME);
    personPop_ = bp::require<rt::Clip>(this, "mc_itininnsyouPop", CLASS_NAME);
    const auto personDialog = bp::require<rt::Container>(personPop_.get(), "mc_firstPersonChangedialog", CLASS_NAME);
    for (std::size_t i = 0; i < options_.size(); ++i)
        options_[i] = bp::require<rt::Clip>(personDialog.get(), "select_02_button" + std::to_string(i + 1), CLASS_NAME);
    personOk_ = bp::require<rt::Clip>(personDialog.get(), "mc_select02_OKbutton", CLASS_NAME);
    for (const auto& dialog : {namePop_, personPop_}) {
        if (!dialog) continue;
        dialog->stop();
        dialog->setVisible(false);
        // stepDialog moves a dialog on by comparing its frame with these labels, and frame 0
        // stands for a label that was not found, so a gap is logged at once.
        for (const char* label : {"POP_OPEN", "OPEN_END", "POP_CLOSE", "CLOSE_END"})
            if (dialog->frameOfLabel(label) == 0) logError("ProfilePop() @ a dialog without \"" + std::string(label) + "\"");
    }
    if (nameField_) {
        // The saved name waits in the field, dimmed, until the keyboard opens on it.
        nameField_->setAlpha(PLACEHOLDER_ALPHA);
        nameField_->setMultiline(false);
        // These three handlers capture this, so their ids are kept for remove() to take them off
        // the field.
        focusInId_ = nameField_->addListener(rt::EventType::FocusIn, [this](rt::Event&) { onKeyboard(true); });
        focusOutId_ = nameField_->addListener(rt::EventType::FocusOut, [this](rt::Event&) { onKeyboard(false); });
        changeId_ = nameField_->addListener(rt::EventType::TextChange, [this](rt::Event&) {
            // Text is set only when a tab was found. Should setText raise another change event,
            // that second pass finds no tab and ends there. The caret goes to the end because the
            // text has become shorter.
            if (nameField_->text().find('\t') != std::string::npos) {
                nameField_->setText(withoutTabs(nameField_->text()));
                nameField_->setCaretIndex(nameField_->length());
            }
        });
    }
    // The later of the two frames is tested, so both scripts are attached or neither is.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("ProfilePop() @ fewer than 18 frames");
    }
    Main* m = bp::root();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = token_;
    // Makes a handler that writes a code into one of the flags. It refers to the member itself, so
    // it must not run once the pop is gone; the weak pointer to token_ expires with the pop and
    // turns a late tap into nothing. The codes are nonzero, as 0 in a flag means that no tap is
    // waiting.
    auto record = [alive](std::int32_t& flg, std::int32_t code) {
        return [alive, &flg, code](rt::Event&) {
            if (!alive.expired()) flg = code;
        };
    };
    if (close_) addCloseButton(close_, closeHandler(), 0.9);
    if (nameButton_) m->buttonManager->addEventListenerDownUp(nameButton_, record(buttonFlg, BUTTON_NAME), 0.9);
    if (personButton_)
        m->buttonManager->addEventListenerDownUp(personButton_, record(buttonFlg, BUTTON_FIRSTPERSON), 0.9);
    if (nameOk_) m->buttonManager->addEventListenerDownUp(nameOk_, record(nameFlg_, BUTTON_NAME_OK), 0.9);
    if (personOk_) m->buttonManager->addEventListenerDownUp(personOk_, record(personFlg_, BUTTON_PERSON_OK), 0.9);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // The four words get codes 11 to 14 in the order of FIRST_PERSONS; personStep turns a code
        // back into an index by taking BUTTON_1 off again.
        const std::int32_t code = BUTTON_1 + static_cast<std::int32_t>(i);
        if (options_[i]) m->buttonManager->addEventListenerDownUp(options_[i], record(personFlg_, code), 0.9, code);
    }
}

void ProfilePop::popOpen() {
    if (_stat > 0) return;
    openCommon();
    for (const auto& dialog : {namePop_, personPop_})
        if (dialog) dialog->setVisible(false);
    ProfileUpdateData();
}

void ProfilePop::setText(const std::shared_ptr<rt::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// Works on the part of the experience that belongs to the current level. With points 150, before
// 100 and next 300, it is 50 out of 200. The values become doubles before the subtraction, so
// large totals cannot overflow, and a zero or negative span returns early instead of dividing.
std::int32_t ProfilePop::barPercent(std::int32_t points, std::int32_t before, std::int32_t next) {
    const double span = static_cast<double>(next) - before;
    if (!(span > 0)) return 0;
    return wholePercent(static_cast<double>(points) - before, span);
}

void ProfilePop::ProfileUpdateData() {
    Main* m = bp::root();
    // Without the save or the tables nothing is touched, and the panel keeps what it last showed.
    if (!m || !m->saveDataManager || !m->dataTable) return;
    const SaveDataManager& save = *m->saveDataManager;
    Tables& tables = *m->dataTable;
    setText(name_, save.playerName());
    if (firstPerson_) firstPerson_->stopAt(save.firstPerson());
    const std::int32_t rank = save.getRankingNum();
    if (rank_) RankTexts::setSuffixed(*rank_, std::to_string(rank) + "位", RANK_SUFFIX_SIZE, format_);
    if (portrait_) {
        // Any saved value other than 2 falls back to 1, so the picture name always ends in 1 or 2.
        const std::int32_t gender = save.charaGender() == 2 ? 2 : 1;
        auto picture = m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp("suzinkou_normal_" + std::to_string(gender),
                                                                              PORTRAIT_SCALE)
                                           : nullptr;
        portrait_->setPicture(picture);
        // Puts the middle of the picture's bottom edge on the holder's origin: a 200 by 300
        // picture goes to (-100, -300), so portraits of different heights stand on the same line.
        if (picture) portrait_->setPosition(-picture->width() / 2.0, -static_cast<double>(picture->height()));
    }
    const std::int32_t shopClass = tables.getShopClass();
    // Star i + 1 shows up to the shop's class: class 3 lights the first three and hides the rest.
    for (std::size_t i = 0; i < stars_.size(); ++i)
        if (stars_[i]) stars_[i]->setVisible(static_cast<std::int32_t>(i) + 1 <= shopClass);

    const std::int32_t level = save.getCatLevel();
    setText(level_, std::to_string(level));
    std::int32_t percent = 0;
    // At the top level there is no next one to look up, so the remaining experience reads 0 and
    // percent stays 0, which leaves the bar empty.
    if (level >= LEVEL_MAX) {
        setText(nextExp_, "0");
    } else {
        const std::int32_t points = save.getCatLevelPoint();
        const std::int32_t next = tables.getNextLevelPoint(level);
        // The table entry of the previous level is where the current one began, so both ends of
        // the span come from the same lookup.
        const std::int32_t before = tables.getNextLevelPoint(level - 1);
        if (next - before <= 0)
            logError("ProfileUpdateData() @ level " + std::to_string(level) + " has no span in the cat's table: the bar stays empty");
        percent = barPercent(points, before, next);
        // Widened to 64 bits before the subtraction, so that it cannot overflow. With next 300 and
        // points 150 the text is 150.
        setText(nextExp_, std::to_string(static_cast<std::int64_t>(next) - points));
    }
    // The clamp holds the bar inside its frame when the points lie outside the level's span.
    barWidth_ = std::clamp(fullWidth_ * percent / 100, 0.0, fullWidth_);
    dispbar();

    const std::int32_t cleared = RankTexts::clearedMainStories(save);
    setText(storyName_, RankTexts::storyProgress(cleared));
    if (nextStory_) RankTexts::setNextStory(*nextStory_, tables, rank, cleared, format_);
    setText(nameField_, save.playerName());
}

// Turns barWidth_ into a scale and a position for the mask. With a full width of 196 and 25
// percent, barWidth_ is 49, the scale a quarter of the original and x -98 + 24.5 = -73.5. Moving x
// by half the width keeps the left edge at BAR_LEFT for a mask centred on its origin. A full width
// of 0 gives fraction 0 rather than a division by zero.
void ProfilePop::dispbar() {
    if (!barMask_) return;
    const double fraction = fullWidth_ > 0 ? barWidth_ / fullWidth_ : 0;
    // A hair of width in place of none keeps the transform invertible.
    barMask_->setScaleX(maskScale_ * std::max(fraction, 1e-6));
    barMask_->setX(BAR_LEFT + barWidth_ / 2);
}

void ProfilePop::play_loop() {
    // Copied and cleared first, so one tap is acted on in one frame only.
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg == BUTTON_CLOSE) {
        closeCommon();
    } else if (flg == BUTTON_NAME && namePop_) {
        // A tap left over from the dialog's last showing is dropped before it opens again.
        nameFlg_ = 0;
        namePop_->setVisible(true);
        // The dialog takes no taps while it slides in, and the panel behind it takes none until
        // stepDialog reaches "CLOSE_END".
        Tutility::toEnabled(namePop_, false);
        if (dialogMC) Tutility::toEnabled(dialogMC, false);
        namePop_->playFrom("POP_OPEN");
    } else if (flg == BUTTON_FIRSTPERSON && personPop_) {
        personFlg_ = 0;
        personPop_->setVisible(true);
        Tutility::toEnabled(personPop_, false);
        if (dialogMC) Tutility::toEnabled(dialogMC, false);
        personPop_->playFrom("POP_OPEN");
        Main* m = bp::root();
        // Starts with the saved word marked. Without a save the empty word matches none of the
        // four, so no option is marked.
        choose(m && m->saveDataManager ? m->saveDataManager->firstPerson() : "");
    }
    stepDialog(namePop_, &ProfilePop::nameStep);
    stepDialog(personPop_, &ProfilePop::personStep);
}

void ProfilePop::stepDialog(const std::shared_ptr<rt::Clip>& dialog, void (ProfilePop::*step)()) {
    if (!dialog || !dialog->visible()) return;
    // Runs on every frame that the dialog rests here. Taps are switched on before the step,
    // because the step may switch them off again when it starts the closing animation; the other
    // order would undo that.
    if (dialog->frame() == dialog->frameOfLabel("OPEN_END")) {
        Tutility::toEnabled(dialog, true);
        (this->*step)();
    } else if (dialog->frame() == dialog->frameOfLabel("CLOSE_END")) {
        if (dialogMC) Tutility::toEnabled(dialogMC, true);
        // Once hidden, the dialog fails the visibility test above, so this branch runs once per
        // closing.
        dialog->setVisible(false);
    }
}

void ProfilePop::nameStep() {
    const std::int32_t flg = nameFlg_;
    nameFlg_ = 0;
    // ketteiSyori can rewrite the field, so it is called only after an OK tap, not on each frame
    // the player is typing. A refused name leaves the dialog open.
    if (flg != BUTTON_NAME_OK || !ketteiSyori()) return;
    takenName_ = nameField_ ? nameField_->text() : "";
    Tutility::toEnabled(namePop_, false);
    if (dialogMC) Tutility::toEnabled(dialogMC, false);
    namePop_->playFrom("POP_CLOSE");
    Main* m = bp::root();
    if (!m || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    // The save call takes all three values together, so gender and first-person word are handed
    // back as they are and only the name changes.
    save.charaDataSave(save.charaGender(), save.firstPerson(), takenName_);
    setText(name_, save.playerName());
}

// Marks one word, frame 3 for the match and frame 2 for the others, and keeps it in choice_.
// Nothing is saved until personStep sees the OK tap. The word is copied because the view may point
// into a string that ends with the call.
void ProfilePop::choose(std::string_view word) {
    choice_ = std::string(word);
    for (std::size_t i = 0; i < options_.size(); ++i)
        if (options_[i]) options_[i]->stopAt(FIRST_PERSONS[i] == word ? 3 : 2);
    if (personOk_) personOk_->setVisible(true);
}

void ProfilePop::personStep() {
    const std::int32_t flg = personFlg_;
    personFlg_ = 0;
    // Code 13, for example, selects index 2. A choice only moves the mark, and the dialog stays
    // open for another choice or OK.
    if (flg >= BUTTON_1 && flg < BUTTON_1 + static_cast<std::int32_t>(FIRST_PERSONS.size())) {
        choose(FIRST_PERSONS[static_cast<std::size_t>(flg - BUTTON_1)]);
        return;
    }
    if (flg != BUTTON_PERSON_OK) return;
    Tutility::toEnabled(personPop_, false);
    personPop_->playFrom("POP_CLOSE");
    Main* m = bp::root();
    if (!m || !m->saveDataManager) return;
    SaveDataManager& save = *m->saveDataManager;
    save.charaDataSave(save.charaGender(), choice_, save.playerName());
    if (firstPerson_) firstPerson_->stopAt(save.firstPerson());
}

// Puts the saved name back, dimmed. The alpha is also the mark by which onKeyboard tells a waiting
// name from a typed one.
void ProfilePop::toPlaceholder() {
    if (!nameField_) return;
    Main* m = bp::root();
    nameField_->setText(m && m->saveDataManager ? m->saveDataManager->playerName() : "");
    nameField_->setAlpha(PLACEHOLDER_ALPHA);
}

bool ProfilePop::ketteiSyori() {
    if (!nameField_) return false;
    std::string text = withoutTabs(nameField_->text());
    // At most one plain and one full-width space go, before the length is checked: " abcdef"
    // becomes six units and passes.
    removeFirst(text, " ");
    removeFirst(text, "\u3000");
    if (text.empty()) {
        toPlaceholder();
        return false;
    }
    // The length is counted in UTF-16 units, so a character outside the basic plane takes two of
    // the six. A longer name is cut and shown but not yet taken; a further OK tap accepts the cut
    // one.
    if (rt::utf16Length(text) > NAME_UNITS) {
        nameField_->setText(rt::cutUtf16(text, NAME_UNITS));
        nameField_->setAlpha(PLACEHOLDER_ALPHA);
        return false;
    }
    nameField_->setText(text);
    return true;
}

void ProfilePop::onKeyboard(bool opening) {
    if (!nameField_) return;
    if (opening) {
        // Only a dimmed field is emptied when the keyboard opens. Text the player has typed, at
        // alpha 1, stays for further editing.
        if (nameField_->alpha() == PLACEHOLDER_ALPHA) {
            nameField_->setText("");
            nameField_->setAlpha(1);
        }
        return;
    }
    // Leaving the field empty after typing brings the saved name back.
    if (nameField_->alpha() == 1 && nameField_->text().empty()) toPlaceholder();
    if (rt::utf16Length(nameField_->text()) > NAME_UNITS) nameField_->setText(rt::cutUtf16(nameField_->text(), NAME_UNITS));
}

void ProfilePop::remove() {
    if (nameField_) {
        // The handlers hold a bare this, so they must be off the field before the pop goes away.
        for (const auto id : {focusInId_, focusOutId_, changeId_}) nameField_->removeListener(id);
    }
    for (auto& star : stars_) {
        if (star) star->freePicture();
        star.reset();
    }
    if (portrait_) portrait_->freePicture();
    portrait_.reset();
    BasePop::remove();
}

} // namespace game
