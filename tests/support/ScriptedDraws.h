#pragma once
// Chance as a test scripts it.
#include <cstddef>
#include <utility>
#include <vector>

#include "runtime/system/Random.h"

namespace rt::test {

// Hands out the scripted draws in turn, then repeats the last one (0 with none). `values` may
// be scripted again at any time; the next draw is then its first.
class ScriptedDraws final : public rt::RandomSource {
public:
    ScriptedDraws() = default;
    explicit ScriptedDraws(std::vector<double> draws) : values(std::move(draws)) {}
    double next() override {
        if (values.size() > 1) {
            const double v = values.front();
            values.erase(values.begin());
            return v;
        }
        return values.empty() ? 0 : values.front();
    }
    std::vector<double> values;
};

// Hands out the scripted draws over and over.
class CycledDraws final : public rt::RandomSource {
public:
    explicit CycledDraws(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override { return draws_[i_++ % draws_.size()]; }

private:
    std::vector<double> draws_;
    std::size_t i_ = 0;
};

} // namespace rt::test
