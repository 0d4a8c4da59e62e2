/*
 * Picks the new dishes into sortList_ and walks through them with a reveal driven by clip
 * visibility and frame labels. newCookingSort has to run before popOpen, which refuses an empty
 * list. popOpen fills in the first dish behind hidden clips, openEnd starts the reveal, and from
 * then on play_loop steps it each frame through revealStep. Button listeners only leave a code in
 * buttonFlg, so the state changes happen inside play_loop. A request for a dish's page is left in
 * zukanNumber for the owner.
 */
#include "game/book/NewFoodPop.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AdManager.h"
#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/business/DayPlanSource.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/data/Value.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/util/Str.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

constexpr std::string_view ANIM_END = "ANIM_END";
constexpr std::string_view ANIM_SKIP = "ANIM_SKIP";

// These helpers accept a null clip, so a part absent from the layout needs no check at the call. A
// null clip counts as hidden and as sitting at no label.
bool shown(const std::shared_ptr<rt::Clip>& clip) { return clip && clip->visible(); }
void show(const std::shared_ptr<rt::Clip>& clip, bool on) {
    if (clip) clip->setVisible(on);
}
void playPart(const std::shared_ptr<rt::Clip>& clip, int frame) {
    if (clip) clip->playFrom(frame);
}
void stopPart(const std::shared_ptr<rt::Clip>& clip, std::string_view label) {
    if (clip) clip->stopAt(label);
}
bool sitsAt(const std::shared_ptr<rt::Clip>& clip, std::string_view label) {
    return clip && clip->frameLabel() == label;
}
AdManager* ads() {
    Main* m = battle_parts::root();
    return m ? m->adManager.get() : nullptr;
}

} // namespace

NewFoodPop::NewFoodPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = battle_parts::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = battle_parts::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    p_.skipButton = battle_parts::require<rt::Container>(d, "mc_skipButton", CLASS_NAME);
    p_.zukanButton = battle_parts::require<rt::Container>(d, "mc_zukanButton", CLASS_NAME);
    p_.adDummy = battle_parts::require<rt::Container>(d, "adDummy", CLASS_NAME);
    p_.newfood = battle_parts::require<rt::Container>(d, "mc_newfood", CLASS_NAME);
    const rt::Container* n = p_.newfood.get();
    p_.newfoodUI = battle_parts::require<rt::Clip>(n, "mc_newfoodUI", CLASS_NAME);
    p_.food = battle_parts::require<rt::Clip>(n, "mc_food", CLASS_NAME);
    p_.foodName = battle_parts::require<rt::Clip>(n, "mc_foodName", CLASS_NAME);
    p_.light = battle_parts::require<rt::Clip>(n, "mc_light", CLASS_NAME);
    p_.lightAnim = battle_parts::require<rt::Clip>(n, "mc_lightAnim", CLASS_NAME);
    p_.foodImageContainer = battle_parts::require<rt::Container>(p_.food.get(), "mc_foodImageContainer", CLASS_NAME);
    const auto nameAnim = battle_parts::require<rt::Container>(p_.foodName.get(), "mc_nameAnim", CLASS_NAME);
    p_.foodname = battle_parts::require<rt::TextField>(nameAnim.get(), "text_foodname", CLASS_NAME);
    p_.count = battle_parts::require<rt::TextField>(n, "txt_count", CLASS_NAME);
    const auto foodNumUI = battle_parts::require<rt::Container>(n, "mc_foodNumUI", CLASS_NAME);
    p_.foodNum = battle_parts::require<rt::TextField>(foodNumUI.get(), "text_foodNum", CLASS_NAME);
    p_.coin = battle_parts::require<rt::Container>(foodNumUI.get(), "mc_coin", CLASS_NAME);
    for (std::size_t k = 0; k < SLOTS; ++k) {
        const std::string i = std::to_string(k + 1);
        p_.items[k] = battle_parts::require<rt::TextField>(n, "text_Item_" + i, CLASS_NAME);
        p_.icons[k] = battle_parts::require<rt::Container>(n, "mc_categoryIcon_" + i, CLASS_NAME);
        p_.itemPictures[k] = battle_parts::preparePicture(p_.icons[k]);
        if (p_.items[k]) p_.items[k]->setText("");
    }
    p_.foodPicture = battle_parts::preparePicture(p_.foodImageContainer);
    p_.coinPicture = battle_parts::preparePicture(p_.coin);

    Main* m = battle_parts::root();
    // The dish area and the detail button move up by half the screen correction: a correction of
    // 40 raises both by 20.
    if (const std::int32_t correction = m && m->pro ? m->pro->dispCorrectionY : 0; correction != 0) {
        for (const auto& node : {p_.newfood, p_.zukanButton})
            if (node) node->setY(node->y() - correction / 2.0);
    }
    for (const auto& clip : {p_.newfoodUI, p_.foodName, p_.food, p_.light, p_.lightAnim}) show(clip, false);

    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("NewFoodPop() @ fewer than 18 frames");
    }
    if (const auto close = battle_parts::require<rt::Container>(d, "mc_closeButton", CLASS_NAME))
        addCloseButton(close, closeHandler(), 0.9);
    if (!m) return;
    std::weak_ptr<bool> alive = alive_;
    // Builds a listener that records one button code. The listeners are held by the managers and
    // capture this, so each checks the weak alive flag before touching the pop-up, which may
    // already be destroyed.
    const auto code = [this, alive](std::int32_t value) {
        return [this, alive, value](rt::Event&) {
            if (!alive.expired()) buttonFlg = value;
        };
    };
    if (p_.zukanButton && m->buttonManager) m->buttonManager->addEventListenerDownUp(p_.zukanButton, code(BUTTON_ZUKAN), 0.9);
    if (p_.skipButton && m->myClickManager) {
        m->myClickManager->addEventListener(p_.skipButton, code(BUTTON_SKIP));
        m->myClickManager->setDownMeido(p_.skipButton, 0);
    }
}

