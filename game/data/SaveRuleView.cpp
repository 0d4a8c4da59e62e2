/*
 * Forwards the shop and monster rules' calls one for one to the save model that a stored function
 * returns at that moment. No model is kept between calls, so two calls in a row can reach
 * different models if it was replaced in between.
 */
#include "game/data/SaveRuleView.h"

#include <stdexcept>
#include <utility>

#include "game/data/SaveDataManager.h"

namespace game {

SaveRuleView::SaveRuleView(std::function<SaveDataManager*()> save) : save_(std::move(save)) {}

SaveDataManager& SaveRuleView::s() const {
    // An empty function counts as having no model, so both cases end in the same logic_error
    // rather than in std::bad_function_call or a null dereference.
    SaveDataManager* save = save_ ? save_() : nullptr;
    if (!save) throw std::logic_error("Pro: a shop or monster rule was asked before the save model was made");
    return *save;
}

std::int32_t SaveRuleView::upgradeShop(std::int32_t slot) const { return s().upgradeShop(slot); }
void SaveRuleView::SetupgradeShop(std::int32_t slot) { s().SetupgradeShop(slot); }
void SaveRuleView::changeShopImage(std::int32_t slot, std::int32_t level) { s().changeShopImage(slot, level); }
void SaveRuleView::SetsetubiBonus(std::int64_t bonus) { s().SetsetubiBonus(bonus); }
void SaveRuleView::addLogUseMoney(std::int64_t price) { s().addLogUseMoney(price); }
std::int32_t SaveRuleView::getFloorStat(std::int32_t floorNo) const { return s().getFloorStat(floorNo); }
void SaveRuleView::setFloorStat(std::int32_t floorNo) { s().setFloorStat(floorNo); }
bool SaveRuleView::isMapUnlook(std::int32_t area) const { return s().isMapUnlook(area); }
std::int32_t SaveRuleView::money() const { return s().money(); }
std::int32_t SaveRuleView::getCatLevel() const { return s().getCatLevel(); }

} // namespace game
