#pragma once
// The picture book's dish tab: all 110 dishes in book order, four to a row, built and filled
// once; an accepted tap leaves the dish in Pro::ZukanCookingNo and raises the request. The
// cells' pictures are drawn later, a few at a time (prepare), in book order.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/book/BookTab.h"

namespace game {

class IconCookingMC;

class tabCookingMC : public BookTab {
public:
    static constexpr std::string_view CLASS_NAME = "tabCookingMC";
    static constexpr std::int32_t COOKING_MAX = 110;
    // Where the list's range ends below the last row: half the cell's 122 px plus 10.
    static constexpr double BOTTOM_MARGIN = 71;

    tabCookingMC();

    void play_loop();
    bool isNotifiPopOpen() const { return _notifiPopOpen > 0; }
    void resetCookingDetail() { _notifiPopOpen = 0; }
    void updateProgress();
    void remove() override;
    // Draws up to `budget` pictures still to draw, taking each from the budget; true once all are.
    bool prepare(int& budget);
    void prepareAll();
    bool prepared() const { return nextPicture_ > COOKING_MAX; }

    std::int32_t releaseCookingNum = 0;
    // Book positions 1 to 110.
    std::shared_ptr<IconCookingMC> cell(std::int32_t i) const;

private:
    std::array<std::shared_ptr<IconCookingMC>, COOKING_MAX + 1> cells_{};
    std::int32_t _notifiPopOpen = 0;
    std::int32_t nextPicture_ = 1;
};

} // namespace game
