/*
 * Routes taps and frame steps to whichever of four tab clips is current, with list holding that
 * tab's number. Tab buttons leave their number in buttonFlg, and play_loop prepares and selects
 * the tab before stepping it. Timeline hooks spread the cell preparation over the opening frames
 * and finish it before openEnd. The detail getters are meant for polling and answer only for the
 * current tab; after remove they return false because the tabs are released.
 */
#include "game/book/PicturebooklistPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/tabCookingMC.h"
#include "game/book/tabEnemyMC.h"
#include "game/book/tabMainStoryMC.h"
#include "game/book/tabSubStoryMC.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Tutility.h"

namespace game {

PicturebooklistPop::PicturebooklistPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    cooking_ = battle_parts::require<tabCookingMC>(d, "mc_tabCooking", CLASS_NAME);
    enemy_ = battle_parts::require<tabEnemyMC>(d, "mc_tabEnemy", CLASS_NAME);
    main_ = battle_parts::require<tabMainStoryMC>(d, "mc_tabMain", CLASS_NAME);
    sub_ = battle_parts::require<tabSubStoryMC>(d, "mc_tabSub", CLASS_NAME);
    if (frameCount() >= FRAME_END_FRAME) {
        // Hooks the frames after the POP_OPEN label up to frame 10. If the label stood at frame 2,
        // frames 3 to 10 would each prepare a share. The f > 1 test registers none when the
        // computed start is 1 or lower.
        for (int f = frameOfLabel("POP_OPEN") + 1; f > 1 && f < OPEN_END_FRAME; ++f) onFrame(f, [this] { prepareSome(); });
        onFrame(OPEN_END_FRAME, [this] {
            // Whatever the shares left over is finished before openEnd runs.
            prepareAll();
            openEnd();
        });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("PicturebooklistPop() @ fewer than 18 frames");
    }
    if (const auto close = battle_parts::require<rt::Container>(d, "mc_closeButton", CLASS_NAME))
        addCloseButton(close, closeHandler(), 0.9);
    Main* m = battle_parts::root();
    std::weak_ptr<bool> alive = alive_;
    for (std::int32_t n = TAB_COOKING; n <= TAB_SUB; ++n) {
        auto button = battle_parts::require<rt::Container>(d, "mc_tabButton_" + std::to_string(n), CLASS_NAME);
        // The array has five entries so that a tab number is its own index; entry 0 stays empty.
        buttons_[static_cast<std::size_t>(n)] = button;
        if (!button) continue;
        button->setChildrenInputEnabled(false);
        if (!m || !m->myClickManager) continue;
        m->myClickManager->addEventListener(button, [this, alive, n](rt::Event&) {
            if (!alive.expired()) buttonFlg = n;
        });
        m->myClickManager->setKey(button, n);
    }
    // All tabs start disabled; selectTab enables the first one when the pop-up opens.
    for (std::int32_t n = TAB_COOKING; n <= TAB_SUB; ++n) Tutility::toEnabled(tabClip(n), false);
}

std::shared_ptr<rt::Container> PicturebooklistPop::tabButton(std::int32_t n) const {
    return n >= TAB_COOKING && n <= TAB_SUB ? buttons_[static_cast<std::size_t>(n)] : nullptr;
}

std::shared_ptr<rt::Clip> PicturebooklistPop::tabClip(std::int32_t n) const {
    switch (n) {
    case TAB_COOKING: return cooking_;
    case TAB_ENEMY: return enemy_;
    case TAB_MAIN: return main_;
    case TAB_SUB: return sub_;
    default: return nullptr;
    }
}

void PicturebooklistPop::selectTab(std::int32_t n, bool sound) {
    const auto chosen = tabClip(n);
    if (chosen && dialogMC && closeButton && chosen->parent() == dialogMC.get()) {
        const int closeAt = dialogMC->getChildIndex(closeButton.get());
        // Places the chosen tab directly beneath the close button, above the other tabs. Taking a
        // lower child out shifts the close button down by one, hence closeAt - 1: with the tab at
        // 2 and the button at 5, the tab goes to 4 and the button stays at 5. A tab above the
        // button takes index 5 and pushes the button to 6.
        const int at = dialogMC->getChildIndex(chosen.get());
        if (closeAt >= 0) dialogMC->setChildIndex(chosen.get(), at < closeAt ? closeAt - 1 : closeAt);
    }
    for (std::int32_t k = TAB_COOKING; k <= TAB_SUB; ++k) {
        const auto tab = tabClip(k);
        Tutility::toEnabled(tab, k == n);
        meidoChange(tab, k == n ? 0 : -0.5);
    }
    if (cooking_) cooking_->listVisible(n == TAB_COOKING);
    if (enemy_) enemy_->listVisible(n == TAB_ENEMY);
    if (main_) main_->listVisible(n == TAB_MAIN);
    if (sub_) sub_->listVisible(n == TAB_SUB);
    if (sound) battle_parts::playSE("SE_BUTTON");
    list = n;
}