const std::vector<std::optional<std::vector<std::int32_t>>>& NewFoodPop::recipes() {
    // A non-empty table means the cells were already parsed, so the tables are read and the
    // warnings logged once per pop-up. Entries are indexed by dish number, which leaves index 0
    // unused.
    if (!recipes_.empty()) return recipes_;
    Tables* tables = book::tables();
    recipes_.assign(DISH_MAX + 1, std::nullopt);
    if (!tables) return recipes_;
    for (std::int32_t dish = 1; dish <= DISH_MAX; ++dish) {
        const std::string cell = tables->getcookingItems(dish);
        auto items = DayPlanSource::parseRecipe(cell);
        // An empty recipe must stay nullopt: newCookingSort tests the ingredients with all_of,
        // which is true for an empty list, so such a dish would otherwise count as fully
        // discovered.
        if (items.empty()) {
            Log::logWarning(CLASS_NAME, "dish " + std::to_string(dish) + ": recipe \"" + cell +
                                            "\" names no ingredients: never announced");
            continue;
        }
        recipes_[static_cast<std::size_t>(dish)] = std::move(items);
    }
    return recipes_;
}

void NewFoodPop::newCookingSort() {
    sortList_.clear();
    newFoodNumMax = 0;
    SaveDataManager* save = book::save();
    if (!save || !book::tables()) return;
    const auto& all = recipes();
    for (std::int32_t dish = 1; dish <= DISH_MAX; ++dish) {
        const auto& recipe = all[static_cast<std::size_t>(dish)];
        // Dishes without a usable recipe are passed over before the save is asked about them.
        if (!recipe) continue;
        const bool qualifies =
            std::all_of(recipe->begin(), recipe->end(), [save](std::int32_t item) { return save->itemFlg(item); });
        if (qualifies && !save->cookingPopFlg(dish) && dish != UNLISTED_DISH) sortList_.push_back(dish);
        save->resetInventoryItem();
    }
    newFoodNumMax = static_cast<std::int32_t>(sortList_.size());
}

std::vector<std::int32_t> NewFoodPop::shownIngredients(const std::string& recipe) {
    std::vector<std::int32_t> items;
    bool cut = false;
    for (const auto& entry : Str::splitAndTrim(recipe)) {
        if (entry == "│" || entry.empty()) continue;
        const double n = Value(entry).toNumber();
        // Only whole numbers from 1 to Pro::ITEM_MAX pass, so "2.5", "0" and plain text are logged
        // and skipped. The check comes before the cast because converting NaN or an out-of-range
        // double to an integer is undefined.
        if (std::isnan(n) || n != std::trunc(n) || n < 1 || n > Pro::ITEM_MAX) {
            Log::logError(CLASS_NAME, "recipe entry \"" + entry + "\" is not an ingredient: skipped");
            continue;
        }
        const auto item = static_cast<std::int32_t>(n);
        // Repeats are dropped before the slot limit is tested, so a repeat never counts as a cut.
        // Entries 1, 2, 3, 4, 5, 5 fill the five slots without a log; a following 6 sets cut, and
        // the error is logged once after the loop.
        if (std::find(items.begin(), items.end(), item) != items.end()) continue;
        if (items.size() == SLOTS) {
            cut = true;
            continue;
        }
        items.push_back(item);
    }
    if (cut) Log::logError(CLASS_NAME, "recipe \"" + recipe + "\" names more than five ingredients: five shown");
    return items;
}

