#pragma once
// The picture book's monster tab: all 100 monsters in book order, four to a row, built and filled
// once; an accepted tap leaves the monster in Pro::selectEnemyNo and raises the request. Its bar
// is counted at construction; the cells are built and their pictures drawn later, a few at a
// time (prepare), in book order, and the list is measured again once the last cell is in.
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
    // Builds and fills up to `budget` cells still to build, then draws their pictures, each
    // taking one from the budget; true once every cell is built and drawn.
    bool prepare(int& budget);
    void prepareAll();
    bool prepared() const { return nextPicture_ > ENEMY_MAX; }

    std::int32_t releaseEnameNum = 0;
    // Book positions 1 to 100; none for a cell not built yet.
    std::shared_ptr<IconCookingMC> cell(std::int32_t i) const;

private:
    std::array<std::shared_ptr<IconCookingMC>, ENEMY_MAX + 1> cells_{};
    std::int32_t _notifiPopOpen = 0;
    GridPen pen_;
    std::int32_t nextCell_ = 1, nextPicture_ = 1;
};

} // namespace game
