#pragma once
// How a dish's price, its picture and its recipe strip are shown on a dish row: one figure
// beside one coin, the picture fitted into a square, one strip picture per run of equal
// ingredients.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DishPrice {
public:
    static constexpr double PICTURE_FIT = 350;
    static constexpr std::size_t STRIP_MAX = 5;

    struct Shown {
        std::string text;
        // "GOLD", "SILVER" or "BRONZE".
        std::string coin;
    };
    // From 1,000,000 up in millions beside gold, from 1000 up in thousands beside silver,
    // otherwise the price beside bronze; the quotient keeps its fraction.
    static Shown of(std::int64_t price);

    // The scale that fits a picture into PICTURE_FIT on its longer side (1 when it fits).
    static double fitScale(double width, double height);

    // The ingredient numbers the strip shows: each entry that differs from the one before it,
    // at most STRIP_MAX (the rest are dropped and `dropped` counts them).
    static std::vector<std::string> stripOf(const std::vector<std::string>& recipe, std::size_t* dropped = nullptr);
};

} // namespace game
