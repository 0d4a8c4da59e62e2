/*
 * Shows one dish of the book in a pop-up that is filled once per opening. The caller sets
 * cookingNo and then calls popOpen, which reads the tables and the save data through the book
 * helpers and writes every text and picture. Button handlers don't act themselves: they leave a
 * code in buttonFlg, and play_loop carries it out on its next run. Closing by the button also
 * clears the chosen dish, both here and in Pro.
 */
#include "game/book/CookingDetailPop.h"

#include <algorithm>
#include <charconv>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/DataTable.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Str.h"
#include "game/util/Tutility.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

CookingDetailPop::CookingDetailPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    image_ = battle_parts::require<rt::Container>(d, "mc_cookingImage", CLASS_NAME);
    coin_ = battle_parts::require<rt::Container>(d, "mc_coin", CLASS_NAME);
    stillButton_ = battle_parts::require<rt::Container>(d, "mc_stillButton", CLASS_NAME);
    name_ = battle_parts::require<rt::TextField>(d, "text_cookingName", CLASS_NAME);
    explanation_ = battle_parts::require<rt::TextField>(d, "text_Explanation", CLASS_NAME);
    cookCount_ = battle_parts::require<rt::TextField>(d, "text_cookingNum", CLASS_NAME);
    price_ = battle_parts::require<rt::TextField>(d, "text_foodNum", CLASS_NAME);
    stillPop_ = battle_parts::require<rt::Container>(d, "mc_stillPop", CLASS_NAME);
    stillClose_ = battle_parts::require<rt::Container>(stillPop_.get(), "mc_closeButton", CLASS_NAME);
    stillHolder_ = battle_parts::require<rt::Container>(stillPop_.get(), "mc_dummy", CLASS_NAME);
    if (stillPop_) stillPop_->setVisible(false);
    // The editor names count from 1 while the arrays count from 0, so text_Item_1 lands in
    // items_[0].
    for (std::size_t k = 0; k < ROWS; ++k) {
        const std::string n = std::to_string(k + 1);
        items_[k] = battle_parts::require<rt::TextField>(d, "text_Item_" + n, CLASS_NAME);
        itemNums_[k] = battle_parts::require<rt::TextField>(d, "text_ItemNum_" + n, CLASS_NAME);
        icons_[k] = battle_parts::require<rt::Container>(d, "mc_categoryIcon_" + n, CLASS_NAME);
        itemPictures_[k] = battle_parts::preparePicture(icons_[k]);
        if (items_[k]) items_[k]->setText("");
        if (itemNums_[k]) itemNums_[k]->setText("");
    }
    coinPicture_ = battle_parts::preparePicture(coin_);
    dishPicture_ = battle_parts::preparePicture(image_);
    stillPicture_ = battle_parts::preparePicture(stillHolder_);
    // The frame callbacks need frame 19 to exist; on a shorter clip neither is registered and the
    // error is logged instead.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("CookingDetailPop() @ fewer than 19 frames");
    }
    if (const auto close = battle_parts::require<rt::Container>(d, "mc_closeButton", CLASS_NAME))
        addCloseButton(close, closeHandler(), 0.9);
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    // A handler can outlive this pop-up. It holds only a weak reference to alive_, which expires
    // with the object, so a late event never touches a dead `this`.
    std::weak_ptr<bool> alive = alive_;
    const auto code = [this, alive](std::int32_t value) {
        return [this, alive, value](rt::Event&) {
            // There is one slot for the code: a second press before play_loop runs replaces the
            // first.
            if (!alive.expired()) buttonFlg = value;
        };
    };
    if (stillButton_) m->buttonManager->addEventListenerDownUp(stillButton_, code(BUTTON_STILL), 0.9);
    if (stillClose_) m->buttonManager->addEventListenerDownUp(stillClose_, code(BUTTON_STILL_CLOSE), 0.9);
}

// An unknown name returns a reference to a static null pointer, so the returned reference stays
// valid.
const std::shared_ptr<rt::TextField>& CookingDetailPop::text(std::string_view name) const {
    static const std::shared_ptr<rt::TextField> none;
    if (name == "text_cookingName") return name_;
    if (name == "text_Explanation") return explanation_;
    if (name == "text_cookingNum") return cookCount_;
    if (name == "text_foodNum") return price_;
    return none;
}

// Units are counted by repetition: entries 3, 7, 3 give the rows (3, 2) and (7, 1). The result
// never exceeds ROWS, which fill relies on when it indexes its arrays.
std::vector<std::pair<std::int32_t, std::int32_t>> CookingDetailPop::recipeRows(const std::string& recipe) {
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    bool cut = false;
    for (const auto& entry : Str::splitAndTrim(recipe)) {
        if (entry == "│" || entry.empty()) continue;
        std::int32_t item = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), item);
        // Zero and negative numbers are rejected as well, and so is a number with trailing
        // characters. Empty entries and "│" were already passed over above without a log line.
        if (error != std::errc{} || end != entry.data() + entry.size() || item <= 0) {
            Log::logError(CLASS_NAME, "recipe entry \"" + entry + "\" is not an ingredient: skipped");
            continue;
        }
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == item; });
        if (it != rows.end()) {
            ++it->second;
        } else if (rows.size() < ROWS) {
            rows.emplace_back(item, 1);
        } else {
            // Only a sixth distinct ingredient is dropped; later repeats of the five already
            // listed still add to their units. The flag keeps it to one log line per recipe.
            cut = true;
        }
    }
    if (cut) Log::logError(CLASS_NAME, "recipe \"" + recipe + "\" names more than five ingredients: five shown");
    return rows;
}

