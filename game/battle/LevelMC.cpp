/*
 * Turns a level into digit pictures: setLevel picks the number by type, and showNumber spreads its
 * decimal digits over the holders and blanks the rest.
 */
#include "game/battle/LevelMC.h"

#include <algorithm>
#include <string>

#include "game/battle/BattleParts.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "runtime/display/PictureNode.h"

namespace game {

LevelMC::LevelMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    for (std::size_t i = 0; i < holders_.size(); ++i) {
        holders_[i] = battle_parts::require<rt::Container>(this, "num_" + std::to_string(i + 1), CLASS_NAME);
        battle_parts::preparePicture(holders_[i]);
    }
}

void LevelMC::setLevel(std::int32_t type) {
    // Blanked before any lookup, so an unknown type or an absent manager cannot leave the digits
    // of an earlier call standing.
    for (const auto& h : holders_) battle_parts::showPicture(h, "");
    Main* m = battle_parts::root();
    if (!m) return;
    if (type == 1 && m->saveDataManager) showNumber(m->saveDataManager->getCatLevel());
    else if (type == 2 && m->pro) showNumber(m->pro->BattleEnemyLevel);
}

void LevelMC::showNumber(std::int32_t level) {
    if (level < 0 || level > LEVEL_SHOWN_MAX) {
        Log::logError(CLASS_NAME, "setLevel() @ level " + std::to_string(level) + " shown clamped");
        level = std::clamp(level, 0, LEVEL_SHOWN_MAX);
    }
    const std::string text = std::to_string(level);
    // Level 45 puts Level_Num_4 and Level_Num_5 in the first two holders and empties the third;
    // the clamp keeps the text within three digits.
    for (std::size_t i = 0; i < holders_.size(); ++i)
        battle_parts::showPicture(holders_[i], i < text.size() ? std::string("Level_Num_") + text[i] : "");
}

} // namespace game
