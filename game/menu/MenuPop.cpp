/*
 * Drives the menu dialog: its entries, sound switches, text speed and volume sliders, plus the
 * pop-ups opened from it. Listeners do little more than record, a button code in buttonFlg and the
 * latest touch in touchFlg_ and touchEvent_. play_loop() takes both once per frame, runs the
 * sliders and the child pop-ups, passes the touch to the sliders if no child is open, and then
 * carries out the code. Settings go through the save data manager, and popOpen() brings the
 * buttons in line with them.
 */
#include "game/menu/MenuPop.h"

#include <string>

#include "game/ads/AdManager.h"
#include "game/battle/BattleParts.h"
#include "game/data/SaveDataManager.h"
#include "game/menu/MenuTutorialPop.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/sound/BaseSoundSlider.h"
#include "game/sound/SoundMaster.h"
#include "game/services/LineAtPop.h"
#include "game/services/ReviewPop.h"
#include "game/services/SharePop.h"
#include "game/util/Tutility.h"
#include "runtime/display/Clip.h"

namespace game {

namespace {
// entryButton() and speedButton() return references, so their null result needs an object that
// outlives the call.
const std::shared_ptr<rt::Clip> kNone;
}

MenuPop::MenuPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    close_ = battle_parts::require<rt::Clip>(d, "mc_closeButton", CLASS_NAME);
    const auto entries = battle_parts::require<rt::Container>(d, "mc_buttonDialog", CLASS_NAME);
    for (std::int32_t code = 1; code <= ENTRY_MAX; ++code) {
        entries_[static_cast<std::size_t>(code)] =
            battle_parts::require<rt::Clip>(entries.get(), "button_" + std::to_string(code), CLASS_NAME);
    }
    const auto settings = battle_parts::require<rt::Container>(d, "mc_settingDialog", CLASS_NAME);
    const rt::Container* s = settings.get();
    bgmButton_ = battle_parts::require<rt::Clip>(s, "mc_soundButtonBGM", CLASS_NAME);
    seButton_ = battle_parts::require<rt::Clip>(s, "mc_soundButtonSE", CLASS_NAME);
    speedButtons_[SaveDataManager::WRITE_SPEED_SLOW] = battle_parts::require<rt::Clip>(s, "button_slowSpeed", CLASS_NAME);
    speedButtons_[SaveDataManager::WRITE_SPEED_NORMAL] =
        battle_parts::require<rt::Clip>(s, "button_normalSpeed", CLASS_NAME);
    speedButtons_[SaveDataManager::WRITE_SPEED_FASTEST] =
        battle_parts::require<rt::Clip>(s, "button_fastestSpeed", CLASS_NAME);
    bgmSlider_ = battle_parts::require<BaseSoundSlider>(s, "mc_bgmSlider", CLASS_NAME);
    seSlider_ = battle_parts::require<BaseSoundSlider>(s, "mc_seSlider", CLASS_NAME);
    adDummy_ = battle_parts::require<rt::Clip>(this, "mc_adDummy", CLASS_NAME);
    // Both frame actions are registered or neither. A clip that is too short is logged and the
    // menu is still built, but openEnd() and frameEnd() are not hooked to its frames.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("MenuPop() @ fewer than 18 frames");
    }
    if (bgmSlider_) bgmSlider_->checkAlreadyInstalled();
    if (seSlider_) seSlider_->checkAlreadyInstalled();
    Main* m = battle_parts::root();
    if (adDummy_ && m) adDummy_->setY(adDummy_->y() + m->adjY);
    // Without a button manager nothing below is registered, the touch listeners for the sliders
    // included.
    if (!m || !m->buttonManager) return;
    // The listeners capture a raw this and test this token before touching a member. remove()
    // gives the token up, so it can expire while the menu object itself still exists.
    std::weak_ptr<bool> alive = alive_;
    for (std::int32_t code = 1; code <= ENTRY_MAX; ++code) {
        const auto& button = entries_[static_cast<std::size_t>(code)];
        if (!button) continue;
        m->buttonManager->addEventListenerDownUp(button, [this, alive](rt::Event& e) {
            if (alive.expired()) return;
            Main* r = battle_parts::root();
            // The code given at registration comes back through the click manager's key. Without
            // that manager the key is 0, which the range test drops, so no entry is recorded.
            const std::int32_t key = r && r->myClickManager ? r->myClickManager->getKey(e) : 0;
            if (key >= 1 && key <= ENTRY_MAX) buttonFlg = key;
        }, 0.9, code);
    }
    auto record = [this, alive](std::int32_t code) {
        return [this, alive, code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        };
    };
    if (bgmButton_) m->buttonManager->addEventListenerDownUp(bgmButton_, record(BUTTON_BGM), 0.9);
    if (seButton_) m->buttonManager->addEventListenerDownUp(seButton_, record(BUTTON_SE), 0.9);
    for (std::int32_t speed = SaveDataManager::WRITE_SPEED_SLOW; speed <= SaveDataManager::WRITE_SPEED_FASTEST; ++speed) {
        const auto& button = speedButtons_[static_cast<std::size_t>(speed)];
        if (!button) continue;
        // A second speed must not be taken before the next frame applies the first.
        m->buttonManager->addEventListenerDownUp(button, [this, alive, speed](rt::Event&) {
            if (alive.expired()) return;
            // Maps a speed to its button code by its distance from the slow speed: one step above
            // WRITE_SPEED_SLOW gives BUTTON_SLOW_SPEED + 1. The speeds and the button codes must
            // therefore run in the same order without gaps, or play_loop() applies another speed.
            buttonFlg = BUTTON_SLOW_SPEED + speed - SaveDataManager::WRITE_SPEED_SLOW;
            speedLocked_ = true;
            for (const auto& b : speedButtons_) Tutility::toEnabled(b, false);
        }, 0.9);
    }
    if (close_) addCloseButton(close_, closeHandler(), 0.9);
    // The menu itself listens for touches, and forwardTouch() later hands them to the sliders.
    if (m->myClickManager) {
        const auto self = battle_parts::handleOf(this, alive_);
        auto latch = [this, alive](int kind) {
            return [this, alive, kind](rt::Event& e) {
                if (!alive.expired()) latchTouch(kind, e);
            };
        };
        m->myClickManager->addEventListenerDownUp(self, latch(TOUCH_DOWN), latch(TOUCH_UP));
        m->myClickManager->addEventListenerMove(self, latch(TOUCH_MOVE));
        m->myClickManager->addEventListenerOut(self, latch(TOUCH_OUT));
        m->myClickManager->setDownMeido(self, 0);
    }
}

