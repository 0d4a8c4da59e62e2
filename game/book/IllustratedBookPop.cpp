/*
 * Runs a pop-up of four tabs, with one shared code, buttonFlg, for tab buttons and close. A tap on
 * a button only stores its number; play_loop then brings that tab forward, passes the choice to
 * all the tabs and runs those whose stat is 1. popOpen refills the tabs and starts again from tab
 * 1.
 */
#include "game/book/IllustratedBookPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/tabListMC.h"
#include "game/data/Pro.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Tutility.h"

namespace game {

IllustratedBookPop::IllustratedBookPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("IllustratedBookPop() @ fewer than 18 frames");
    }
    if (const auto close = battle_parts::require<rt::Container>(d, "mc_closeButton", CLASS_NAME))
        addCloseButton(close, closeHandler(), 0.9);
    Main* m = battle_parts::root();
    std::weak_ptr<bool> alive = alive_;
    for (std::int32_t n = 1; n <= TAB_MAX; ++n) {
        // Tabs are numbered from 1 to match their layout names; slot 0 of both arrays stays empty.
        const auto i = static_cast<std::size_t>(n);
        tabs_[i] = battle_parts::require<tabListMC>(d, "mc_Tab_" + std::to_string(n), CLASS_NAME);
        Tutility::toEnabled(tabs_[i], false);
        buttons_[i] = battle_parts::require<rt::Container>(d, "mc_tabButton_" + std::to_string(n), CLASS_NAME);
        if (!buttons_[i]) continue;
        buttons_[i]->setChildrenInputEnabled(false);
        if (!m || !m->myClickManager) continue;
        m->myClickManager->addEventListener(buttons_[i], [this, alive, n](rt::Event&) {
            if (alive.expired()) return;
            // Shares buttonFlg with the close code, so BUTTON_CLOSE must stay outside 1 to
            // TAB_MAX, or one press would both switch and close.
            buttonFlg = n;
            battle_parts::playSE("SE_BUTTON");
        });
        m->myClickManager->setKey(buttons_[i], n);
    }
}

std::shared_ptr<tabListMC> IllustratedBookPop::tab(std::int32_t n) const {
    return n >= 1 && n <= TAB_MAX ? tabs_[static_cast<std::size_t>(n)] : nullptr;
}

std::shared_ptr<rt::Container> IllustratedBookPop::tabButton(std::int32_t n) const {
    return n >= 1 && n <= TAB_MAX ? buttons_[static_cast<std::size_t>(n)] : nullptr;
}

void IllustratedBookPop::raise(std::int32_t n) {
    const auto t = tab(n);
    if (!t || !dialogMC || !closeButton || t->parent() != dialogMC.get()) return;
    const int closeAt = dialogMC->getChildIndex(closeButton.get());
    const int at = dialogMC->getChildIndex(t.get());
    // Puts the tab directly below the close button. With the tab at 3 and the button at 7, taking
    // the tab out moves the button to 6, so index 6 is right. With the tab at 9 it goes to 7 and
    // pushes the button up to 8.
    if (closeAt >= 0) dialogMC->setChildIndex(t.get(), at < closeAt ? closeAt - 1 : closeAt);
}

void IllustratedBookPop::popOpen() {
    openCommon();
    for (std::int32_t n = 1; n <= TAB_MAX; ++n) {
        const auto t = tab(n);
        if (!t) continue;
        t->tabInit(n);
        t->TabActive(1, true);
        // All the tabs get the look of a tab at the back first; tab 1 is set back to 0 after the
        // loop.
        meidoChange(t, -0.5);
    }
    raise(1);
    meidoChange(tab(1), 0);
}

void IllustratedBookPop::popClose() { closeCommon(); }

void IllustratedBookPop::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    if (code >= 1 && code <= TAB_MAX) {
        raise(code);
        for (std::int32_t n = 1; n <= TAB_MAX; ++n) {
            const auto t = tab(n);
            if (!t) continue;
            t->TabActive(code, false);
            meidoChange(t, n == code ? 0 : -0.5);
        }
    }
    for (std::int32_t n = 1; n <= TAB_MAX; ++n) {
        const auto t = tab(n);
        // Comes after the switch, so a stat changed by TabActive already counts in this frame.
        if (t && t->stat == 1) t->play_loop();
    }
    const Pro* pro = book::pro();
    // Tested after the tabs have run, so an ingredient chosen during their loop hides the button
    // in the same frame. Without Pro the button stays visible.
    if (closeButton) closeButton->setVisible(!(pro && pro->selectItemNo > 0));
    if (code == BUTTON_CLOSE) closeCommon();
}

} // namespace game
