/*
 * Shows one ingredient in a row and stores its number in notifyParentDetailOpen when tapped. The
 * constructor finds the parts and registers the tap once; ListContainerDataSet can then refill the
 * row with another ingredient.
 */
#include "game/book/IllustratedMC.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"

namespace game {

IllustratedMC::IllustratedMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    frame_ = battle_parts::require<rt::Container>(this, "mc_frame", CLASS_NAME);
    icon_ = battle_parts::require<rt::Container>(this, "mc_categoryIcon", CLASS_NAME);
    name_ = battle_parts::require<rt::TextField>(this, "text_itemName", CLASS_NAME);
    stock_ = battle_parts::require<rt::TextField>(this, "text_itemPossession", CLASS_NAME);
    if (const auto size = battle_parts::findChild(this, "mc_sizeChange")) size->setInputEnabled(false);
    framePicture_ = battle_parts::preparePicture(frame_);
    itemPicture_ = battle_parts::preparePicture(icon_);
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    // Shares the count of alive_ while pointing to this row, so it does not own the row.
    const auto self = std::shared_ptr<rt::Container>(alive_, this);
    m->buttonManager->addEventListenerDownUp(self, [this, alive](rt::Event&) {
        // Reads itemNo_ at the time of the tap, so a refilled row reports its new ingredient
        // without being registered again. Before the first fill it reports 0.
        if (!alive.expired()) notifyParentDetailOpen = itemNo_;
    }, 0.95);
    m->buttonManager->changeSoundEfect(self, std::string());
}

void IllustratedMC::ListContainerDataSet(std::int32_t classifying, std::int32_t _itemNo) {
    itemNo_ = _itemNo;
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    book::setSpacedText(name_, tables ? tables->getIngredientsName(_itemNo) : std::string(), NAME_SPACING);
    // The stock is read from the save at this moment; a later change shows only after another
    // fill.
    if (stock_) stock_->setText(std::to_string(save ? save->InventoryItemNum(_itemNo) : 0));
    framePicture_ = battle_parts::showPicture(frame_, "frame_" + std::to_string(classifying));
    itemPicture_ = battle_parts::showPicture(icon_, "item_" + std::to_string(_itemNo));
}

} // namespace game
