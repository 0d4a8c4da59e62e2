#pragma once
// The level number of the cat or the monster in the fight: up to three digit pictures in the
// holders num_1 to num_3, first digit first (a shorter number leaves the last holders empty).
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace game {

class LevelMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "LevelMC";
    static constexpr std::int32_t LEVEL_SHOWN_MAX = 999;

    LevelMC();

    // 1: the cat's saved level; 2: the chosen monster's level; anything else shows nothing.
    // A level outside 0..999 is clamped and logged.
    void setLevel(std::int32_t type);
    // Shows the digits of `level` (clamped to 0..999).
    void showNumber(std::int32_t level);

    const std::array<std::shared_ptr<rt::Container>, 3>& holders() const { return holders_; }

private:
    std::array<std::shared_ptr<rt::Container>, 3> holders_;
};

} // namespace game