std::int32_t NewFoodPop::dishOnScreen() const {
    // newFoodNum_ counts from 1 while the list counts from 0. While it is still 0, during the
    // opening, there is no dish to report and a tap on the detail button has no effect.
    if (newFoodNum_ < 1 || static_cast<std::size_t>(newFoodNum_) > sortList_.size()) return 0;
    return sortList_[static_cast<std::size_t>(newFoodNum_ - 1)];
}

void NewFoodPop::putOnScreen(std::int32_t dish) {
    Tables* tables = book::tables();
    p_.foodPicture = battle_parts::showPicture(p_.foodImageContainer, "Deformed_" + std::to_string(dish));
    if (p_.foodPicture && p_.foodPicture->picture()) {
        // The scaled picture is centred on the container's origin. A picture 480 wide gets scale
        // 0.5 and x = -120; one 200 wide keeps scale 1 and gets x = -100.
        const double w = p_.foodPicture->picture()->width(), h = p_.foodPicture->picture()->height();
        const double scale = pictureScale(w);
        p_.foodPicture->setScale(scale);
        p_.foodPicture->setPosition(-w * scale / 2, -h * scale / 2);
    }
    if (p_.foodname) p_.foodname->setText(tables ? tables->getcookingName(dish) : "");
    // All five slots are reset before filling, because a dish with three ingredients writes only
    // the first three and the rest would still show the previous dish.
    for (std::size_t k = 0; k < SLOTS; ++k) {
        if (p_.items[k]) p_.items[k]->setText("");
        p_.itemPictures[k] = battle_parts::showPicture(p_.icons[k], "");
    }
    const auto items = shownIngredients(tables ? tables->getcookingItems(dish) : "");
    for (std::size_t k = 0; k < items.size(); ++k) {
        p_.itemPictures[k] = battle_parts::showPicture(p_.icons[k], "item_" + std::to_string(items[k]));
        book::setSpacedText(p_.items[k], tables ? tables->getIngredientsName(items[k]) : "", -2);
    }
    const book::PriceFigure price = book::priceFigure(tables ? tables->getcookingValue(dish) : "");
    if (p_.foodNum) p_.foodNum->setText(price.figure);
    p_.coinPicture = battle_parts::showPicture(p_.coin, price.coin);
}

void NewFoodPop::showCount(std::int32_t k) {
    if (!p_.count) return;
    // A lone dish needs no "1/1", so the counter is hidden then.
    p_.count->setVisible(newFoodNumMax != 1);
    p_.count->setText(std::to_string(k) + "/" + std::to_string(newFoodNumMax));
}

void NewFoodPop::popOpen() {
    if (_stat > 0) return;
    if (sortList_.empty()) {
        Log::logError(CLASS_NAME, "popOpen() @ no new dish to announce");
        return;
    }
    openCommon();
    // A _stat still at 0 means openCommon did not open the pop-up. Leaving here keeps the footer
    // up and the progress fields untouched.
    if (_stat == 0) return;
    // At 0, play_loop neither advances nor brings up the close button, which holds the sequence
    // until openEnd sets 1. Clearing zukanNumber drops a page request left from an earlier
    // opening.
    newFoodNum_ = 0;
    advance_ = false;
    zukanNumber = 0;
    if (closeButton) closeButton->setVisible(false);
    if (p_.skipButton) p_.skipButton->setVisible(true);
    for (const auto& clip : {p_.newfoodUI, p_.foodName, p_.food, p_.light, p_.lightAnim}) show(clip, false);
    if (AdManager* a = ads()) a->closeFooter();
    // The first dish is filled in while its clips are hidden, so it is ready when revealStep shows
    // them.
    putOnScreen(sortList_.front());
    showCount(1);
}

