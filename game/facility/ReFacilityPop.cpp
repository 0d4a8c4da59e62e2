/*
 * Fills the upgrade list from the save, the tables and Pro, and turns taps into a key for the main
 * scene. Row buttons write their slot number into buttonFlg and unlock rows keep theirs in their
 * own field; play_loop collects one key a call and passes it on through Pro::updateObjectNumber.
 * The page buttons bypass that path and set scroolAnim, which stepPageChange works through over
 * several calls. updateData rebuilds what is shown, in a fixed order, since the arrow marks are
 * derived from the row marks. The tutorial swaps slot 6's row for a copy until a row is tapped.
 */
#include "game/facility/ReFacilityPop.h"

#include <algorithm>
#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/facility/FloorUnlockMC.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/McUtil.h"
#include "runtime/display/TextField.h"

namespace game {

namespace fp = facility_parts;

namespace {
// Keys above this belong to unlock rows: 102 is floor 2, 104 the VIP floor. Slot keys end at 18,
// so the two ranges cannot meet.
constexpr std::int32_t kFloorUnlockBase = 100;
constexpr double kFadeStep = 0.2;
// Five steps of 0.2 end on 0 and 1, not a rounding error away.
constexpr double kAlphaEpsilon = 1e-9;
constexpr std::string_view kRowSound = "SE_SLIDE_OPEN";
// First slot of each page; page 4 holds none.
constexpr std::int32_t kFirstSlot[] = {0, 1, 9, 14, 19};

// These are the last slots of pages 2 and 3. They are not bought on their own, so refreshMarks
// gives them no mark.
bool isFollowerFloor(std::int32_t no) { return no == 13 || no == 18; }
} // namespace

// Finds the first page whose successor starts after the slot: 8 is below 9 and gives page 1, 9
// gives page 2, and 18 is below 19 and gives page 3. Numbers past the last slot also give 3.
int ReFacilityPop::pageOfSlot(std::int32_t no) {
    for (int p = 1; p <= 3; ++p) {
        if (no < kFirstSlot[p + 1]) return p;
    }
    return 3;
}

// Collects the parts of one row. The button carries two alternative faces, each with its own name
// and level text: the normal one with price and mark, and the restyle one without them.
// refreshRows decides which of the two is seen.
ReFacilityPop::SlotRow ReFacilityPop::bindRow(const std::shared_ptr<rt::Clip>& row) {
    SlotRow r;
    r.row = row;
    r.tableIcon = fp::require<rt::Clip>(row.get(), "mc_tableIcon", CLASS_NAME);
    r.button = fp::require<rt::Clip>(row.get(), "mc_Button", CLASS_NAME);
    r.face = fp::require<rt::Clip>(r.button.get(), "mc_buttonhaikei", CLASS_NAME);
    r.restyle = fp::require<rt::Clip>(r.button.get(), "mc_kisekaeButton", CLASS_NAME);
    r.name = fp::require<rt::TextField>(r.face.get(), "text_placeName", CLASS_NAME);
    r.level = fp::require<rt::TextField>(r.face.get(), "text_rankNum", CLASS_NAME);
    r.mark = fp::require<rt::Clip>(r.face.get(), "mc_upgradeIcon", CLASS_NAME);
    r.price = fp::CoinTexts::of(r.face.get(), "text_useMoney_G", "text_useMoney_S", "text_useMoney_B", CLASS_NAME);
    r.restyleName = fp::require<rt::TextField>(r.restyle.get(), "text_placeName", CLASS_NAME);
    r.restyleLevel = fp::require<rt::TextField>(r.restyle.get(), "text_rankNum", CLASS_NAME);
    if (r.tableIcon) {
        r.tableIcon->setVisible(false);
        McUtil::disableTap(r.tableIcon);
    }
    return r;
}

// The tap is only noted here and handled in the next play_loop; if two rows are tapped before
// that, the later key replaces the earlier. The weak reference to alive_ makes the listener do
// nothing once the list is gone.
void ReFacilityPop::bindRowButton(const std::shared_ptr<rt::Clip>& button, std::int32_t key) {
    Main* m = fp::root();
    if (!button || !m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    m->buttonManager->addEventListenerDownUp(button, [this, alive, key](rt::Event&) {
        if (!alive.expired()) buttonFlg = key;
    }, 0.9, key);
    m->buttonManager->changeSoundEfect(button, std::string(kRowSound));
}

ReFacilityPop::ReFacilityPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = fp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = fp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    if (const auto back = fp::require<rt::Clip>(d, "mc_dialoghaikei", CLASS_NAME)) McUtil::disableTap(back);
    if (haikeiMC) McUtil::disableTap(haikeiMC);
    for (int p = 1; p <= PAGES; ++p) pages_[p] = fp::require<rt::Clip>(d, "mc_floor_" + std::to_string(p), CLASS_NAME);
    for (std::int32_t no = 1; no <= Pro::UPGRADE_MAX; ++no) {
        // Row clips are numbered from 1 on each page, so slot 10 is mc_button_2 of page 2 (10 - 9
        // + 1) and slot 6 is mc_button_6 of page 1.
        const int p = pageOfSlot(no);
        const auto row = fp::require<rt::Clip>(pages_[p].get(), "mc_button_" + std::to_string(no - kFirstSlot[p] + 1),
                                               CLASS_NAME);
        slots_[no] = bindRow(row);
        bindRowButton(slots_[no].button, no);
        for (const auto& f : {slots_[no].name, slots_[no].level, slots_[no].restyleName, slots_[no].restyleLevel,
                              slots_[no].price.gold, slots_[no].price.silver, slots_[no].price.bronze}) {
            if (f) McUtil::disableTap(f);
        }
    }
    // Indexed by floor number; entries 0 and 1 stay null, which is why the loops over the unlock
    // rows start at 2.
    unlocks_[2] = fp::require<FloorUnlockMC>(pages_[2].get(), "mc_floor_Button", CLASS_NAME);
    unlocks_[3] = fp::require<FloorUnlockMC>(pages_[3].get(), "mc_floor_Button", CLASS_NAME);
    unlocks_[4] = fp::require<FloorUnlockMC>(pages_[4].get(), "mc_vip_Button", CLASS_NAME);
    for (int p = 2; p <= PAGES; ++p) fp::setVisible(pages_[p], false);

    upScroll = fp::require<rt::Clip>(d, "mc_upScroll", CLASS_NAME);
    downScroll = fp::require<rt::Clip>(d, "mc_downScroll", CLASS_NAME);
    upFloor = fp::require<rt::Clip>(d, "mc_upFloor", CLASS_NAME);
    downFloor = fp::require<rt::Clip>(d, "mc_downFloor", CLASS_NAME);
    nowFloor = fp::require<rt::Clip>(d, "mc_nowFloor", CLASS_NAME);
    upFloorText = fp::require<rt::TextField>(upFloor.get(), "text_floorNo", CLASS_NAME);
    downFloorText = fp::require<rt::TextField>(downFloor.get(), "text_floorNo", CLASS_NAME);
    upFloorMark = fp::require<rt::Clip>(upFloor.get(), "mc_upgradeIcon", CLASS_NAME);
    downFloorMark = fp::require<rt::Clip>(downFloor.get(), "mc_upgradeIcon", CLASS_NAME);
    nowFloorText = fp::require<rt::TextField>(nowFloor.get(), "text_nowFloor", CLASS_NAME);
    closePopButton = fp::require<rt::Clip>(d, "mc_closePopButton", CLASS_NAME);
    tutorialFade = fp::require<rt::Clip>(d, "mc_tutorial_fade", CLASS_NAME);
    tutorialButton = fp::require<rt::Clip>(d, "mc_tutorialButton", CLASS_NAME);
    nextTapIcon = fp::require<rt::Clip>(d, "next_tapIcon", CLASS_NAME);
    closeTutorial = fp::require<rt::Clip>(d, "mc_closeTutorial", CLASS_NAME);
    closeTapIcon = fp::require<rt::Clip>(d, "close_tapIcon", CLASS_NAME);
    for (const auto& passive : {upFloor, downFloor, nowFloor, nextTapIcon, closeTutorial, closeTapIcon}) {
        if (passive) McUtil::disableTap(passive);
    }
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("ReFacilityPop() @ fewer than 33 frames");
    }

