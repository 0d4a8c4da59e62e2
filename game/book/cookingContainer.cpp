/*
 * Fills a dish cell in a single Init call: the picture, the number of units of the chosen
 * ingredient, and a tint that depends on the save. The ingredient is not a parameter but is read
 * from Pro::selectItemNo, so it has to be set before Init, and a later change shows only after
 * another Init.
 */
#include "game/book/cookingContainer.h"

#include <charconv>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/util/Str.h"
#include "runtime/display/TextField.h"

namespace game {

cookingContainer::cookingContainer() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    container_ = battle_parts::require<rt::Container>(this, "mc_container", CLASS_NAME);
    units_ = battle_parts::require<rt::TextField>(this, "text_useItemNum", CLASS_NAME);
    picture_ = battle_parts::preparePicture(container_);
}

std::int32_t cookingContainer::unitsOf(const std::string& recipe, std::int32_t item) {
    std::int32_t n = 0;
    for (const auto& entry : Str::splitAndTrim(recipe)) {
        std::int32_t v = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
        // An entry counts only if all of it is a number equal to the item; text such as "1a" or an
        // empty entry is passed over.
        if (error == std::errc{} && end == entry.data() + entry.size() && v == item) ++n;
    }
    return n;
}

void cookingContainer::Init(std::int32_t _cookingNo) {
    cookingNo_ = _cookingNo;
    picture_ = battle_parts::showPicture(container_, "Deformed_" + std::to_string(_cookingNo), battle_parts::Place::Centre,
                                         MAX_SIDE);
    Tables* tables = book::tables();
    SaveDataManager* save = book::save();
    const Pro* pro = book::pro();
    // tabListMC::play_loop stores the tapped ingredient in selectItemNo. Without tables or Pro the
    // text shows 0.
    const std::int32_t units = tables && pro ? unitsOf(tables->getcookingItems(_cookingNo), pro->selectItemNo) : 0;
    if (units_) units_->setText(std::to_string(units));
    // Without a save the dish counts as not announced and stays dark.
    const bool announced = save && save->logcookingPopFlg(_cookingNo);
    book::tint(container_, announced ? 0 : -1, announced ? 1 : 0.6);
}

void cookingContainer::remove() {
    removeChildren();
    picture_.reset();
}

} // namespace game