// Writes the real values first and then covers some of them if the dish isn't announced. Without
// tables or save data it falls back to empty texts, zero counts and the locked look.
void CookingDetailPop::fill() {
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    const std::int32_t dish = cookingNo;
    if (explanation_) explanation_->setText(DataTable::replaceBreaks(tables ? tables->getcookingExt(dish) : ""));
    if (name_) name_->setText(tables ? tables->getcookingName(dish) : "");
    if (cookCount_) cookCount_->setText(std::to_string(save ? save->GetcookingCnt(dish) : 0));
    const book::PriceFigure price = book::priceFigure(tables ? tables->getcookingValue(dish) : "");
    if (price_) price_->setText(price.figure);
    coinPicture_ = battle_parts::showPicture(coin_, price.coin);
    // All five rows are emptied first, since a dish with fewer ingredients would otherwise keep
    // rows of the dish shown before.
    for (std::size_t k = 0; k < ROWS; ++k) {
        if (items_[k]) items_[k]->setText("");
        if (itemNums_[k]) itemNums_[k]->setText("");
        itemPictures_[k] = battle_parts::showPicture(icons_[k], "");
        units_[k] = 0;
    }
    const auto rows = recipeRows(tables ? tables->getcookingItems(dish) : "");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto [item, units] = rows[k];
        units_[k] = units;
        itemPictures_[k] = battle_parts::showPicture(icons_[k], "item_" + std::to_string(item));
        // Each ingredient is revealed by its own save flag, independent of whether the dish is
        // announced. An ingredient not yet found keeps its picture but shows "？？？" and a stock of
        // 0.
        const bool found = save && save->itemFlg(item);
        book::setSpacedText(items_[k],
                            found && tables ? tables->getIngredientsName(item) + " × " + std::to_string(units) : "？？？",
                            -2);
        if (itemNums_[k]) itemNums_[k]->setText(found && save ? std::to_string(save->InventoryItemNum(item)) : "0");
    }
    // The picture is named after the dish's getcookingSaveKanriNo value, not its own number, which
    // serves only when there are no tables.
    dishPicture_ = battle_parts::showPicture(image_, "Deformed_" + std::to_string(tables ? tables->getcookingSaveKanriNo(dish) : dish));
    if (dishPicture_ && dishPicture_->picture()) {
        const double w = dishPicture_->picture()->width(), h = dishPicture_->picture()->height();
        // Fits the picture into 400 × 200 without ever enlarging it. An 800 × 300 picture gets
        // min(1, 0.5, 0.667) = 0.5 and is placed at (-200, -75), which centres it on the holder's
        // origin.
        const double scale = std::min({1.0, PICTURE_WIDTH / w, PICTURE_HEIGHT / h});
        dishPicture_->setScale(scale);
        dishPicture_->setPosition(-w * scale / 2, -h * scale / 2);
    }
    const auto still = Str::splitAndTrim(tables ? tables->getcookingScenarioFlg(dish) : "");
    // A cell with fewer than two parts means the dish has no still. The first part names the
    // still's picture.
    const bool hasStill = still.size() >= 2;
    if (hasStill) stillPicture_ = battle_parts::showPicture(stillHolder_, still.front());
    const bool announced = save && save->logcookingPopFlg(dish);
    // A still can be opened only once its dish is announced; until then the button is darkened
    // and, at the end of fill, takes no input.
    const bool stillOn = hasStill && announced;
    meidoChange(stillButton_, stillOn ? 0 : -0.5);
    // Covers the picture, name, book text, count and price figure. The coin and the ingredient
    // rows keep what was set above.
    if (!announced) {
        book::tint(image_, -1, 0.6);
        if (name_) name_->setText("？？？？？");
        if (explanation_) explanation_->setText("まだ情報が解放されていません。");
        if (cookCount_) cookCount_->setText("0");
        if (price_) price_->setText("？？？");
    } else {
        // The holder is reused between dishes, so the silhouette left by a locked one has to be
        // undone.
        book::tint(image_, 0, 1);
    }
    if (explanation_) explanation_->setLetterSpacing(-2);
    if (stillButton_) stillButton_->setInputEnabled(stillOn);
}

void CookingDetailPop::popOpen() {
    // Filling during display would swap the dish under the player, so nothing happens while _stat
    // is above 0. A changed cookingNo shows at the next opening.
    if (_stat > 0) return;
    fill();
    openCommon();
}

// Unlike the close button's branch in play_loop, this leaves cookingNo and Pro's ZukanCookingNo as
// they are.
void CookingDetailPop::popClose() { closeCommon(); }

void CookingDetailPop::play_loop() {
    const std::int32_t code = buttonFlg;
    // Cleared before the code is handled, so one press acts once and not on every loop.
    buttonFlg = 0;
    switch (code) {
    case BUTTON_CLOSE:
        closeCommon();
        cookingNo = 0;
        if (Pro* pro = book::pro()) pro->ZukanCookingNo = 0;
        break;
    case BUTTON_STILL:
        if (stillPop_) stillPop_->setVisible(true);
        break;
    case BUTTON_STILL_CLOSE:
        if (stillPop_) stillPop_->setVisible(false);
        break;
    default:
        break;
    }
}

} // namespace game