bool PicturebooklistPop::prepared() const {
    // A missing tab counts as prepared. The story tab is left out because it has no preparation
    // step here.
    return (!cooking_ || cooking_->prepared()) && (!enemy_ || enemy_->prepared()) && (!sub_ || sub_->prepared());
}

void PicturebooklistPop::prepareSome() {
    // One frame's budget is offered to the dishes, then the monsters, then the characters. A tab
    // that reports itself unfinished ends the share, so later tabs wait until the earlier ones are
    // complete.
    int budget = PREPARED_PER_FRAME;
    if (cooking_ && !cooking_->prepare(budget)) return;
    if (enemy_ && !enemy_->prepare(budget)) return;
    if (sub_) sub_->prepare(budget);
}

void PicturebooklistPop::prepareTab(std::int32_t n) {
    // TAB_MAIN matches none of these and does nothing.
    if (n == TAB_COOKING && cooking_) cooking_->prepareAll();
    if (n == TAB_ENEMY && enemy_) enemy_->prepareAll();
    if (n == TAB_SUB && sub_) sub_->prepareAll();
}

void PicturebooklistPop::prepareAll() {
    prepareTab(TAB_COOKING);
    prepareTab(TAB_ENEMY);
    prepareTab(TAB_SUB);
}

void PicturebooklistPop::popOpen() {
    openCommon();
    // The opening selection is silent; only a tapped tab plays the button sound.
    selectTab(TAB_COOKING, false);
    if (main_) main_->tabInit();
    list = TAB_COOKING;
}

void PicturebooklistPop::popClose() { closeCommon(); }

void PicturebooklistPop::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (code >= TAB_COOKING && code <= TAB_SUB) {
        // Preparation comes before selection so the tab is complete when it becomes visible. This
        // also covers a layout with too few frames, where the constructor registers no preparation
        // hooks. The switch below then steps the newly chosen tab in the same frame.
        prepareTab(code);
        selectTab(code, true);
    } else if (code == BUTTON_CLOSE) {
        closeCommon();
    }
    switch (list) {
    case TAB_COOKING: if (cooking_) cooking_->play_loop(); break;
    case TAB_ENEMY: if (enemy_) enemy_->play_loop(); break;
    case TAB_MAIN: if (main_) main_->play_loop(); break;
    case TAB_SUB: if (sub_) sub_->play_loop(); break;
    default: break;
    }
}

bool PicturebooklistPop::isOpenCookingDetail() {
    if (!cooking_) return false;
    // A request made just before the player changed tabs is discarded, so its detail neither opens
    // over another tab nor turns up on returning to this one. The monster and character getters
    // work the same way.
    if (list != TAB_COOKING) {
        cooking_->resetCookingDetail();
        return false;
    }
    return cooking_->isNotifiPopOpen();
}
void PicturebooklistPop::resetCookingDetail() {
    if (cooking_) cooking_->resetCookingDetail();
}

bool PicturebooklistPop::isOpenEnemyDetail() {
    if (!enemy_) return false;
    if (list != TAB_ENEMY) {
        enemy_->resetEnamyDetail();
        return false;
    }
    return enemy_->isNotifiPopOpen();
}
void PicturebooklistPop::resetEnamyDetail() {
    if (enemy_) enemy_->resetEnamyDetail();
}

bool PicturebooklistPop::isOpenPersonDetail() {
    if (!sub_) return false;
    if (list != TAB_SUB) {
        sub_->resetOpenPersonDetail();
        return false;
    }
    return sub_->isNotifiPopOpen();
}
void PicturebooklistPop::resetOpenPersonDetail() {
    if (sub_) sub_->resetOpenPersonDetail();
}

void PicturebooklistPop::remove() {
    // The tabs clean up while the dialog still holds them, and only then does the base class take
    // the pop-up down. Later calls find null tabs and pass over them.
    if (cooking_) cooking_->remove();
    if (enemy_) enemy_->remove();
    if (main_) main_->remove();
    if (sub_) sub_->remove();
    cooking_.reset();
    enemy_.reset();
    main_.reset();
    sub_.reset();
    BasePop::remove();
}

} // namespace game
