/*
 * Fills one of two faces from the choices held in Pro, a grid of dishes or the data of one
 * monster, and runs the pop-up around it. popOpen reads the choice, fills that face and then
 * starts the opening. Taps only leave a number behind: a cell writes itemNo, and the close arrives
 * as a code in buttonFlg that play_loop handles. The cells, their listeners and the scroller are
 * built together in tabInit and let go together in dropGrid, which runs before a rebuild and on
 * popClose.
 */
#include "game/book/DetailALLPop.h"

#include <string>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/book/cookingContainer.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/MyScroll.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
constexpr double kFirstX = -170;
constexpr double kColumnGap = 24;
constexpr double kRowGap = 20;
} // namespace

DetailALLPop::DetailALLPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    cookingFace_ = battle_parts::require<rt::Container>(this, "pop_CookingList", CLASS_NAME);
    enemyFace_ = battle_parts::require<rt::Container>(this, "pop_EnemyData", CLASS_NAME);
    const rt::Container* c = cookingFace_.get();
    grid_ = battle_parts::require<rt::Container>(c, "mc_cookingContainer", CLASS_NAME);
    if (grid_) {
        // Taken out here, because dropGrid would clear it only when the first grid is built.
        if (const auto dummy = grid_->getChildByName("dummy")) dummy->removeFromParent();
    }
    mask_ = battle_parts::require<rt::Node>(c, "mc_tabMask", CLASS_NAME);
    gradation_ = battle_parts::require<rt::Node>(c, "mc_gradation", CLASS_NAME);
    if (gradation_) gradation_->setInputEnabled(false);
    cookingIcon_ = battle_parts::require<rt::Container>(c, "mc_categoryIcon", CLASS_NAME);
    closeCooking_ = battle_parts::require<rt::Container>(c, "mc_closeCooking", CLASS_NAME);
    itemName_ = battle_parts::require<rt::TextField>(c, "text_itemName", CLASS_NAME);
    itemStock_ = battle_parts::require<rt::TextField>(c, "text_itemPossession", CLASS_NAME);
    const rt::Container* e = enemyFace_.get();
    enemyImage_ = battle_parts::require<rt::Container>(e, "mc_ImageContainer", CLASS_NAME);
    enemyIcon_ = battle_parts::require<rt::Container>(e, "mc_categoryIcon", CLASS_NAME);
    closeEnemy_ = battle_parts::require<rt::Container>(e, "mc_closeEnemy", CLASS_NAME);
    // The results are dropped on purpose: this only checks that the fields exist, and enemyText
    // finds them again by name at each use.
    for (const char* name : {"text_enemyName", "text_knockDownCount", "text_explanation", "text_popMap", "text_dropItem"})
        battle_parts::require<rt::TextField>(e, name, CLASS_NAME);
    cookingPicture_ = battle_parts::preparePicture(cookingIcon_);
    enemyPicture_ = battle_parts::preparePicture(enemyImage_);
    dropPicture_ = battle_parts::preparePicture(enemyIcon_);
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("DetailALLPop() @ fewer than 19 frames");
    }
    if (closeEnemy_) addCloseButton(closeEnemy_, closeHandler(), 0.9);
    if (closeCooking_) addCloseButton(closeCooking_, closeHandler(), 0.9);
}

DetailALLPop::~DetailALLPop() {
    // A scroller is still here if the pop-up goes away without popClose having run.
    if (scroll_) scroll_->_remove();
}

std::shared_ptr<rt::TextField> DetailALLPop::enemyText(std::string_view name) const {
    return enemyFace_ ? enemyFace_->child<rt::TextField>(name) : nullptr;
}

void DetailALLPop::popOpen() {
    // While _stat is above 0 a repeated call leaves the shown face and its grid alone.
    if (_stat > 0) return;
    // Both faces are hidden first, so the one from the last opening cannot stay; with neither
    // choice set, both stay hidden.
    if (cookingFace_) cookingFace_->setVisible(false);
    if (enemyFace_) enemyFace_->setVisible(false);
    const Pro* pro = book::pro();
    // Only tested against 0: the grid itself is built from selectItemNo.
    if (pro && pro->selectCooking != 0) {
        if (cookingFace_) cookingFace_->setVisible(true);
        fillGridFace();
    } else if (pro && pro->selectEnemyNo != 0) {
        if (enemyFace_) enemyFace_->setVisible(true);
        fillEnemyFace();
    }
    openCommon();
}

void DetailALLPop::fillGridFace() {
    const Pro* pro = book::pro();
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    const std::int32_t item = pro ? pro->selectItemNo : 0;
    cookingPicture_ = battle_parts::showPicture(cookingIcon_, "item_" + std::to_string(item));
    book::setSpacedText(itemName_, tables ? tables->getIngredientsName(item) : std::string(), -5);
    book::setSpacedText(itemStock_, std::to_string(save ? save->InventoryItemNum(item) : 0), -2);
    tabInit();
}

