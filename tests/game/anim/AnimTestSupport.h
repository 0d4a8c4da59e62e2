#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/system/Random.h"

namespace anim_test {

// Step numbers at which something happened, for "ran on steps 10, 15 and 18".
struct StepLog {
    int step = 0;
    std::vector<int> hits;
    auto mark() {
        return [this] { hits.push_back(step); };
    }
};

} // namespace anim_test
