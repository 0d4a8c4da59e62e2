/*
 * Collects the home screen's buttons by number and carries a press from tap to report: the handler
 * stores the number in pressed_, and play_loop moves it into the matching notifyParent field.
 * mcOpen and mcClose switch stat, which decides whether play_loop runs the fade and hands input
 * back. Debug taps leave that path and act at once. One list, fading(), serves both the fade and
 * the dimming, while the tutorial and the talk skip rely on changes to the child order.
 */
#include "game/hud/HomeButtonAllMC.h"

#include <optional>
#include <utility>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/util/Lightness.h"
#include "game/util/Tutility.h"

namespace game {
namespace {

// The position is the button number, so the order must match the BUTTON_ constants: entry 2 is
// BUTTON_BATTLE, entry 9 BUTTON_ANIMSKIP. A name moved here would make a button report as another.
constexpr std::array<std::string_view, 10> kButtonNames = {
    "",           "mc_workStartButton", "mc_syokuzaiButton", "mc_shopFiyButton", "mc_ingredientsButton",
    "mc_picturebooklistButton", "mc_testLog", "mc_profileButton", "mc_upgradeSkip", "mc_AnimSkip"};

} // namespace

HomeButtonAllMC::HomeButtonAllMC() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    for (std::size_t no = 1; no < kButtonNames.size(); ++no)
        buttons_[no] = requireClip(*this, kButtonNames[no], CLASS_NAME);
    battleBadge_ = requireClip(*this, "battleButton_icon", CLASS_NAME);
    shopBadge_ = requireClip(*this, "shopFiyButton_icon", CLASS_NAME);
    tutorial_ = requireClip(*this, "mc_tutorial", CLASS_NAME);
    tutorialPicture_ = requireClip(*tutorial_, "mc_mainTutorial", CLASS_NAME);
    pointers_ = {requireClip(*tutorial_, "mc_tapUI", CLASS_NAME), requireClip(*tutorial_, "mc_tapUI2", CLASS_NAME),
                 requireClip(*tutorial_, "mc_tapUI3", CLASS_NAME)};
    foodTest_ = requireClip(*this, "mc_foodtest", CLASS_NAME);
    moneyTest_ = requireClip(*this, "mc_moneytest", CLASS_NAME);
    idleSkip_ = requireClip(*this, "houtiSkipButton", CLASS_NAME);

    Main* m = Main::getInstance();
    // The handlers keep a bare this; once the object is gone its alive_ flag has expired and a
    // late tap does nothing.
    std::weak_ptr<bool> alive = alive_;
    if (m && m->buttonManager) {
        ButtonManager& manager = *m->buttonManager;
        // Covers numbers 1 to 8. The skip area, number 9, is bound through the click manager
        // below.
        for (std::int32_t no = BUTTON_WORK; no < BUTTON_ANIMSKIP; ++no) {
            manager.addEventListenerDownUp(buttons_[static_cast<std::size_t>(no)], [this, alive, no](rt::Event&) {
                if (!alive.expired()) pressed_ = no;
            }, 0.9);
        }
        manager.changeSoundEfect(buttons_[BUTTON_WORK], "SE_SLIDE_OPEN");
        // Wraps a debug method as a tap handler. It runs inside the tap, without waiting for
        // play_loop.
        const auto act = [this, alive](void (HomeButtonAllMC::*debug)()) {
            return [this, alive, debug](rt::Event&) {
                if (!alive.expired()) (this->*debug)();
            };
        };
        manager.addEventListenerDownUp(foodTest_, act(&HomeButtonAllMC::debugFood), 0.9);
        manager.addEventListenerDownUp(moneyTest_, act(&HomeButtonAllMC::debugMoney), 0.9);
        manager.addEventListenerDownUp(idleSkip_, act(&HomeButtonAllMC::debugIdleSkip), 0.9);
    }
    const auto& skip = buttons_[BUTTON_ANIMSKIP];
    if (m && m->myClickManager) {
        m->myClickManager->addEventListener(skip, [this, alive](rt::Event&) {
            if (!alive.expired()) pressed_ = BUTTON_ANIMSKIP;
        });
        m->myClickManager->setDownMeido(skip, 0);
    }
    skip->setVisible(false);
    tutorial_->setVisible(false);

