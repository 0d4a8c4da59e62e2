#pragma once
// Where each guest type's seated pictures stand in their holders: the y of the picture's top.
// By the type's position in Pro::CHARA_TYPE_ARR.
#include <array>
#include <cstdint>
#include <optional>

#include "game/data/Pro.h"

namespace game::guest_offsets {

inline constexpr std::size_t TYPES = Pro::CHARA_TYPE_ARR.size();

inline constexpr std::array<std::int32_t, TYPES> HEAD{-66, -66, -66, -66, -60, -69, -64, -66, -80, -74,
                                                      -74, -65, -70, -54, -46, -66, -67, -65, -64, -59,
                                                      -70, -59, -75, -65, -73, -63, -63, -60, -68, -66};
// 0 here: the body's top is at minus its height.
inline constexpr std::array<std::int32_t, TYPES> BODY{-51, -50, -60, -56, -54, 0, -52, -60, -60, 0,
                                                      0,   0,   0,   0,   0,   0, 0,   0,   0,   0,
                                                      0,   0,   0,   0,   0,   0, 0,   0,   0,   0};
inline constexpr std::array<std::int32_t, TYPES> FRONT{-218, -218, -224, -218, -218, -226, -220, -218, -226, -224,
                                                       -218, -231, -216, -208, -207, -230, -220, -218, -216, -214,
                                                       -218, -216, -222, -221, -223, -220, -221, -216, -220, -222};

// Types whose head is drawn behind the body: youth, merchant, oldMan, chara7 on a back seat, and
// child too on a counter seat.
inline constexpr std::array<std::int32_t, TYPES> HEAD_BEHIND_BACK{0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
inline constexpr std::array<std::int32_t, TYPES> HEAD_BEHIND_COUNTER{0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                                                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};

inline std::int32_t at(const std::array<std::int32_t, TYPES>& table, std::int32_t type) {
    return type >= 0 && static_cast<std::size_t>(type) < TYPES ? table[static_cast<std::size_t>(type)] : 0;
}
// The body's top, or none when it stands on the holder's origin line.
inline std::optional<std::int32_t> bodyTop(std::int32_t type) {
    const std::int32_t top = at(BODY, type);
    return top == 0 ? std::nullopt : std::optional<std::int32_t>(top);
}

} // namespace game::guest_offsets
