#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/system/Random.h"

namespace anim_test {

// Hands out the given draws in turn, then repeats the last one.
class FixedRandom final : public rt::RandomSource {
public:
    explicit FixedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override {
        const double v = draws_[std::min(i_, draws_.size() - 1)];
        ++i_;
        return v;
    }

private:
    std::vector<double> draws_;
    std::size_t i_ = 0;
};

// Step numbers at which something happened, for "ran on steps 10, 15 and 18".
struct StepLog {
    int step = 0;
    std::vector<int> hits;
    auto mark() {
        return [this] { hits.push_back(step); };
    }
};

} // namespace anim_test
