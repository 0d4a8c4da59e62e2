#pragma once
// The picture book's character tab: the 26 characters, four to a row, built and filled once;
// an accepted tap, on a locked character too, leaves it in Pro::ZukanPerson and raises the
// request. The portraits are drawn later, a few at a time (prepare).
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/book/BookTab.h"

namespace game {

class SubStoryMC;

class tabSubStoryMC : public BookTab {
public:
    static constexpr std::string_view CLASS_NAME = "tabSubStoryMC";
    static constexpr std::int32_t CHARACTER_MAX = 26;

    tabSubStoryMC();

    void play_loop();
    bool isNotifiPopOpen() const { return _notifiPopOpen > 0; }
    void resetOpenPersonDetail() { _notifiPopOpen = 0; }
    void updateProgress();
    void remove() override;
    // Draws up to `budget` portraits still to draw, taking each from the budget; true once all are.
    bool prepare(int& budget);
    void prepareAll();
    bool prepared() const { return nextPicture_ > CHARACTER_MAX; }

    std::int32_t releaseNum = 0;
    std::shared_ptr<SubStoryMC> cell(std::int32_t i) const;

private:
    std::array<std::shared_ptr<SubStoryMC>, CHARACTER_MAX + 1> cells_{};
    std::int32_t _notifiPopOpen = 0;
    std::int32_t nextPicture_ = 1;
};

} // namespace game
