/*
 * Builds picture names from a stem and a number or suffix, asks the cache for them and keeps the
 * results in arrays. A ready flag per guest type, per dish, for the chairs and for the coins
 * decides whether a getter must look anything up first. The getters return references into this
 * object, so the references must not outlive it.
 */
#include "game/floor/FloorPictures.h"

#include <string>

#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "runtime/display/Picture.h"

namespace game {

namespace {

// The order must match the Pose enum, whose values index this table. Callers add 0 to 2 to a first
// pose: WALK_BESIDE_1 + 2 is 8, "_Walk_Beside_3".
constexpr std::array<std::string_view, FloorPictures::POSE_COUNT> kPoseSuffix{
    "_Walk_Up_1",     "_Walk_Up_2",     "_Walk_Up_3",     "_Walk_Down_1", "_Walk_Down_2",
    "_Walk_Down_3",   "_Walk_Beside_1", "_Walk_Beside_2", "_Walk_Beside_3", "_Sit_Head",
    "_Sit_Body",      "_Sit_1",         "_Sit_2",         "_Sit_3"};

// Same order as the Coin enum, so AURA_BONUS (4) picks "coin_haikei_2".
constexpr std::array<std::string_view, FloorPictures::COIN_PICTURE_COUNT> kCoinNames{
    "coin_GOLD", "coin_SILVER", "coin_BRONZE", "coin_haikei_1", "coin_haikei_2", "bonus_icon"};

BitmapDataMaster* rootCache() {
    Main* m = Main::getInstance();
    return m ? m->bitmapDataMaster.get() : nullptr;
}

} // namespace

FloorPictures::FloorPictures() : FloorPictures(rootCache()) {}

FloorPictures::FloorPictures(BitmapDataMaster* cache) : cache_(cache) {}

std::int32_t FloorPictures::typeIndex(std::string_view name) {
    for (std::size_t i = 0; i < Pro::CHARA_TYPE_ARR.size(); ++i) {
        if (Pro::CHARA_TYPE_ARR[i] == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

FloorPictures::PicturePtr FloorPictures::lookup(std::string_view name) const {
    return cache_ ? cache_->getGameBmp(std::string(name)) : nullptr;
}

void FloorPictures::prepareType(std::int32_t type) {
    if (type < 0 || type >= static_cast<std::int32_t>(guests_.size())) return;
    const auto t = static_cast<std::size_t>(type);
    if (guestsReady_[t]) return;
    // Set before the lookups and whatever they return, so a missing picture costs one lookup and
    // not one per frame.
    guestsReady_[t] = true;
    const std::string stem(Pro::CHARA_TYPE_ARR[t]);
    for (std::size_t pose = 0; pose < kPoseSuffix.size(); ++pose) guests_[t][pose] = lookup(stem + std::string(kPoseSuffix[pose]));
}

const FloorPictures::PicturePtr& FloorPictures::guest(std::int32_t type, int pose) {
    // The -1 that typeIndex gives for an unknown name ends here, as the shared empty picture.
    if (type < 0 || type >= static_cast<std::int32_t>(guests_.size()) || pose < 0 || pose >= POSE_COUNT) return none_;
    prepareType(type);
    return guests_[static_cast<std::size_t>(type)][static_cast<std::size_t>(pose)];
}

const FloorPictures::PicturePtr& FloorPictures::dish(std::int32_t dish) {
    if (dish < 1 || dish > Pro::COOKING_MAX) return none_;
    const auto d = static_cast<std::size_t>(dish);
    // Dish numbers start at 1 and index the array directly; entry 0 is unused.
    if (!dishesReady_[d]) {
        dishesReady_[d] = true;
        dishes_[d] = lookup("Deformed_" + std::to_string(dish));
    }
    return dishes_[d];
}

void FloorPictures::prepareChairs() {
    if (chairsReady_) return;
    chairsReady_ = true;
    // Both chair arrays are filled together, so the first request for either part resolves every
    // level of both.
    for (std::int32_t level = 1; level <= CHAIR_LEVEL_MAX; ++level) {
        backrests_[static_cast<std::size_t>(level)] = lookup("backrest_" + std::to_string(level));
        chairs_[static_cast<std::size_t>(level)] = lookup("chair_" + std::to_string(level));
    }
}

const FloorPictures::PicturePtr& FloorPictures::backrest(std::int32_t level) {
    if (level < 1 || level > CHAIR_LEVEL_MAX) return none_;
    prepareChairs();
    return backrests_[static_cast<std::size_t>(level)];
}

const FloorPictures::PicturePtr& FloorPictures::chair(std::int32_t level) {
    if (level < 1 || level > CHAIR_LEVEL_MAX) return none_;
    prepareChairs();
    return chairs_[static_cast<std::size_t>(level)];
}

void FloorPictures::prepareCoins() {
    if (coinsReady_) return;
    coinsReady_ = true;
    // Coins and digits share one flag: the first request for any of them resolves all six coin
    // pictures and all ten digits.
    for (std::size_t i = 0; i < kCoinNames.size(); ++i) coins_[i] = lookup(kCoinNames[i]);
    for (std::size_t d = 0; d < digits_.size(); ++d) digits_[d] = lookup("Money_Num_" + std::to_string(d));
}

const FloorPictures::PicturePtr& FloorPictures::coin(Coin which) {
    prepareCoins();
    // The range is checked after loading, so even a request out of range fills the arrays.
    return which >= 0 && which < COIN_PICTURE_COUNT ? coins_[static_cast<std::size_t>(which)] : none_;
}

const FloorPictures::PicturePtr& FloorPictures::digit(int d) {
    prepareCoins();
    return d >= 0 && d <= 9 ? digits_[static_cast<std::size_t>(d)] : none_;
}

} // namespace game