// Codes run from 1 to ENTRY_MAX; any other value gives the null pointer instead of reading past
// the array.
const std::shared_ptr<rt::Clip>& MenuPop::entryButton(std::int32_t code) const {
    return code >= 1 && code <= ENTRY_MAX ? entries_[static_cast<std::size_t>(code)] : kNone;
}

const std::shared_ptr<rt::Clip>& MenuPop::speedButton(std::int32_t speed) const {
    return speed >= SaveDataManager::WRITE_SPEED_SLOW && speed <= SaveDataManager::WRITE_SPEED_FASTEST
               ? speedButtons_[static_cast<std::size_t>(speed)]
               : kNone;
}

// One touch is kept per frame, the latest: a down followed by an up before the next play_loop()
// leaves just the up. Whoever receives the stored copy must do without its targets, which are
// cleared below.
void MenuPop::latchTouch(int kind, const rt::Event& e) {
    touchFlg_ = kind;
    touchEvent_ = e;
    // The latch must not keep the display tree alive.
    touchEvent_->target.reset();
    touchEvent_->relatedTarget.reset();
    touchEvent_->currentTarget = nullptr;
}

bool MenuPop::inTitleScene() const {
    Main* m = battle_parts::root();
    if (!m || !m->sceneController) return false;
    const auto current = m->sceneController->getStartClass();
    // With no scene class reported the answer is false, so popOpen() then lays the menu out as it
    // does during play.
    return current && *current == m->titleSceneClass;
}

