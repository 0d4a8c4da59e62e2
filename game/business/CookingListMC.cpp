/*
 * Shows one planned dish by blanking the row and then filling it from the tables. The constructor
 * replaces the holders' contents with picture nodes; clear() empties them and fillPicture loads
 * bitmaps into them by name. A press on the recipe button stores the current dish number, which
 * stays until the owner sets it back to 0.
 */
#include "game/business/CookingListMC.h"

#include <string>

#include "game/business/DayPlanSource.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Str.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

// A holder's editor content makes way for one smoothed picture.
std::shared_ptr<rt::PictureNode> pictureIn(const std::shared_ptr<rt::Clip>& holder) {
    // The node is made even when the holder is missing, so number_ and coin_ can be dereferenced
    // without a test; such a node is just not on display.
    auto node = std::make_shared<rt::PictureNode>(nullptr, true);
    if (holder) {
        holder->removeChildren();
        holder->addChild(node);
    }
    return node;
}

} // namespace

CookingListMC::CookingListMC() : rt::Clip(ForClass{CLASS_NAME}) {
    number_ = pictureIn(child<rt::Clip>("mc_foodNumber"));
    foodImageHolder_ = child<rt::Clip>("mc_foodImage");
    food_ = pictureIn(foodImageHolder_);
    coin_ = pictureIn(child<rt::Clip>("mc_moneyContainer"));
    auto strip = child<rt::Clip>("mc_itemALL");
    if (strip) strip->removeChildren();
    for (auto& picture : strip_) {
        picture = std::make_shared<rt::PictureNode>(nullptr, true);
        if (strip) strip->addChild(picture);
    }
    if (auto button = child<rt::Container>("mc_recipeButton")) {
        Main* m = Main::getInstance();
        if (m && m->buttonManager) {
            std::weak_ptr<bool> alive = alive_;
            m->buttonManager->addEventListenerDownUp(button, [this, alive](rt::Event&) {
                // dish_ is read at the time of the press, so one listener serves whichever dish
                // the row holds by then. An empty row, dish 0, reports nothing.
                if (!alive.expired() && dish_ != 0) notifyParentRecipe_ = dish_;
            }, PRESS_SCALE);
        }
    } else {
        Log::logError(CLASS_NAME, "CookingListMC() @ no mc_recipeButton");
    }
}

std::shared_ptr<rt::TextField> CookingListMC::text(std::string_view name) const { return child<rt::TextField>(name); }

void CookingListMC::show(std::string_view name, bool on) {
    if (auto node = getChildByName(name)) node->setVisible(on);
}

// An empty name or an unknown bitmap leaves the node without a picture. Scale and place are reset
// each time because nodes are reused. Centring puts the picture's middle on the holder's origin:
// one of 40 by 30 goes to -20, -15.
void CookingListMC::fillPicture(rt::PictureNode& node, const std::string& name, bool centred) {
    Main* m = Main::getInstance();
    auto picture = !name.empty() && m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp(name) : nullptr;
    node.setPicture(picture);
    node.setScale(1);
    node.setPosition(0, 0);
    if (picture && centred) node.setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
}

void CookingListMC::clear() {
    for (auto& picture : strip_) picture->setPicture(nullptr);
    for (const char* name : {"text_foodName", "text_cookingNum", "text_getMoney"})
        if (auto t = text(name)) t->setText("");
    for (const char* name : {"mc_newUI", "mc_foodFrame", "mc_recipeButton", "mc_storyIcon", "mc_itemALL"})
        show(name, false);
    // A fresh node, so nothing of the last dish's scale or place carries over.
    auto fresh = std::make_shared<rt::PictureNode>(nullptr, true);
    if (foodImageHolder_) {
        // The parent test keeps removeChild from being asked for a node that is not in this
        // holder.
        if (food_ && food_->parent() == foodImageHolder_.get()) foodImageHolder_->removeChild(food_.get());
        foodImageHolder_->addChild(fresh);
    }
    food_ = std::move(fresh);
    number_->setPicture(nullptr);
    coin_->setPicture(nullptr);
}

// The row is cleared before anything else, so nothing of the previous dish can remain, and dish 0
// stops right after that.
void CookingListMC::SetFoodData(std::int32_t listNum, std::int32_t num, std::int32_t cnt, bool) {
    dish_ = num;
    clear();
    if (num == 0) return;
    Main* m = Main::getInstance();
    if (!m || !m->dataTable) return;
    Tables& tables = *m->dataTable;

    // The new mark means the save counts no cooking of this dish yet; without a save it stays
    // hidden.
    show("mc_newUI", m->saveDataManager && m->saveDataManager->GetcookingCnt(num) == 0);
    show("mc_foodFrame", true);
    show("mc_recipeButton", true);
    show("mc_itemALL", true);

    fillPicture(*number_, "foodNum_" + std::to_string(listNum), true);
    if (auto t = text("text_foodName")) t->setText(tables.getcookingName(num));
    if (auto t = text("text_cookingNum")) t->setText(std::to_string(cnt));

    fillPicture(*food_, "Deformed_" + std::to_string(tables.getcookingSaveKanriNo(num)), false);
    if (const auto& picture = food_->picture()) {
        // The offset uses the scaled size, since the node's origin is its top left corner: a
        // picture of 200 by 100 at scale 0.5 goes to -50, -25.
        const double scale = DishPrice::fitScale(picture->width(), picture->height());
        food_->setScale(scale);
        food_->setPosition(-picture->width() * scale / 2.0, -picture->height() * scale / 2.0);
    }

    const DishPrice::Shown price = DishPrice::of(DayPlanSource::parsePrice(tables.getcookingValue(num)));
    if (auto t = text("text_getMoney")) t->setText(price.text);
    fillPicture(*coin_, price.coin, true);

    for (auto& picture : strip_) picture->setPicture(nullptr);
    std::size_t dropped = 0;
    const auto shown = DishPrice::stripOf(Str::splitAndTrim(tables.getcookingItems(num)), &dropped);
    if (dropped > 0)
        Log::logWarning(CLASS_NAME, "SetFoodData() @ dish " + std::to_string(num) + ": " + std::to_string(dropped) +
                                        " ingredient pictures past the strip's five");
    // Pictures are set edge to edge by their own widths: 30, 40 and 30 land at 0, 30 and 70. An
    // entry without a bitmap takes no room. setX has to follow fillPicture, which puts the node
    // back to 0. strip_ is indexed unchecked, so stripOf must return at most STRIP_MAX entries.
    double x = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        rt::PictureNode& picture = *strip_[i];
        fillPicture(picture, shown[i].empty() ? std::string() : "item_" + shown[i], false);
        picture.setX(x);
        if (picture.picture()) x += picture.picture()->width();
    }
}

// Call it after SetFoodData, whose clear() hides the icon.
void CookingListMC::setSubScenarioIcon() { show("mc_storyIcon", true); }

} // namespace game
