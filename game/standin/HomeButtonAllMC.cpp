/*
 * Collects presses on the home buttons and reports them by number, one per play_loop, through a
 * separate notify field for each button. The constructor binds the children by name, and the other
 * methods reach them through buttons_, indexed by the same numbers. Children absent from the clip
 * stay null and are skipped. Visibility, dimming and child order are changed separately from the
 * press path.
 */
#include "game/standin/HomeButtonAllMC.h"

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/Tutility.h"

namespace game {
namespace {

// The position in this list is the button number, so the order must match the BUTTON_ constants:
// index 3 is BUTTON_SHOP. Slot 0 is filler, since 0 in pressed_ means no press.
constexpr std::array<std::string_view, 10> kNames = {
    "",           "mc_workStartButton", "mc_syokuzaiButton", "mc_shopFiyButton", "mc_ingredientsButton",
    "mc_picturebooklistButton", "mc_testLog", "mc_profileButton", "mc_upgradeSkip", "mc_AnimSkip"};

} // namespace

HomeButtonAllMC::HomeButtonAllMC() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    Main* m = Main::getInstance();
    std::weak_ptr<bool> alive = alive_;
    for (std::int32_t no = 1; no < static_cast<std::int32_t>(kNames.size()); ++no) {
        auto button = child<rt::Container>(kNames[static_cast<std::size_t>(no)]);
        buttons_[static_cast<std::size_t>(no)] = button;
        if (!button || !m || !m->buttonManager) continue;
        // no is captured by value, so each listener keeps its own number; the weak token stops a
        // press that arrives after this object is gone.
        m->buttonManager->addEventListenerDownUp(button, [this, alive, no](rt::Event&) {
            if (!alive.expired()) pressed_ = no;
        }, 0.9);
        if (no == BUTTON_WORK) m->buttonManager->changeSoundEfect(button, "SE_SLIDE_OPEN");
        if (no == BUTTON_ANIMSKIP) m->buttonManager->changeSoundEfect(button, "");
    }
    if (auto skip = buttons_[BUTTON_ANIMSKIP]) skip->setVisible(false);
    const bool debug = m && m->DEBUG_MODE;
    for (const std::int32_t no : {BUTTON_TEST, BUTTON_UPGRADE}) {
        if (auto button = buttons_[static_cast<std::size_t>(no)]) button->setVisible(debug);
    }
    tutorial_ = child<rt::Container>("mc_tutorial");
    if (tutorial_) tutorial_->setVisible(false);
}

void HomeButtonAllMC::mcOpen() {
    setVisible(true);
    // A repeated open only makes the clip visible again; input is enabled just on the change from
    // closed to open.
    if (stat == 1) return;
    stat = 1;
    Tutility::toEnabled(self(), true);
}

void HomeButtonAllMC::mcClose() {
    setVisible(false);
    Tutility::toEnabled(self(), false);
    stat = 0;
}

void HomeButtonAllMC::play_loop() {
    const std::int32_t no = pressed_;
    // Cleared before the dispatch, so a press is reported by one step only.
    pressed_ = 0;
    switch (no) {
    case BUTTON_WORK: notifyParentWork = no; break;
    case BUTTON_BATTLE: notifyParentBattle = no; break;
    case BUTTON_SHOP: notifyParentShop = no; break;
    case BUTTON_INGREDIENTS: notifyParentIngred = no; break;
    case BUTTON_ZUKAN: notifyParentZukan = no; break;
    case BUTTON_TEST: notifyParentTest = no; break;
    case BUTTON_PROFILE: notifyParentProfile = no; break;
    case BUTTON_UPGRADE: notifyParentSkip = no; break;
    case BUTTON_ANIMSKIP: notifyParentAnimSkip = no; break;
    default: break;
    }
}

void HomeButtonAllMC::setAnimSkipFlg(bool flg) {
    if (auto skip = buttons_[BUTTON_ANIMSKIP]) skip->setVisible(flg);
}

void HomeButtonAllMC::ButtonStart(bool flg) {
    // normal_ starts false, so a first call with false changes nothing; dimming begins only after
    // a call with true.
    if (flg == normal_) return;
    normal_ = flg;
    for (std::int32_t no = 1; no <= BUTTON_PROFILE; ++no) {
        if (no == BUTTON_TEST) continue;
        meidoChange(buttons_[static_cast<std::size_t>(no)], flg ? 0 : -0.6);
    }
    // Index 0 is behind the other children and numChildren() - 1 in front, so the skip area covers
    // the buttons while they are dimmed.
    if (auto skip = buttons_[BUTTON_ANIMSKIP]) setChildIndex(skip.get(), flg ? 0 : numChildren() - 1);
}

void HomeButtonAllMC::tutorialVisible(bool fig) {
    if (!tutorial_) return;
    tutorial_->setVisible(fig);
    setChildIndex(tutorial_.get(), numChildren() - 1);
    // The running tutorial's button stays above the overlay, so it can be pressed.
    Main* m = Main::getInstance();
    const SaveDataManager* save = m ? m->saveDataManager.get() : nullptr;
    if (!save) return;
    // The tests run in priority order: with both the battle and main flags set, button 2 is raised
    // and button 1 stays under the overlay. With no flag set, raised stays 0, and buttons_[0] is
    // null, so nothing moves.
    std::int32_t raised = 0;
    if (save->battleTutorialFlg() != 0) raised = BUTTON_BATTLE;
    else if (save->ReFacilityTutorialFlg() != 0) raised = BUTTON_SHOP;
    else if (save->MainTutorialFlg() != 0) raised = BUTTON_WORK;
    if (const auto& button = buttons_[static_cast<std::size_t>(raised)]) setChildIndex(button.get(), numChildren() - 1);
}

void HomeButtonAllMC::meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness) {
    if (Main* m = Main::getInstance(); m && m->pro) m->pro->meidoChange(obj.get(), lightness);
}

} // namespace game