void MenuPop::popOpen() {
    openCommon();
    Main* m = battle_parts::root();
    if (bgmSlider_) bgmSlider_->refreshVol();
    if (seSlider_) seSlider_->refreshVol();
    // The pop-up is already open and the sliders refreshed at this point; without save data the
    // buttons keep the look they had.
    if (!m || !m->saveDataManager) return;
    if (bgmButton_) m->saveDataManager->changeSoundBgmMC(*bgmButton_);
    if (seButton_) m->saveDataManager->changeSoundSeMC(*seButton_);
    const bool title = inTitleScene();
    if (close_) close_->setVisible(title);
    // These two entries are dimmed and disabled in the title scene. Both settings are written on
    // every opening, so a menu reused in another scene does not keep the old state.
    for (const std::int32_t code : {BUTTON_TITLE, BUTTON_PLAYTUTORIAL}) {
        const auto& button = entries_[static_cast<std::size_t>(code)];
        meidoChange(button, title ? DIMMED : 0);
        Tutility::toEnabled(button, !title);
    }
    if (adDummy_) adDummy_->setVisible(!title);
    std::int32_t speed = m->saveDataManager->writeSpeedStat();
    // A stored speed out of range would match no button, leaving all of them OFF and enabled.
    // Normal speed is taken instead, and the call below also hands it to the save data, replacing
    // the bad value.
    if (speed < SaveDataManager::WRITE_SPEED_SLOW || speed > SaveDataManager::WRITE_SPEED_FASTEST) {
        logError("popOpen() @ text speed " + std::to_string(speed) + " stored: normal speed taken");
        speed = SaveDataManager::WRITE_SPEED_NORMAL;
    }
    // Sets notifyParentChangeWriteSpeed as well, so every opening that gets this far reports the
    // speed, even an unchanged one.
    changeWriteSpeed(speed);
}

void MenuPop::popClose() {
    closeCommon();
    if (adDummy_) adDummy_->setVisible(false);
}

// Undoes the lock of a speed press that was not applied. The ON and OFF frames stay as they are,
// since the stored speed has not changed; its own button remains disabled.
void MenuPop::unlockSpeedButtons() {
    speedLocked_ = false;
    Main* m = battle_parts::root();
    const std::int32_t current = m && m->saveDataManager ? m->saveDataManager->writeSpeedStat() : 0;
    for (std::int32_t s = SaveDataManager::WRITE_SPEED_SLOW; s <= SaveDataManager::WRITE_SPEED_FASTEST; ++s)
        Tutility::toEnabled(speedButtons_[static_cast<std::size_t>(s)], s != current);
}

// Ends the lock set by the press, stores and reports the speed, then redraws the buttons. The
// chosen one shows ON and is disabled, so the current speed cannot be picked again.
void MenuPop::changeWriteSpeed(std::int32_t speed) {
    speedLocked_ = false;
    Main* m = battle_parts::root();
    if (m && m->saveDataManager) m->saveDataManager->changeWriteSpeedStat(speed);
    notifyParentChangeWriteSpeed = speed;
    for (std::int32_t s = SaveDataManager::WRITE_SPEED_SLOW; s <= SaveDataManager::WRITE_SPEED_FASTEST; ++s) {
        const auto& button = speedButtons_[static_cast<std::size_t>(s)];
        if (!button) continue;
        button->stopAt(s == speed ? "ON" : "OFF");
        Tutility::toEnabled(button, s != speed);
    }
}

void MenuPop::forwardTouch(int kind, rt::Event& e) {
    // Both sliders receive each touch, as the latched event carries no target to choose one by.
    for (BaseSoundSlider* slider : {bgmSlider_.get(), seSlider_.get()}) {
        if (!slider) continue;
        switch (kind) {
        case TOUCH_DOWN: slider->onDown(e); break;
        case TOUCH_UP: slider->onUp(e); break;
        case TOUCH_OUT: slider->onOut(e); break;
        case TOUCH_MOVE: slider->onMove(e); break;
        default: break;
        }
    }
}

