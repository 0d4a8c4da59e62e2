#pragma once
// The picture book's monster tab: all 100 monsters in book order, four to a row, built and filled
// once; an accepted tap leaves the monster in Pro::selectEnemyNo and raises the request.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/book/BookTab.h"

namespace game {

class IconCookingMC;

class tabEnemyMC : public BookTab {
public:
    static constexpr std::string_view CLASS_NAME = "tabEnemyMC";
    static constexpr std::int32_t ENEMY_MAX = 100;

    tabEnemyMC();

    void play_loop();
    bool isNotifiPopOpen() const { return _notifiPopOpen > 0; }
    void resetEnamyDetail() { _notifiPopOpen = 0; }
    void updateProgress();
    void remove() override;

    std::int32_t releaseEnameNum = 0;
    // Book positions 1 to 110.
    std::shared_ptr<IconCookingMC> cell(std::int32_t i) const;

private:
    std::array<std::shared_ptr<IconCookingMC>, ENEMY_MAX + 1> cells_{};
    std::int32_t _notifiPopOpen = 0;
};

} // namespace game