    Main* m = fp::root();
    if (m && m->buttonManager) {
        std::weak_ptr<bool> alive = alive_;
        // Writes the change straight into scroolAnim and not into buttonFlg, so turning a page
        // never reaches updateObjectNumber.
        const auto pageButton = [&](const std::shared_ptr<rt::Clip>& button, std::int32_t change) {
            if (!button) return;
            m->buttonManager->addEventListenerDownUp(button, [this, alive, change](rt::Event&) {
                if (!alive.expired() && scroolAnim == 0) scroolAnim = change;
            }, 0.9);
        };
        pageButton(upScroll, FLOOR_UP);
        pageButton(downScroll, FLOOR_DOWN);
        if (closePopButton) addCloseButton(closePopButton, closeHandler(), 0.9);
    }
    fp::setVisible(nextTapIcon, false);
    fp::setVisible(closeTutorial, false);
    fp::setVisible(closeTapIcon, false);

    // The tutorial's copy of slot 6's row.
    if (tutorialButton) {
        const auto face = fp::require<rt::Clip>(tutorialButton.get(), "mc_buttonhaikei", CLASS_NAME);
        tutorialName_ = fp::require<rt::TextField>(face.get(), "text_placeName", CLASS_NAME);
        tutorialPrice_ = fp::CoinTexts::of(face.get(), "text_useMoney_G", "text_useMoney_S", "text_useMoney_B",
                                           CLASS_NAME);
        fp::setText(tutorialName_, "テーブル1");
        fp::setText(tutorialPrice_.bronze, "100");
        if (const auto mark = face ? face->child<rt::Clip>("mc_upgradeIcon") : nullptr) mark->setVisible(false);
        // Uses the key of the real row, so play_loop cannot tell the copy from it and the main
        // scene gets the same slot number.
        bindRowButton(tutorialButton, Pro::tutorialUpdateTableNo);
        fp::setVisible(tutorialButton, false);
        fp::setVisible(fp::require<rt::Clip>(tutorialButton.get(), "mc_kisekaeButton", CLASS_NAME), false);
    }
    fp::setVisible(tutorialFade, false);

