/*
 * Lists the discovered ingredients of one type in rows that are kept and reused between fills.
 * tabInit sets the tab number, gathers the items, adds rows if there are too few and fills or
 * hides each one. TabActive compares against that number, so it relies on tabInit having run.
 * play_loop passes an accepted tap on through Pro::selectItemNo.
 */
#include "game/book/tabListMC.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/IllustratedMC.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Log.h"
#include "game/util/MyScroll.h"
#include "game/util/Tutility.h"

namespace game {

tabListMC::tabListMC() : BookTab(CLASS_NAME, false) {
    tabFrame_ = battle_parts::require<rt::Container>(this, "mc_tabFrame", CLASS_NAME);
    framePicture_ = battle_parts::preparePicture(tabFrame_);
    startList();
    // The tab starts disabled; TabActive enables it when its number is chosen.
    Tutility::toEnabled(battle_parts::handleOf(this, alive_), false);
}

std::shared_ptr<IllustratedMC> tabListMC::row(std::int32_t k) const {
    // k counts from 1 but rows_ from 0, unlike the tabs whose arrays leave slot 0 empty.
    return k >= 1 && static_cast<std::size_t>(k) <= rows_.size() ? rows_[static_cast<std::size_t>(k - 1)] : nullptr;
}

void tabListMC::tabInit(std::int32_t tabNum) {
    tabNum_ = tabNum;
    framePicture_ = battle_parts::showPicture(tabFrame_, "tabFrame_" + std::to_string(tabNum));
    listed_.clear();
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    // Without tables or a save the loop does not run, so the list is empty and all rows are
    // hidden.
    for (std::int32_t item = 1; item <= ITEM_MAX && tables && save; ++item) {
        if (tables->getIngredientsType(item) != tabNum) continue;
        // The stock is looked at before the flag is read, so an ingredient stocked since the last
        // fill is already listed in this one.
        if (save->InventoryItemNum(item) > 0) save->itemFlgFalse(item);
        if (save->itemFlg(item)) listed_.push_back(item);
    }
    if (!firstFill_ && listed_.size() > rows_.size())
        Log::logError(CLASS_NAME, "tabInit() @ tab " + std::to_string(tabNum) + " lists more than at its first fill: rows added");
    while (rows_.size() < listed_.size()) {
        auto r = rt::make<IllustratedMC>();
        double y = 0;
        // After a row at y 200 with height 100, the next stands at 200 + 100 - 16 = 284. The
        // height is kept in a member so that rows added by a later fill continue from the last
        // one.
        if (!rows_.empty()) y = rows_.back()->y() + lastRowHeight_ - ROW_OVERLAP;
        lastRowHeight_ = r->height();
        r->setPosition(0, y);
        if (container_) container_->addChild(r);
        rows_.push_back(r);
    }
    firstFill_ = false;
    itemNumMax = static_cast<std::int32_t>(listed_.size());
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        rows_[k]->setVisible(k < listed_.size());
        // A tap not yet collected is dropped, since the row may now stand for another ingredient.
        rows_[k]->notifyParentDetailOpen = 0;
        if (k < listed_.size()) rows_[k]->ListContainerDataSet(tabNum, listed_[k]);
    }
    BookTab::tabInit();
}

void tabListMC::TabActive(std::int32_t tabNum, bool openFlg) {
    const auto self = battle_parts::handleOf(this, alive_);
    const bool active = tabNum == tabNum_;
    stat = active ? 1 : 0;
    listVisible(active);
    Tutility::toEnabled(self, active);
    if (openFlg && scroll_) scroll_->OrderDepth(1);
    // Runs for inactive tabs too, so every call resets the movement whichever tab is chosen.
    if (scroll_) scroll_->movementReset();
}

void tabListMC::play_loop() {
    stepList();
    for (const auto& r : rows_) {
        if (r->notifyParentDetailOpen <= 0) continue;
        if (wasTap()) {
            if (Pro* pro = book::pro()) pro->selectItemNo = r->notifyParentDetailOpen;
            battle_parts::playSE("SE_BUTTON");
        }
        r->notifyParentDetailOpen = 0;
    }
}

} // namespace game
