#pragma once
// The picture book's story tab: the two openings and three tutorials, always open, then the ten
// main stories, each open once started and played to its end. Refreshed at every opening of
// the book; a tapped row asks Pro for its replay and raises no request of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/book/BookTab.h"

namespace rt {
class TextField;
}

namespace game {

class MainStoryMC;

class tabMainStoryMC : public BookTab {
public:
    static constexpr std::string_view CLASS_NAME = "tabMainStoryMC";
    static constexpr std::int32_t MAIN_SCENARIO_MAX = 15;
    static constexpr std::int32_t TUTORIAL_SCENARIO_MAX = 5;
    static constexpr double SYNOPSIS_SPACING = -2;

    tabMainStoryMC();

    // The refresh of the ten main stories, the bar and the synopsis.
    void tabInit() override;
    void play_loop();
    void updateProgress();
    void remove() override;

    // The replay a tapped row asks for: (type, number).
    static std::pair<std::int32_t, std::int32_t> replayOf(std::int32_t row);

    std::int32_t releaseNum = 0;
    std::shared_ptr<MainStoryMC> row(std::int32_t i) const;
    const std::shared_ptr<rt::TextField>& synopsis() const { return arasuzi_; }

private:
    std::array<std::shared_ptr<MainStoryMC>, MAIN_SCENARIO_MAX + 1> rows_{};
    std::shared_ptr<rt::TextField> arasuzi_;
};

} // namespace game