    // A tall screen's extra height: the side buttons go up, the bottom row down.
    const double extra = m && m->pro ? m->pro->dispCorrectionY : 0;
    for (const std::int32_t no : {BUTTON_INGREDIENTS, BUTTON_PROFILE, BUTTON_ZUKAN}) {
        const auto& button = buttons_[static_cast<std::size_t>(no)];
        button->setY(button->y() - extra);
    }
    for (const auto& down : {buttons_[BUTTON_WORK], buttons_[BUTTON_BATTLE], buttons_[BUTTON_SHOP], battleBadge_,
                             shopBadge_, pointers_[0], pointers_[1], pointers_[2]}) {
        // Badges and pointers get the same shift as the bottom buttons, so they stay lined up with
        // them: with 40 extra, a button at 700 and its badge both go down by 40.
        down->setY(down->y() + extra);
    }
    for (const auto& part : fading()) part->setAlpha(0);
    const bool debug = m && m->DEBUG_MODE;
    // These are not in fading(), so they neither fade in nor dim.
    for (const auto& button : {buttons_[BUTTON_TEST], buttons_[BUTTON_UPGRADE], foodTest_, moneyTest_, idleSkip_})
        button->setVisible(debug);
}

std::array<std::shared_ptr<rt::Clip>, 8> HomeButtonAllMC::fading() const {
    return {buttons_[BUTTON_WORK],   buttons_[BUTTON_BATTLE],  buttons_[BUTTON_SHOP], buttons_[BUTTON_INGREDIENTS],
            buttons_[BUTTON_ZUKAN], buttons_[BUTTON_PROFILE], battleBadge_,          shopBadge_};
}

void HomeButtonAllMC::mcOpen() {
    setVisible(true);
    // Opening an open set only makes it visible; without this check a repeated call would restart
    // the fade and lock the buttons again.
    if (stat == 1) return;
    stat = 1;
    for (const auto& part : fading()) part->setAlpha(0);
    const Main* m = Main::getInstance();
    // The hunt badge is decided only here and keeps its state until the next opening; play_loop
    // refreshes the facility badge.
    battleBadge_->setVisible(m && m->pro && m->pro->MapUnlockFlg());
    shopBadge_->setVisible(m && m->pro && m->pro->shopUpdateFlg());
    // Input stays off until play_loop has finished the fade.
    Tutility::toEnabled(self(), false);
}

void HomeButtonAllMC::mcClose() {
    setVisible(false);
    Tutility::toEnabled(self(), false);
    stat = 0;
}

void HomeButtonAllMC::play_loop() {
    if (stat == 1) {
        const auto parts = fading();
        bool fadingIn = true;
        // The parts start at 0 together and rise by the same step, so the first to reach 1 ends
        // the fade for them all. A part given another alpha in between would cut it short.
        for (const auto& part : parts) fadingIn = fadingIn && part->alpha() < 1;
        if (fadingIn) {
            for (const auto& part : parts) part->setAlpha(part->alpha() + FADE_STEP);
            return;
        }
        // Repeated on each step while open, so input switched off from outside comes back on the
        // next step. Only stat 0 keeps it off.
        Tutility::toEnabled(self(), true);
    }
    const Main* m = Main::getInstance();
    shopBadge_->setVisible(m && m->pro && m->pro->shopUpdateFlg());

    // The exchange hands a press on once. Of two taps between steps only the later is reported,
    // and a press waiting during the fade is reported after it.
    switch (std::exchange(pressed_, 0)) {
    case BUTTON_WORK: notifyParentWork = BUTTON_WORK; break;
    case BUTTON_BATTLE: notifyParentBattle = BUTTON_BATTLE; break;
    case BUTTON_SHOP: notifyParentShop = BUTTON_SHOP; break;
    case BUTTON_INGREDIENTS: notifyParentIngred = BUTTON_INGREDIENTS; break;
    case BUTTON_ZUKAN: notifyParentZukan = BUTTON_ZUKAN; break;
    case BUTTON_TEST: notifyParentTest = BUTTON_TEST; break;
    case BUTTON_PROFILE: notifyParentProfile = BUTTON_PROFILE; break;
    case BUTTON_UPGRADE: notifyParentSkip = BUTTON_UPGRADE; break;
    case BUTTON_ANIMSKIP: notifyParentAnimSkip = BUTTON_ANIMSKIP; break;
    default: break;
    }
}

