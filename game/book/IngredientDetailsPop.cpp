/*
 * Shows one ingredient with its stock and text, and offers two ways on: to a monster that drops it
 * or to the dishes that use it. The two buttons open nothing themselves; they store the choice in
 * Pro, where DetailALLPop reads it. The close button is hidden while such a choice stands, and
 * play_loop shows it again once both choices are 0. Closing here clears selectItemNo.
 */
#include "game/book/IngredientDetailsPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/TextField.h"

namespace game {

IngredientDetailsPop::IngredientDetailsPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    name_ = battle_parts::require<rt::TextField>(d, "text_itemName", CLASS_NAME);
    stock_ = battle_parts::require<rt::TextField>(d, "text_itemPossession", CLASS_NAME);
    explanation_ = battle_parts::require<rt::TextField>(d, "text_explanation", CLASS_NAME);
    icon_ = battle_parts::require<rt::Container>(d, "mc_categoryIcon", CLASS_NAME);
    enemyButton_ = battle_parts::require<rt::Container>(d, "mc_enemyButton1", CLASS_NAME);
    enemyName_ = battle_parts::require<rt::TextField>(enemyButton_.get(), "text_enemyName", CLASS_NAME);
    cookingButton_ = battle_parts::require<rt::Container>(d, "mc_cookingList", CLASS_NAME);
    picture_ = battle_parts::preparePicture(icon_);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("IngredientDetailsPop() @ fewer than 19 frames");
    }
    if (const auto close = battle_parts::require<rt::Container>(d, "mc_closeButton", CLASS_NAME))
        addCloseButton(close, closeHandler(), 0.9);
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    if (enemyButton_) {
        m->buttonManager->addEventListenerDownUp(enemyButton_, [this, alive](rt::Event&) {
            // enemyKey_ is 0 when no monster drops the ingredient, and then a tap must not store a
            // choice.
            if (alive.expired() || enemyKey_ <= 0) return;
            if (Pro* pro = book::pro()) {
                pro->selectEnemyNo = enemyKey_;
                // Has to be cleared, because DetailALLPop tests selectCooking first and would show
                // the grid instead.
                pro->selectCooking = 0;
            }
            if (closeButton) closeButton->setVisible(false);
        }, 0.9);
    }
    if (cookingButton_) {
        m->buttonManager->addEventListenerDownUp(cookingButton_, [this, alive](rt::Event&) {
            if (alive.expired()) return;
            if (Pro* pro = book::pro()) {
                pro->selectEnemyNo = 0;
                // The item number serves as a flag that is not 0; the grid reads selectItemNo
                // itself.
                pro->selectCooking = pro->selectItemNo;
            }
            if (closeButton) closeButton->setVisible(false);
        }, 0.9);
    }
}

void IngredientDetailsPop::popOpen() {
    // With _stat above 0 the call changes nothing, so the contents stay as they were filled.
    if (_stat > 0) return;
    const Pro* pro = book::pro();
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    const std::int32_t item = pro ? pro->selectItemNo : 0;
    book::setSpacedText(name_, tables ? tables->getIngredientsName(item) : std::string(), -5);
    book::setSpacedText(explanation_, tables ? tables->getIngredientsPossession(item) : std::string(), -2);
    if (stock_) stock_->setText(std::to_string(save ? save->InventoryItemNum(item) : 0));
    picture_ = battle_parts::showPicture(icon_, "item_" + std::to_string(item));
    droppers_.clear();
    // Collects the monsters in ascending order, and the button leads to the first. If 4 and 9 drop
    // the item, droppers_ is {4, 9} and enemyKey_ is 4. Without tables the list stays empty.
    for (std::int32_t monster = 1; monster <= Pro::ENEMY_MAX && tables; ++monster)
        if (tables->getEnemyDropItemTag(monster) == item) droppers_.push_back(monster);
    enemyKey_ = droppers_.empty() ? 0 : droppers_.front();
    book::setSpacedText(enemyName_, enemyKey_ > 0 && tables ? tables->getEnemyName(enemyKey_) : std::string(), -2);
    Main* m = battle_parts::root();
    // The key is set again at each opening, as the same button stands for another monster each
    // time the ingredient changes.
    if (enemyButton_ && m && m->myClickManager) m->myClickManager->setKey(enemyButton_, enemyKey_);
    if (enemyKey_ == 0) logError("popOpen() @ no monster drops ingredient " + std::to_string(item));
    meidoChange(enemyButton_, enemyKey_ > 0 ? 0 : -0.5);
    openCommon();
    // Locked after openCommon's dialog lock, so that openEnd's unlock leaves it dead.
    if (enemyButton_) enemyButton_->setInputEnabled(enemyKey_ > 0);
}

void IngredientDetailsPop::popClose() { closeCommon(); }

void IngredientDetailsPop::play_loop() {
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    Pro* pro = book::pro();
    // Undoes the hiding done by the two buttons, after DetailALLPop has set both choices back to 0
    // on its close.
    if (pro && pro->selectCooking == 0 && pro->selectEnemyNo == 0 && closeButton) closeButton->setVisible(true);
    if (code == BUTTON_CLOSE) {
        // Also lets IllustratedBookPop show its close button again, which it hides while this
        // number is above 0.
        if (pro) pro->selectItemNo = 0;
        popClose();
    }
}

} // namespace game
