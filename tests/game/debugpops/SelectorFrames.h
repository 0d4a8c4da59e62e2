#pragma once
// What a story selector's rows show: the frame of each row's mark, top to bottom.
#include <cstdint>
#include <vector>

#include "game/debug/TestSelectListMC.h"
#include "game/debug/TestSelectPop.h"

namespace game::test {

inline std::vector<int> wakuFrames(const TestSelectPop& list) {
    std::vector<int> frames;
    for (std::int32_t n = 1; n <= list.stageMax(); ++n) {
        if (const auto r = list.row(n)) frames.push_back(r->waku()->frame());
    }
    return frames;
}

// The frames every row of the list shows when only `chosen` is marked.
inline std::vector<int> onlyMarked(const TestSelectPop& list, std::int32_t chosen) {
    std::vector<int> frames;
    for (std::int32_t n = 1; n <= list.stageMax(); ++n) {
        if (list.row(n)) frames.push_back(n == chosen ? TestSelectListMC::WAKU_SELECTED : TestSelectListMC::WAKU_NOT_SELECTED);
    }
    return frames;
}

} // namespace game::test