void HomeButtonAllMC::setAnimSkipFlg(bool flg) { buttons_[BUTTON_ANIMSKIP]->setVisible(flg); }

void HomeButtonAllMC::ButtonStart(bool flg) {
    const auto& skip = buttons_[BUTTON_ANIMSKIP];
    if (!flg) {
        for (const auto& part : fading()) meidoChange(part, DIMMED);
        setChildIndex(skip.get(), numChildren() - 1);
        normal_ = false;
        return;
    }
    // normal_ starts false, so the first call with true does run and sends the skip area to the
    // back; later ones are ignored until the set has been dimmed again.
    if (normal_) return;
    for (const auto& part : fading()) meidoChange(part, 0);
    setChildIndex(skip.get(), 0);
    normal_ = true;
}

void HomeButtonAllMC::tutorialVisible(bool fig) {
    for (const auto& pointer : pointers_) pointer->setVisible(false);
    tutorial_->setVisible(fig);
    // The overlay goes to the front first; the lesson's button and then its badge are raised after
    // it. In another order the overlay would cover the button, or the button its badge.
    setChildIndex(tutorial_.get(), numChildren() - 1);
    const Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return;
    const SaveDataManager& save = *m->saveDataManager;
    struct Lesson {
        int picture;
        std::size_t pointer;
        std::shared_ptr<rt::Clip> button, badge;
    };
    // The order is the priority: with the hunt and work tutorials both running, the hunt lesson is
    // shown. Pictures are clip frames from 1, pointers are indexes from 0.
    std::optional<Lesson> lesson;
    if (save.battleTutorialFlg() != 0) lesson = Lesson{1, 0, buttons_[BUTTON_BATTLE], battleBadge_};
    else if (save.ReFacilityTutorialFlg() != 0) lesson = Lesson{2, 1, buttons_[BUTTON_SHOP], shopBadge_};
    else if (save.MainTutorialFlg() != 0) lesson = Lesson{3, 2, buttons_[BUTTON_WORK], nullptr};
    // With no tutorial running, the overlay follows fig but no pointer shows.
    if (!lesson) return;
    tutorialPicture_->stopAt(lesson->picture);
    pointers_[lesson->pointer]->setVisible(fig);
    for (const auto& raised : {lesson->button, lesson->badge}) {
        if (raised) setChildIndex(raised.get(), numChildren() - 1);
    }
}

void HomeButtonAllMC::meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness) {
    if (obj) applyLightness(*obj, lightness);
}

void HomeButtonAllMC::debugFood() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    pro.refreshEnemyLists();
    if (pro.enemyDataLists) {
        if (const auto area = pro.enemyDataLists->find(1); area != pro.enemyDataLists->end()) {
            // Two enemies with the same drop run this twice for that item. The save waits until
            // after the loop, and happens even when list 1 is not found.
            for (const Pro::EnemyLevel& enemy : area->second) {
                const std::int32_t item = m->dataTable->getEnemyDropItemTag(enemy.no);
                save.changedInventoryItem(item, DEBUG_FOOD);
                save.itemFlgUpdate(item);
            }
        }
    }
    save.battleDataSave();
}

void HomeButtonAllMC::debugMoney() {
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager || !m->dataTable) return;
    m->dataTable->setMoney(DEBUG_MONEY);
    m->saveDataManager->upgradeDataSave();
}

void HomeButtonAllMC::debugIdleSkip() {
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager || !m->sceneController) return;
    m->saveDataManager->chudanSkipTime();
    // The scene change comes last: this runs in the button's own tap, and nothing here touches the
    // object afterwards.
    m->sceneController->toScene<TitleScene>();
}

} // namespace game