    // Spreads the controls by the screen correction: with 40, the upper group's y falls by 40 and
    // the lower group's rises by 40. The shift is relative to the current position, so it must run
    // once per list, here.
    if (const std::int32_t down = m && m->pro ? m->pro->dispCorrectionY : 0; down != 0) {
        for (const auto& up : {upScroll, upFloor, nowFloor}) {
            if (up) up->setY(up->y() - down);
        }
        for (const auto& low : {downScroll, downFloor, closePopButton, closeTapIcon}) {
            if (low) low->setY(low->y() + down);
        }
    }
}

// A nonzero flag means the tutorial is still due. Without a save model the answer is false, and
// the list behaves as it does after the tutorial.
bool ReFacilityPop::tutorialPending() const {
    const Main* m = fp::root();
    return m && m->saveDataManager && m->saveDataManager->ReFacilityTutorialFlg() != 0;
}

// Ignored while the list is shown. The floor is clamped to 1 to 4, so 0 opens page 1 and 9 opens
// page 4. scroolAnim is reset so that a page change cut off by closing does not resume, and
// activeFloor must be set before writeNowFloor and updateData, which read it.
void ReFacilityPop::popOpen(std::int32_t _floor) {
    if (isDisp()) return;
    openCommon();
    activeFloor = std::clamp(_floor, 1, PAGES);
    scroolAnim = 0;
    const auto& row6 = slots_[Pro::tutorialUpdateTableNo].row;
    if (tutorialPending()) {
        fp::setVisible(tutorialFade, true);
        fp::setVisible(tutorialButton, true);
        // Stays hidden through the updateData below, because showLockStates changes the rows of
        // pages 2 and 3 and not those of page 1.
        fp::setVisible(row6, false);
    } else {
        fp::setVisible(tutorialFade, false);
        fp::setVisible(closeTutorial, false);
        fp::setVisible(closeTapIcon, false);
    }
    writeNowFloor();
    updateData();
}

