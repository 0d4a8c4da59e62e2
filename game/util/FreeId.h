#pragma once
// Process ids are random; two running processes must still never share one.
#include <cstdint>
#include <limits>

namespace game {

// Draws until `inUse` says no. A source that keeps repeating itself gets the next free number
// after a few draws, so this always ends.
template <class Draw, class InUse>
std::uint32_t drawFreeId(Draw draw, InUse inUse) {
    constexpr int kDraws = 16;
    std::uint32_t id = draw();
    for (int i = 0; i < kDraws && inUse(id); ++i) id = draw();
    while (inUse(id)) id = id == std::numeric_limits<std::uint32_t>::max() ? 1 : id + 1;
    return id;
}

} // namespace game