void NewFoodPop::openEnd() {
    BasePop::openEnd();
    show(p_.newfoodUI, true);
    playPart(p_.newfoodUI, 3);
    // From here the first dish counts as on screen. If it is the only one, the next play_loop
    // already swaps the skip button for the close button.
    newFoodNum_ = 1;
    RectanOpen();
}

void NewFoodPop::revealStep() {
    // The stage is read from the clips, latest first: a visible light means the reveal is done, a
    // visible food clip waits for its end before the light starts, and otherwise the heading must
    // finish before food and name appear. ANIM_SKIP counts as an end for the food clip because
    // skipJump parks it there, which lets the light follow a skip.
    if (shown(p_.light)) return;
    if (shown(p_.food)) {
        if (sitsAt(p_.food, ANIM_END) || sitsAt(p_.food, ANIM_SKIP)) {
            for (const auto& light : {p_.light, p_.lightAnim}) {
                show(light, true);
                playPart(light, 2);
            }
        }
        return;
    }
    if (shown(p_.newfoodUI) && sitsAt(p_.newfoodUI, ANIM_END)) {
        for (const auto& clip : {p_.food, p_.foodName}) {
            show(clip, true);
            playPart(clip, 3);
        }
        battle_parts::playSE("SE_NEW_FOOD");
    }
}

void NewFoodPop::skipJump() {
    // Puts the heading, name and food at their final poses. The two light clips are moved to their
    // skip label but not shown here; revealStep shows them and restarts them from frame 2 once it
    // finds the food clip at ANIM_SKIP.
    for (const auto& clip : {p_.newfoodUI, p_.foodName, p_.food}) show(clip, true);
    stopPart(p_.foodName, ANIM_END);
    for (const auto& clip : {p_.light, p_.lightAnim, p_.food, p_.newfoodUI}) stopPart(clip, ANIM_SKIP);
}

void NewFoodPop::play_loop() {
    // The code is copied and cleared first, so one tap acts in one frame only.
    const std::int32_t code = buttonFlg;
    buttonFlg = 0;
    switch (code) {
    case BUTTON_CLOSE:
        popClose();
        break;
    case BUTTON_SKIP:
        if (newFoodNum_ < newFoodNumMax) {
            // The light is tested before revealStep can turn it on, so a tap that completes a
            // reveal never also advances. With three dishes, a tap during the first food animation
            // jumps it to the end and the light comes on in the same frame; the next tap finds the
            // light shown and moves on to dish two.
            if (shown(p_.light)) advance_ = true;
            revealStep();
            skipJump();
        }
        break;
    case BUTTON_ZUKAN:
        if (const std::int32_t dish = dishOnScreen(); dish != 0) zukanNumber = dish;
        break;
    default:
        break;
    }
    // As newFoodNum_ counts from 1, it is also the list index of the next dish. At 1 of 3 this
    // shows sortList_[1] with "2/3" and then becomes 2. Hiding the light is what lets revealStep
    // run again for the new dish; the heading is not replayed.
    if (newFoodNum_ > 0 && newFoodNum_ < newFoodNumMax && advance_) {
        putOnScreen(sortList_[static_cast<std::size_t>(newFoodNum_)]);
        showCount(newFoodNum_ + 1);
        show(p_.light, false);
        show(p_.lightAnim, false);
        for (const auto& clip : {p_.food, p_.foodName}) {
            show(clip, true);
            playPart(clip, 3);
        }
        ++newFoodNum_;
        advance_ = false;
        battle_parts::playSE("SE_NEW_FOOD");
    }
    // On the last dish the skip button goes and the close button appears at once, without waiting
    // for that dish's reveal to finish.
    if (newFoodNum_ > 0 && newFoodNum_ >= newFoodNumMax) {
        if (p_.skipButton) p_.skipButton->setVisible(false);
        if (closeButton) closeButton->setVisible(true);
    }
    revealStep();
}

void NewFoodPop::popClose() {
    // A second close returns here, so the footer is not brought back again for a pop-up that is
    // already closed.
    if (_stat == 0) return;
    closeCommon();
    if (AdManager* a = ads()) {
        a->showFooter();
        a->closeRectan();
    }
}

void NewFoodPop::RectanOpen() {
    AdManager* a = ads();
    // Skipped while a rectangle is already up, so a repeated call does not request another.
    if (a && a->isReadyRectan() && !a->isShownRectan()) a->showRectan(p_.adDummy);
}

void NewFoodPop::RectanClose() {
    if (AdManager* a = ads()) a->closeRectan();
}

} // namespace game