// The tap icon waits for the end of the opening; popOpen shows the copy of the row but not the
// icon.
void ReFacilityPop::openEnd() {
    BasePop::openEnd();
    if (!tutorialPending()) return;
    fp::setVisible(nextTapIcon, true);
    fp::setVisible(tutorialButton, true);
}

void ReFacilityPop::popClose() { closeCommon(); }

// The order matters: the unlock rows must be initialised before refreshMarks, since an inactive
// row ignores its mark, and floorUpgradeItem must follow refreshMarks because it reads back which
// marks are visible. The current-floor label is not rewritten here; popOpen and stepPageChange do
// that when activeFloor changes.
void ReFacilityPop::updateData() {
    refreshRows();
    showPage();
    for (std::int32_t f = 2; f <= PAGES; ++f) {
        if (unlocks_[f]) unlocks_[f]->Init(f);
    }
    showLockStates();
    writeLabels();
    refreshMarks();
    floorUpgradeItem(activeFloor);
    showScrollButtons();
}

// Writes names, levels and prices into the 18 rows, and leaves their marks hidden for refreshMarks
// to set.
void ReFacilityPop::refreshRows() {
    Main* m = fp::root();
    if (!m || !m->pro || !m->saveDataManager || !m->dataTable) return;
    for (std::int32_t no = 1; no <= Pro::UPGRADE_MAX; ++no) {
        SlotRow& r = slots_[no];
        fp::setVisible(r.mark, false);
        const std::string name = m->dataTable->getUpgradeName(no);
        fp::setText(r.name, name);
        const std::int32_t level = m->saveDataManager->upgradeShop(no);
        // The price is that of the next level: a slot at level 3 shows the cost of level 4. A slot
        // at the highest level, or one with a negative cost, shows 0.
        const std::int32_t price =
            level + 1 <= Pro::UPGRADE_LEVEL_MAX ? std::max(0, m->pro->getShopUpgradeCost(no, level + 1)) : 0;
        const std::string type = m->dataTable->getUpgradeType(no);
        // The icon stands for a table that has not been bought yet, so it goes away at level 1.
        fp::setVisible(r.tableIcon, type == "tableALL" && level == 0);
        fp::setVisible(r.face, true);
        fp::setVisible(r.restyle, false);
        r.price.show(price);
        // The floors of the upper pages have no price of their own, so they swap to the restyle
        // face. Slot 1 has the same type but is bought here, so it keeps the normal face.
        if (type == "floor" && no != 1) {
            r.price.showText("");
            fp::setVisible(r.face, false);
            fp::setVisible(r.restyle, true);
            fp::setText(r.restyleName, name);
            fp::setText(r.restyleLevel, std::to_string(level));
        }
        fp::setText(r.level, std::to_string(level));
    }
}

void ReFacilityPop::showPage() {
    for (int p = 1; p <= PAGES; ++p) {
        fp::setVisible(pages_[p], p == activeFloor);
        if (p <= 3 && pages_[p]) pages_[p]->setAlpha(1);
    }
}

// While a floor is closed its page shows the unlock row in place of its slots: for page 2, slots 9
// to 13 are hidden. Page 4 has no slots, so just its unlock row is switched, by the state of the
// highest floor.
void ReFacilityPop::showLockStates() {
    const Main* m = fp::root();
    if (!m || !m->saveDataManager) return;
    for (int p = 2; p <= 3; ++p) {
        const bool locked = m->saveDataManager->getFloorStat(p) == 0;
        for (std::int32_t no = kFirstSlot[p]; no < kFirstSlot[p + 1]; ++no) fp::setVisible(slots_[no].row, !locked);
        fp::setVisible(unlocks_[p], locked);
    }
    fp::setVisible(unlocks_[4], m->saveDataManager->getFloorStat(Pro::FLOOR_MAX) == 0);
}

