#pragma once
// Asks in two steps whether the player enjoys the game and then whether they will write a store
// review; only the second yes opens the review page. The menu opens it at any time, the main
// scene once on the review day. Every opening starts at the first question.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/services/ServicePop.h"

namespace rt {
class Clip;
}

namespace game {

class ReviewPop : public ServicePop {
public:
    static constexpr std::string_view CLASS_NAME = "ReviewPop";

    static constexpr std::int32_t BUTTON_BORING = 1;
    static constexpr std::int32_t BUTTON_FUN = 2;
    static constexpr std::int32_t BUTTON_DONT_REVIEW = 3;
    static constexpr std::int32_t BUTTON_REVIEW = 4;

    static constexpr std::int32_t STAT_IS_FUN = 1;
    static constexpr std::int32_t STAT_IS_REVIEW = 2;
    static constexpr std::int32_t STAT_CLOSE = 3;

    ReviewPop();

    void popOpen();
    void play_loop() override;
    void remove() override;

    std::int32_t reviewStat() const { return reviewStat_; }

private:
    void enterStep(std::int32_t step);

    std::int32_t reviewStat_ = STAT_IS_FUN;
    std::shared_ptr<rt::Clip> wording_;
    // Indexed by the button codes; 0 unused.
    std::array<std::shared_ptr<rt::Clip>, BUTTON_REVIEW + 1> answers_{};
};

} // namespace game
