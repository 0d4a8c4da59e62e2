/*
 * Shows one dish or monster in a grid cell and notes taps on it. ListContainerDataSet can be
 * called again to reuse a cell: it empties the picture, works out whether the entry is found and
 * sets tint, price and release state to match. The picture is drawn in that call or by a later
 * drawPicture, and drawn_ keeps it to one drawing per fill. A tap only stores the number in
 * notifyParentDetailOpen.
 */
#include "game/book/IconCookingMC.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

IconCookingMC::IconCookingMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    image_ = battle_parts::require<rt::Container>(this, "mc_cookingImage", CLASS_NAME);
    foodNumUI_ = battle_parts::require<rt::Container>(this, "mc_foodNumUI", CLASS_NAME);
    foodNum_ = battle_parts::require<rt::TextField>(foodNumUI_.get(), "text_foodNum", CLASS_NAME);
    coin_ = battle_parts::require<rt::Container>(foodNumUI_.get(), "mc_coin", CLASS_NAME);
    Main* m = battle_parts::root();
    // Registered at the drawn size, before a picture is in the holder.
    if (m && m->buttonManager) {
        std::weak_ptr<bool> alive = alive_;
        // Points to this cell but shares the count of alive_, so it never owns or deletes the
        // cell. In the constructor there is no shared owner of the cell to hand out yet.
        const auto self = std::shared_ptr<rt::Container>(alive_, this);
        m->buttonManager->addEventListenerDownUp(self, [this, alive](rt::Event&) {
            if (!alive.expired()) notifyParentDetailOpen = itemNo_;
        }, 0.95);
        m->buttonManager->changeSoundEfect(self, std::string());
    }
    picture_ = battle_parts::preparePicture(image_);
    coinPicture_ = battle_parts::preparePicture(coin_);
}

IconCookingMC::~IconCookingMC() = default;

bool IconCookingMC::released(std::int32_t _classifying, std::int32_t _itemNo) {
    SaveDataManager* save = book::save();
    // Any kind other than KIND_DISH is judged as a monster, by at least one defeat. Without a save
    // only OPEN_DISH counts as found.
    if (_classifying != KIND_DISH) return save && save->knockDownCount(_itemNo) > 0;
    return _itemNo == OPEN_DISH || (save && save->logcookingPopFlg(_itemNo));
}

void IconCookingMC::ListContainerDataSet(std::int32_t _classifying, std::int32_t _itemNo, Drawing drawing) {
    kind_ = _classifying;
    itemNo_ = _itemNo;
    release_ = 0;
    Tables* tables = book::tables();
    const bool dish = kind_ == KIND_DISH;
    // A dish's picture goes by the number the tables give for it, a monster's by its own number.
    pictureName_ = dish ? "Deformed_" + std::to_string(tables ? tables->getcookingSaveKanriNo(_itemNo) : _itemNo)
                        : "enemy_" + std::to_string(_itemNo);
    // Emptied at once: a refilled cell never shows its last entry's picture.
    picture_ = battle_parts::preparePicture(image_);
    if (picture_) picture_->setPicture(nullptr);
    // Must be reset before drawPicture, which returns at once while it is true.
    drawn_ = false;
    if (drawing == Drawing::Now) drawPicture();
    const bool found = released(kind_, _itemNo);
    if (!dish) {
        if (foodNumUI_) foodNumUI_->setVisible(false);
        book::tint(image_, found ? 0 : -1, found ? 1 : 0.6);
        release_ = found ? 1 : 0;
        return;
    }
    if (foodNumUI_) foodNumUI_->setVisible(true);
    if (_itemNo == OPEN_DISH) {
        if (foodNum_) foodNum_->setText("ーーー");
        coinPicture_ = battle_parts::showPicture(coin_, "");
        book::tint(image_, 0, 1);
        release_ = 1;
        return;
    }
    const book::PriceFigure price = book::priceFigure(tables ? tables->getcookingValue(_itemNo) : "");
    coinPicture_ = battle_parts::showPicture(coin_, price.coin);
    if (foodNum_) foodNum_->setText(found ? price.figure : "???");
    book::tint(image_, found ? 0 : -1, found ? 1 : 0.6);
    release_ = found ? 1 : 0;
}

void IconCookingMC::drawPicture() {
    // drawn_ starts as true, so a cell that was never filled draws nothing.
    if (drawn_) return;
    drawn_ = true;
    picture_ = book::showDrawnAt(image_, pictureName_, battle_parts::Place::Centre,
                                 [](double w, double h) { return battle_parts::fitScale(w, h, MAX_SIDE); });
}

void IconCookingMC::remove() {
    if (Main* m = battle_parts::root(); m && m->buttonManager)
        m->buttonManager->removeEventListenerSingle(std::shared_ptr<rt::Container>(alive_, this));
    removeChildren();
    picture_.reset();
    coinPicture_.reset();
}

} // namespace game