// At the ends the text names a floor that does not exist, 0 on page 1 and 5 on page 4;
// showScrollButtons hides those labels.
void ReFacilityPop::writeLabels() {
    fp::setText(upFloorText, "フロア" + std::to_string(activeFloor - 1) + "へ");
    fp::setText(downFloorText, activeFloor == 3 ? std::string("VIPフロアへ") : "フロア" + std::to_string(activeFloor + 1) + "へ");
}

void ReFacilityPop::writeNowFloor() {
    fp::setText(nowFloorText, activeFloor == PAGES ? std::string("現在地\u3000VIPフロア")
                                                   : "現在地\u3000フロア" + std::to_string(activeFloor));
}

// Clears the marks first, so one whose row is no longer among Pro's choices disappears, then sets
// those of the current choices.
void ReFacilityPop::refreshMarks() {
    Main* m = fp::root();
    if (!m || !m->pro || !m->saveDataManager) return;
    for (std::int32_t no = 1; no <= Pro::UPGRADE_MAX; ++no) fp::setVisible(slots_[no].mark, false);
    for (std::int32_t f = 2; f <= PAGES; ++f) {
        if (unlocks_[f]) unlocks_[f]->UpGradeIcon(false);
    }
    for (const auto& choice : m->pro->shopUpGradeMoneyMin()) {
        const std::int32_t n = choice.UpgradeType;
        // 103 gives 103 - 100 = floor 3 and marks its unlock row; 6 falls through and is handled
        // as a slot.
        if (n > kFloorUnlockBase) {
            const std::int32_t f = n - kFloorUnlockBase;
            if (f >= 2 && f <= PAGES && unlocks_[f]) unlocks_[f]->UpGradeIcon(true);
            continue;
        }
        if (n < 1 || n > Pro::UPGRADE_MAX || isFollowerFloor(n)) continue;
        const int p = pageOfSlot(n);
        // Slots of a closed floor are hidden behind its unlock row; a mark on one would still
        // count in floorUpgradeItem and light an arrow towards a row that cannot be seen.
        if (p > 1 && m->saveDataManager->getFloorStat(p) == 0) continue;
        fp::setVisible(slots_[n].mark, true);
    }
}

// Tells the player that something affordable lies on another page. A marked slot on page 2 lights
// the down arrow on floor 1 and the up arrow on floors 3 and 4. Unlock rows count for the down
// arrow alone. The marks are read and not recomputed, so a page change can call this by itself.
void ReFacilityPop::floorUpgradeItem(std::int32_t floor) {
    const auto pageMarked = [this](int p) {
        for (std::int32_t no = kFirstSlot[p]; no < kFirstSlot[p + 1]; ++no) {
            if (slots_[no].mark && slots_[no].mark->visible()) return true;
        }
        return false;
    };
    const auto rowMarked = [this](std::int32_t f) { return unlocks_[f] && unlocks_[f]->UpGradeIconVisible(); };
    const bool p1 = pageMarked(1), p2 = pageMarked(2), p3 = pageMarked(3);
    const bool up = (p1 && floor >= 2) || (p2 && floor >= 3) || (p3 && floor == 4);
    const bool down = (p2 && floor == 1) || (p3 && floor <= 2) || (rowMarked(2) && floor == 1) ||
                      (rowMarked(3) && floor <= 2) || (rowMarked(4) && floor <= 3);
    fp::setVisible(upFloorMark, up);
    fp::setVisible(downFloorMark, down);
}

void ReFacilityPop::showScrollButtons() {
    fp::setVisible(upScroll, activeFloor != 1);
    fp::setVisible(upFloor, activeFloor != 1);
    fp::setVisible(downScroll, activeFloor != PAGES);
    fp::setVisible(downFloor, activeFloor != PAGES);
}

// The page and the two floor labels fade together; the arrow buttons keep their alpha.
void ReFacilityPop::setPageAlpha(double alpha) {
    for (const auto& node : {pages_[static_cast<std::size_t>(activeFloor)], upFloor, downFloor}) {
        if (node) node->setAlpha(alpha);
    }
}