// Tells whether a child pop-up is open, running the children on the way. Each is asked for its
// state after its own loop, so one that closes in this frame no longer counts. The first open
// child ends the search, and those after it are not run in this frame.
bool MenuPop::pop_loop() {
    if (tutorialPop_) {
        tutorialPop_->play_loop();
        if (tutorialPop_->stat() > 0) return true;
    }
    if (lineAtPop_) {
        lineAtPop_->play_loop();
        if (lineAtPop_->stat() > 0) return true;
    }
    if (sharePop_) {
        sharePop_->play_loop();
        if (sharePop_->stat() > 0) return true;
    }
    if (reviewPop_) {
        reviewPop_->play_loop();
        if (reviewPop_->stat() > 0) return true;
    }
    return false;
}

// A child is created and added on first use, then kept and opened again, so addChild() runs once
// per slot.
template <class T>
void MenuPop::openChild(std::shared_ptr<T>& slot) {
    if (!slot) {
        slot = rt::make<T>();
        addChild(slot);
    }
    slot->popOpen();
}

void MenuPop::play_loop() {
    // Presses and touches are taken out before any work, so one that arrives while this frame runs
    // is kept for the next.
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    const int touch = touchFlg_;
    touchFlg_ = 0;
    std::optional<rt::Event> event = std::move(touchEvent_);
    // A moved-from optional still holds a value, so it has to be emptied explicitly.
    touchEvent_.reset();
    // The sliders run before the touch is forwarded, so their own loop first sees its effect in
    // the next frame.
    if (bgmSlider_) bgmSlider_->play_loop();
    if (seSlider_) seSlider_->play_loop();
    popActiveFlg = pop_loop();
    // A touch made while a child is open is dropped, not saved up: the latch has already been
    // cleared.
    if (!popActiveFlg && touch != 0 && event) forwardTouch(touch, *event);
    // A later press of the same frame took the place of a speed press: the speeds must not stay
    // locked till the next opening.
    if (speedLocked_ && (code < BUTTON_SLOW_SPEED || code > BUTTON_FASTEST_SPEED)) unlockSpeedButtons();
    Main* m = battle_parts::root();
    switch (code) {
    case BUTTON_CLOSE: popClose(); break;
    case BUTTON_TITLE:
        if (!m) break;
        // Effects are stopped before the scene change is requested.
        if (m->soundMaster) m->soundMaster->stopSEAll();
        if (m->sceneController) m->sceneController->toScene(m->titleSceneClass);
        break;
    // pop_loop() has already run, so a child opened here gets its first loop in the next frame.
    case BUTTON_PLAYTUTORIAL: openChild(tutorialPop_); break;
    case BUTTON_LINE_AT: openChild(lineAtPop_); break;
    case BUTTON_SHARE: openChild(sharePop_); break;
    case BUTTON_REVIEW: openChild(reviewPop_); break;
    case BUTTON_OSUSUME:
        if (m && m->adManager) m->adManager->showJishaWall();
        break;
    case BUTTON_BGM:
        if (m && m->saveDataManager && bgmButton_) m->saveDataManager->changeSoundBgmStat(*bgmButton_);
        break;
    case BUTTON_SE:
        if (m && m->saveDataManager && seButton_) m->saveDataManager->changeSoundSeStat(*seButton_);
        break;
    case BUTTON_SLOW_SPEED: changeWriteSpeed(SaveDataManager::WRITE_SPEED_SLOW); break;
    case BUTTON_NORMAL_SPEED: changeWriteSpeed(SaveDataManager::WRITE_SPEED_NORMAL); break;
    case BUTTON_FASTEST_SPEED: changeWriteSpeed(SaveDataManager::WRITE_SPEED_FASTEST); break;
    default: break;
    }
}

void MenuPop::remove() {
    // The casts bring the four types to one base pointer; a child that was not opened is null and
    // is skipped.
    for (BasePop* child : {static_cast<BasePop*>(tutorialPop_.get()), static_cast<BasePop*>(lineAtPop_.get()),
                           static_cast<BasePop*>(sharePop_.get()), static_cast<BasePop*>(reviewPop_.get())}) {
        if (child) child->remove();
    }
    if (bgmSlider_) bgmSlider_->remove();
    if (seSlider_) seSlider_->remove();
    BasePop::remove();
    // Gives up the token last, after the children, the sliders and the base have been removed;
    // once it has expired, a late press or touch does nothing.
    alive_.reset();
}

} // namespace game
