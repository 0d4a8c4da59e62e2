/*
 * Turns a price, a picture size and an ingredient list into what a dish row draws, each from its
 * arguments alone.
 */
#include "game/business/DishPrice.h"

#include "runtime/system/Numbers.h"

namespace game {

DishPrice::Shown DishPrice::of(std::int64_t price) {
    if (price >= 1000000) return {rt::formatNumber(static_cast<double>(price) / 1000000), "GOLD"};
    if (price >= 1000) return {rt::formatNumber(static_cast<double>(price) / 1000), "SILVER"};
    return {rt::formatNumber(static_cast<double>(price)), "BRONZE"};
}

double DishPrice::fitScale(double width, double height) {
    if (width > height && width > PICTURE_FIT) return PICTURE_FIT / width;
    if (height > PICTURE_FIT) return PICTURE_FIT / height;
    return 1;
}

std::vector<std::string> DishPrice::stripOf(const std::vector<std::string>& recipe, std::size_t* dropped) {
    std::vector<std::string> shown;
    std::size_t extra = 0;
    std::string before = "0";
    for (const auto& entry : recipe) {
        // Compares with the previous entry only: {"3", "3", "7", "3"} shows 3, 7, 3. The entry is
        // remembered even past the limit, so `dropped` counts runs, not single entries.
        if (entry == before) continue;
        before = entry;
        if (shown.size() < STRIP_MAX) shown.push_back(entry);
        else ++extra;
    }
    if (dropped) *dropped = extra;
    return shown;
}

} // namespace game
