#pragma once
#include <cstdint>
#include <random>

namespace rt {

// The one source of chance: uniform reals in [0, 1). Seeded by --seed, so two runs with the
// same seed and the same input make the same game.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 1) : engine_(seed) {}
    double next() override;
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

} // namespace rt