void DetailALLPop::dropGrid() {
    for (const auto& cell : cells_) {
        // The listener is removed while the cell pointer is still at hand, since the manager finds
        // it by that pointer.
        if (Main* m = battle_parts::root(); m && m->buttonManager) m->buttonManager->removeEventListenerSingle(cell);
        cell->remove();
    }
    cells_.clear();
    if (scroll_) scroll_->_remove();
    scroll_.reset();
    if (grid_) grid_->removeChildren();
}

void DetailALLPop::tabInit() {
    const Pro* pro = book::pro();
    Tables* tables = book::tables();
    const std::int32_t item = pro ? pro->selectItemNo : 0;
    dishes_.clear();
    // Dishes are tried from 1 upwards, so the list is in ascending order: if only 3 and 8 use the
    // item, it is {3, 8}. Without tables the loop never starts and the grid stays empty.
    for (std::int32_t dish = 1; dish <= Pro::COOKING_MAX && tables; ++dish)
        if (cookingContainer::unitsOf(tables->getcookingItems(dish), item) > 0) dishes_.push_back(dish);
    // Must come before the new scroller and cells, as it clears cells_, scroll_ and the children
    // of grid_.
    dropGrid();
    // Eight dishes get no scroller and a hidden strip; nine, which fill three rows, get both.
    if (dishes_.size() >= SCROLL_FROM && grid_) scroll_ = MyScroll::create(grid_);
    if (gradation_) gradation_->setVisible(scroll_ != nullptr);
    Main* m = battle_parts::root();
    std::weak_ptr<bool> alive = alive_;
    double x = kFirstX, y = 0;
    for (std::size_t k = 0; k < dishes_.size(); ++k) {
        auto cell = rt::make<cookingContainer>();
        // Measured before Init, so what Init puts into the cell cannot change the spacing.
        const double w = cell->width(), h = cell->height();
        cell->setPosition(x, y);
        if (grid_) grid_->addChild(cell);
        if ((k + 1) % 3 == 0) {
            // Wraps after every third cell. With a cell 146 wide, x runs -170, 0, 170 and then
            // returns to -(146 + 24) = -170, one row lower.
            x = -(w + kColumnGap);
            y += h + kRowGap;
        } else {
            x += w + kColumnGap;
        }
        const std::int32_t dish = dishes_[k];
        cell->Init(dish);
        if (m && m->buttonManager)
            m->buttonManager->addEventListenerDownUp(cell, [this, alive, dish](rt::Event&) {
                // The flag is tested before any member is touched, as the callback may outlive the
                // pop-up. The dish is captured by value, so each cell reports its own.
                if (!alive.expired()) itemNo = dish;
            }, 0.9, dish);
        cells_.push_back(cell);
    }
    if (grid_ && mask_) grid_->setMask(mask_);
    if (scroll_) {
        // Called after the loop, when all the cells are in the grid and its full size is known.
        scroll_->checkMySize();
        scroll_->_start();
    }
}

void DetailALLPop::fillEnemyFace() {
    const Pro* pro = book::pro();
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    const std::int32_t monster = pro ? pro->selectEnemyNo : 0;
    const std::int32_t drop = tables ? tables->getEnemyDropItemTag(monster) : 0;
    const std::int32_t kills = save ? save->knockDownCount(monster) : 0;
    dropPicture_ = battle_parts::showPicture(enemyIcon_, "item_" + std::to_string(drop));
    enemyPicture_ = battle_parts::showPicture(enemyImage_, "enemy_" + std::to_string(monster), battle_parts::Place::Centre,
                                              MONSTER_MAX_SIDE);
    // One defeat unlocks the entry. With 0 the texts are placeholders and the picture is tinted,
    // while the count still reads 0.
    const bool known = kills > 0;
    const auto set = [this](std::string_view field, const std::string& text, double spacing) {
        book::setSpacedText(enemyText(field), text, spacing);
    };
    set("text_enemyName", known && tables ? tables->getEnemyName(monster) : "？？？？？", 0);
    set("text_knockDownCount", std::to_string(kills), 0);
    set("text_explanation", known && tables ? tables->getEnemyExplanationTag(monster) : "まだ情報が解放されていません。", -2);
    set("text_popMap", known && tables ? tables->getEnemyPopMapName(monster) : "？？？？？", -2);
    set("text_dropItem", known && tables ? tables->getIngredientsName(drop) : "？？？", -2);
    book::tint(enemyImage_, known ? 0 : -1, known ? 1 : 0.6);
}

void DetailALLPop::popClose() {
    closeCommon();
    dropGrid();
}

void DetailALLPop::play_loop() {
    const std::int32_t code = buttonFlg;
    // Cleared as soon as it is read, so one press is handled once.
    buttonFlg = 0;
    // Runs before the close is handled, because popClose drops the scroller.
    if (scroll_) {
        scroll_->play_loop();
        if (gradation_) gradation_->setAlpha(book::stripAlpha(scroll_->getNowPercent()));
    }
    if (code == BUTTON_CLOSE) {
        if (Pro* pro = book::pro()) {
            // selectItemNo is kept, so the ingredient's own pop-up stays valid;
            // IngredientDetailsPop shows its close button again once both of these are 0.
            pro->selectEnemyNo = 0;
            pro->selectCooking = 0;
        }
        popClose();
    }
}

} // namespace game