// The last child index is the front of the dialog, so the close button comes to lie above the
// tutorial's fade. A button that is not a direct child of the dialog is left where it is.
void ReFacilityPop::bringCloseToTop() {
    if (closePopButton && dialogMC && dialogMC->getChildIndex(closePopButton.get()) >= 0)
        dialogMC->setChildIndex(closePopButton.get(), dialogMC->numChildren() - 1);
}

// A row's key goes first; the unlock rows are asked only when there is none. Of several tapped
// unlock rows the lowest floor is taken, and the others keep their key for a later call.
void ReFacilityPop::play_loop() {
    std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (code == 0) {
        for (std::int32_t f = 2; f <= PAGES; ++f) {
            if (unlocks_[f] && unlocks_[f]->buttonFlg != 0) {
                code = unlocks_[f]->buttonFlg;
                unlocks_[f]->buttonFlg = 0;
                break;
            }
        }
    }
    Main* m = fp::root();
    // Compared before the test for a positive code, so that a close is not passed on as a row key.
    // Writing 0 leaves no row chosen.
    if (code == BUTTON_CLOSE) {
        popClose();
        if (m && m->pro) m->pro->updateObjectNumber = 0;
    } else if (code > 0) {
        if (m && m->pro) m->pro->updateObjectNumber = code;
        if (tutorialPending()) {
            // Opens the way for tutorialClose, which does nothing until a row has been tapped.
            tutorialType = 1;
            fp::setVisible(nextTapIcon, false);
            fp::setVisible(tutorialButton, false);
            fp::setVisible(slots_[Pro::tutorialUpdateTableNo].row, true);
            bringCloseToTop();
        }
    }
    stepPageChange();
    showScrollButtons();
}

// One step per call. From alpha 1, five calls lower it to 0, the sixth changes the page at alpha
// 0, and five more raise the new one to 1; the last of them also sets scroolAnim to 0, so a change
// takes eleven calls. If the page is null its fade is skipped.
void ReFacilityPop::stepPageChange() {
    // Bound to the page shown at the start of the call; after activeFloor changes below it still
    // means the page being left.
    const auto& current = pages_[static_cast<std::size_t>(activeFloor)];
    if (scroolAnim == FLOOR_UP || scroolAnim == FLOOR_DOWN) {
        if (current && current->alpha() > 0) {
            const double next = current->alpha() - kFadeStep;
            setPageAlpha(next < kAlphaEpsilon ? 0.0 : next);
            return;
        }
        fp::setVisible(current, false);
        if (current) current->setAlpha(0);
        activeFloor = std::clamp(activeFloor + (scroolAnim == FLOOR_UP ? -1 : 1), 1, PAGES);
        fp::setVisible(pages_[static_cast<std::size_t>(activeFloor)], true);
        // Acts on the new page because activeFloor has already moved; done earlier, the new page
        // would appear at its old alpha and then jump.
        setPageAlpha(0);
        writeLabels();
        showLockStates();
        writeNowFloor();
        floorUpgradeItem(activeFloor);
        scroolAnim = FADE_IN;
    } else if (scroolAnim == FADE_IN) {
        if (current && current->alpha() < 1) {
            const double next = current->alpha() + kFadeStep;
            setPageAlpha(next > 1 - kAlphaEpsilon ? 1.0 : next);
            if (current->alpha() < 1) return;
        }
        setPageAlpha(1);
        scroolAnim = 0;
    }
}

// Leads the player to the close button. It needs the tutorial still pending and tutorialType 1,
// which play_loop sets on a row tap.
void ReFacilityPop::tutorialClose() {
    if (!tutorialPending() || tutorialType != 1) return;
    fp::setVisible(nextTapIcon, false);
    fp::setVisible(tutorialButton, false);
    fp::setVisible(slots_[Pro::tutorialUpdateTableNo].row, true);
    fp::setVisible(closeTutorial, true);
    fp::setVisible(closeTapIcon, true);
    bringCloseToTop();
}

} // namespace game
